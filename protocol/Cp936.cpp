/*
 * Converts between UTF-8 and code page 936 with iconv, one descriptor per call. Convert feeds the
 * input through a fixed 256-byte buffer and appends each chunk it fills. On a bad or cut-off
 * sequence it writes '?' and skips a unit whose length the caller's function decides: a whole
 * UTF-8 character for UTF-8 input, one byte for CP936 input. Cp936ToUtf8Exact runs the same loop
 * but gives none when any replacement was made.
 */
#include "Cp936.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace protocol {
namespace {

// One iconv descriptor for one conversion, closed when done.
class Converter {
public:
    Converter(const char* to, const char* from) : handle(iconv_open(to, from))
    {
        // iconv_open reports failure with (iconv_t)-1, for example when the C library has no table
        // for the pair.
        if (handle == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("No conversion from ") + from + " to " + to);
    }
    ~Converter() { iconv_close(handle); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // badUnitLength: how many input bytes to skip past an unusable sequence.
    template <typename SkipFn>
    std::string Convert(std::string_view input, SkipFn badUnitLength)
    {
        std::string output;
        char buffer[256];
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        while (inLeft > 0) {
            char* out = buffer;
            std::size_t outLeft = sizeof buffer;
            // iconv moves in and out past what it converted and lowers inLeft and outLeft, so the
            // next pass resumes where this one stopped.
            const std::size_t result = iconv(handle, &in, &inLeft, &out, &outLeft);
            // errno is saved at once, before any later call can change it.
            const int error = errno;
            output.append(buffer, static_cast<std::size_t>(out - buffer));
            // A full buffer (E2BIG) only needs another pass with an empty buffer; success leaves
            // inLeft at 0 and ends the loop.
            if (result != static_cast<std::size_t>(-1) || error == E2BIG) continue;
            // EILSEQ or EINVAL (cut off at the end): one '?' for the bad unit.
            const std::size_t skip = std::min(inLeft, badUnitLength(std::string_view(in, inLeft)));
            in += skip;
            inLeft -= skip;
            output.push_back('?');
            // Resets the descriptor's conversion state before the rest of the input is fed in.
            iconv(handle, nullptr, nullptr, nullptr, nullptr);
        }
        return output;
    }

private:
    iconv_t handle;
};

// A UTF-8 lead byte and the continuation bytes after it.
std::size_t Utf8UnitLength(std::string_view rest)
{
    std::size_t length = 1;
    while (length < rest.size() && length < 4 && (static_cast<unsigned char>(rest[length]) & 0xC0) == 0x80) ++length;
    return length;
}

}  // namespace

std::string Utf8ToCp936(std::string_view utf8)
{
    return Converter("CP936", "UTF-8").Convert(utf8, Utf8UnitLength);
}

std::string Cp936ToUtf8(std::string_view cp936)
{
    // A CP936 unit is one or two bytes; skipping one byte lets the next byte start a unit anew.
    return Converter("UTF-8", "CP936").Convert(cp936, [](std::string_view) { return std::size_t{1}; });
}

std::optional<std::string> Cp936ToUtf8Exact(std::string_view cp936)
{
    bool broken = false;
    std::string text = Converter("UTF-8", "CP936").Convert(cp936, [&broken](std::string_view) {
        broken = true;
        return std::size_t{1};
    });
    // Any replacement makes the whole result none, even when the rest converted.
    if (broken) return std::nullopt;
    return text;
}

}  // namespace protocol
