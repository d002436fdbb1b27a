// The text-to-integer rule against an independent reading of the same rule:
// blanks, a sign, decimal digits, or hexadecimal digits after "$", "x" or
// "0x", and a value that fits 32 bits; every other text is refused.

#include "FuzzCheck.h"

#include "settings/Db.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

bool AllDigits(std::string_view text, int base)
{
    if (text.empty()) return false;
    for (char c : text) {
        const bool decimal = c >= '0' && c <= '9';
        const bool hex = (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!(decimal || (base == 16 && hex))) return false;
    }
    return true;
}

std::optional<std::int32_t> Expected(std::string_view text)
{
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    for (std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (text.starts_with(prefix)) {
            base = 16;
            text.remove_prefix(prefix.size());
            break;
        }
    }
    if (!AllDigits(text, base)) return std::nullopt;
    // Leading zeros do not count towards the size.
    text.remove_prefix(std::min(text.find_first_not_of('0'), text.size() - 1));
    std::int64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::int32_t> expected = Expected(text);
    try {
        const std::int32_t value = db::TextToInteger(text);
        FUZZ_CHECK(expected && value == *expected);
        FUZZ_CHECK(db::TextToInteger(std::to_string(value)) == value);
    } catch (const db::ConvertError& error) {
        FUZZ_CHECK(!expected);
        // The message names the text (what() ends at a zero byte inside it).
        const std::string message = "'" + std::string(text) + "' is not a valid integer value";
        FUZZ_CHECK(std::string_view(error.what()) == message.substr(0, message.find('\0')));
    }
    return 0;
}
