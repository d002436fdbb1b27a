#pragma once
// Characters that end or break a line for some reader: the C0 controls, DEL,
// the C1 controls (NEL among them) and the Unicode line and paragraph
// separators. Text that must stay one line (a name in a selector, a reply
// line, an argument sent as a request line) holds none of them.

namespace protocol {

constexpr bool BreaksLine(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

}  // namespace protocol
