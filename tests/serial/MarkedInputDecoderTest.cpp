#include "serial/CommNotifications.h"
#include "serial/posix/PosixSerial.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using PosixSerial::MarkedInputDecoder;
using PosixSerial::ReceiveOptions;

struct DecodeResult {
    std::string Data;
    std::uint32_t Errors = 0;
};

// Feeds the chunks one after another into one decoder.
DecodeResult Decode(const std::vector<std::string>& Chunks, const ReceiveOptions& Options = {})
{
    MarkedInputDecoder decoder;
    DecodeResult result;
    for (const auto& chunk : Chunks) {
        std::string out(chunk.size(), '\0');
        const auto n = decoder.Decode(reinterpret_cast<const unsigned char*>(chunk.data()), chunk.size(), out.data(),
                                      Options, result.Errors);
        result.Data += out.substr(0, n);
    }
    return result;
}

using namespace std::string_literals;

struct DecodeCase {
    const char* Name;
    std::vector<std::string> Chunks;
    ReceiveOptions Options;
    std::string Data;
    std::uint32_t Errors;
};

TEST(MarkedInputDecoder, UndoesMarkingAndReportsErrors)
{
    ReceiveOptions checking;
    checking.ParityCheck = true;
    ReceiveOptions replacing = checking;
    replacing.ReplaceErrorChar = true;
    replacing.ErrorChar = '?';
    ReceiveOptions dropNull;
    dropNull.DiscardNull = true;

    const DecodeCase cases[] = {
        {"plain bytes pass", {"AB\x00\x80\x7f"s}, {}, "AB\x00\x80\x7f"s, 0},
        {"doubled 0xFF is one byte", {"A\xff\xff"s "B"}, {}, "A\xff" "B"s, 0},
        {"escape split across reads", {"A\xff"s, "\xff" "B"s}, {}, "A\xff" "B"s, 0},
        {"break without parity check", {"A\xff\x00\x00" "B"s}, {}, "AB", CE_BREAK},
        {"framing error keeps the byte", {"\xff\x00" "C"s}, {}, "C", CE_FRAME},
        {"parity error keeps the byte", {"\xff\x00" "C"s}, checking, "C", CE_RXPARITY},
        {"parity error on a zero byte", {"\xff\x00\x00"s}, checking, "\x00"s, CE_RXPARITY},
        {"replaced on error", {"x\xff\x00" "C"s}, replacing, "x?", CE_RXPARITY},
        {"mark split across reads", {"\xff"s, "\x00"s, "C"}, checking, "C", CE_RXPARITY},
        {"null bytes dropped", {"a\x00" "b"s}, dropNull, "ab", 0},
    };
    for (const auto& c : cases) {
        const DecodeResult got = Decode(c.Chunks, c.Options);
        EXPECT_EQ(got.Data, c.Data) << c.Name;
        EXPECT_EQ(got.Errors, c.Errors) << c.Name;
    }
}

TEST(MarkedInputDecoder, EveryByteValueSurvives)
{
    std::string marked;
    std::string plain;
    for (int value = 0; value < 256; ++value) {
        plain += static_cast<char>(value);
        marked += static_cast<char>(value);
        if (value == 0xFF)
            marked += '\xff';
    }
    const DecodeResult got = Decode({marked});
    EXPECT_EQ(got.Data, plain);
    EXPECT_EQ(got.Errors, 0u);
}

}  // namespace
