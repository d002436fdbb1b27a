#pragma once
// Byte-level trimming shared by the command and reply rules: control bytes,
// blanks and zero bytes go, bytes of 0x80 and above (halves of CP936
// characters) stay.

#include <string_view>

namespace protocol {

constexpr bool IsBlankByte(char byte) { return static_cast<unsigned char>(byte) <= 0x20; }

constexpr std::string_view TrimBlankBytes(std::string_view text)
{
    while (!text.empty() && IsBlankByte(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlankByte(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace protocol
