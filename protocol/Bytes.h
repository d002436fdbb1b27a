#pragma once
// Byte-level trimming. The command and reply rules drop control bytes,
// blanks and zero bytes and keep bytes of 0x80 and above (halves of CP936
// characters); other readers pass their own set of bytes to drop.

#include <string_view>

namespace protocol {

constexpr bool IsBlankByte(char byte) { return static_cast<unsigned char>(byte) <= 0x20; }

// text without the bytes for which dropped(byte) holds at either end.
template <typename DroppedFn>
constexpr std::string_view TrimBytes(std::string_view text, DroppedFn dropped)
{
    while (!text.empty() && dropped(text.front())) text.remove_prefix(1);
    while (!text.empty() && dropped(text.back())) text.remove_suffix(1);
    return text;
}

constexpr std::string_view TrimBlankBytes(std::string_view text) { return TrimBytes(text, IsBlankByte); }

}  // namespace protocol
