#pragma once
// Conversion between UTF-8 (what the panel holds) and code page 936 (what the
// operator's ID, the title file and the switcher's replies are written in).
// A character the other side cannot hold, or a broken sequence, becomes '?'.

#include <optional>
#include <string>
#include <string_view>

namespace protocol {

std::string Utf8ToCp936(std::string_view utf8);
std::string Cp936ToUtf8(std::string_view cp936);
// The same for text read from a file the operator chose: none when a byte
// sequence is not code page 936 (nothing is replaced).
std::optional<std::string> Cp936ToUtf8Exact(std::string_view cp936);

}  // namespace protocol
