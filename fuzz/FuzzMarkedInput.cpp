// The decoder of the line discipline's marked input: cut into reads however
// the driver delivers them, the input gives the same bytes and error flags,
// no read yields more bytes than it held, and a reset forgets what came before.
//
// Input: one byte of receive options, the error character, one byte for the
// cut, then the received bytes.

#include "FuzzCheck.h"

#include "serial/posix/PosixSerial.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using PosixSerial::MarkedInputDecoder;
using PosixSerial::ReceiveOptions;

namespace {

struct Decoded {
    std::string bytes;
    std::uint32_t errors = 0;
};

// Each read into a buffer of exactly its own size, so that ASan sees a byte
// written past it.
void DecodeRead(MarkedInputDecoder& decoder, std::string_view read, const ReceiveOptions& options, Decoded& into)
{
    const std::unique_ptr<char[]> out(new char[read.size()]);
    const std::size_t produced = decoder.Decode(reinterpret_cast<const unsigned char*>(read.data()), read.size(),
                                                out.get(), options, into.errors);
    FUZZ_CHECK(produced <= read.size());
    into.bytes.append(out.get(), produced);
}

Decoded DecodeReads(const std::vector<std::string_view>& reads, const ReceiveOptions& options)
{
    MarkedInputDecoder decoder;
    Decoded decoded;
    for (const std::string_view read : reads) DecodeRead(decoder, read, options, decoded);
    return decoded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    if (size < 3) return 0;
    ReceiveOptions options;
    options.ParityCheck = data[0] & 1;
    options.ReplaceErrorChar = data[0] & 2;
    options.DiscardNull = data[0] & 4;
    options.ErrorChar = static_cast<char>(data[1]);
    const unsigned cutSeed = data[2];
    const std::string_view input(reinterpret_cast<const char*>(data + 3), size - 3);

    const Decoded whole = DecodeReads({input}, options);

    const auto cuts = fuzz::Cuts(input, cutSeed, 16);
    for (const auto& reads : cuts) {
        const Decoded pieces = DecodeReads(reads, options);
        FUZZ_CHECK(pieces.bytes == whole.bytes);
        FUZZ_CHECK(pieces.errors == whole.errors);
    }

    // Without 0xFF nothing is marked: the bytes pass as they are.
    if (input.find('\xFF') == std::string_view::npos) {
        std::string expected(input);
        if (options.DiscardNull) std::erase(expected, '\0');
        FUZZ_CHECK(whole.bytes == expected && whole.errors == 0);
    }

    // After a reset (an input purge) the rest decodes as on a fresh decoder.
    if (const auto& reads = cuts.back(); !reads.empty()) {
        MarkedInputDecoder decoder;
        Decoded ignored, after;
        DecodeRead(decoder, reads.front(), options, ignored);
        decoder.Reset();
        const std::string_view rest = input.substr(reads.front().size());
        DecodeRead(decoder, rest, options, after);
        const Decoded fresh = DecodeReads({rest}, options);
        FUZZ_CHECK(after.bytes == fresh.bytes && after.errors == fresh.errors);
    }
    return 0;
}
