/*
 * Converts text to a 32-bit integer. The text may have leading spaces, a sign, and a $, x or 0x
 * hex prefix. Anything else, including trailing characters, makes the conversion throw
 * ConvertError.
 */
#include "Db.h"

#include <cstdint>
#include <optional>

namespace db {
namespace {

// Letters are digits only below the base, so "1a" fails in base 10.
std::optional<int> DigitValue(char c, int base)
{
    int value = -1;
    if (c >= '0' && c <= '9') value = c - '0';
    else if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
    if (value < 0 || value >= base) return std::nullopt;
    return value;
}

std::optional<std::int32_t> Parse(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size() && text[at] == ' ') ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    int base = 10;
    // The sign comes before the prefix. For example, "-$FF" gives -255.
    if (at < text.size() && (text[at] == '$' || text[at] == 'x' || text[at] == 'X')) {
        base = 16;
        ++at;
    } else if (at + 1 < text.size() && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X')) {
        base = 16;
        at += 2;
    }
    // A prefix with no digits after it, such as "0x" or "-", is rejected here.
    if (at == text.size()) return std::nullopt;
    // One past the largest magnitude, so that -2147483648 still fits.
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t magnitude = 0;
    for (; at < text.size(); ++at) {
        const auto digit = DigitValue(text[at], base);
        if (!digit) return std::nullopt;
        magnitude = magnitude * base + *digit;
        // Checking after every digit keeps magnitude far below the int64 limit. For example,
        // "2147483648" fails, but "-2147483648" fits.
        if (magnitude > limit) return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace

std::int32_t TextToInteger(std::string_view text)
{
    if (const auto value = Parse(text)) return *value;
    throw ConvertError("'" + std::string(text) + "' is not a valid integer value");
}

}  // namespace db
