#pragma once
// What the fuzz targets share: a check that stops the run with the broken
// property's text (libFuzzer then keeps the input as a crash), a UTF-8
// validity test for the converters' output, and ways to cut a stream into reads.

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string_view>
#include <vector>

#define FUZZ_CHECK(condition)                                                                       \
    do {                                                                                            \
        if (!(condition)) {                                                                         \
            std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                           \
        }                                                                                           \
    } while (false)

namespace fuzz {

// Well-formed UTF-8: shortest forms only, no surrogates, nothing above U+10FFFF.
inline bool IsValidUtf8(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size()) {
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
        const unsigned char lead = byte(at);
        std::size_t length = 0;
        char32_t code = 0;
        if (lead < 0x80) length = 1, code = lead;
        else if (lead >= 0xC2 && lead <= 0xDF) length = 2, code = lead & 0x1F;
        else if (lead >= 0xE0 && lead <= 0xEF) length = 3, code = lead & 0x0F;
        else if (lead >= 0xF0 && lead <= 0xF4) length = 4, code = lead & 0x07;
        else return false;
        if (at + length > text.size()) return false;
        for (std::size_t i = 1; i < length; ++i) {
            if ((byte(at + i) & 0xC0) != 0x80) return false;
            code = (code << 6) | (byte(at + i) & 0x3F);
        }
        if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
            (code >= 0xD800 && code <= 0xDFFF))
            return false;
        at += length;
    }
    return true;
}

// Two ways a driver may cut a stream into reads: a byte at a time, and reads
// of 1 to longest bytes, their lengths chosen by seed.
inline std::vector<std::vector<std::string_view>> Cuts(std::string_view stream, unsigned seed, std::size_t longest)
{
    std::vector<std::string_view> bytes, reads;
    for (std::size_t at = 0; at < stream.size(); ++at) bytes.push_back(stream.substr(at, 1));
    std::minstd_rand lengths(seed + 1);
    for (std::size_t at = 0; at < stream.size();) {
        const std::size_t length = 1 + lengths() % longest;
        reads.push_back(stream.substr(at, length));
        at += length;
    }
    return {bytes, reads};
}

}  // namespace fuzz
