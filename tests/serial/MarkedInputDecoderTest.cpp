#include "serial/CommNotifications.h"
#include "serial/posix/PosixSerial.h"

#include <gtest/gtest.h>

#include <random>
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

// Only what the line discipline writes with PARMRK set, ISTRIP and IGNPAR
// clear: without INPCK a break is "\377\0\0" and a byte received with a
// framing or parity error passes unmarked (a 0xFF then undoubled); with INPCK
// such a byte c becomes "\377\0c", and a break "\377\0\0" as well. A literal
// 0xFF is always doubled.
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
        // ParityCheck off (no INPCK).
        {"plain bytes pass", {"AB\x00\x80\x7f"s}, {}, "AB\x00\x80\x7f"s, 0},
        {"doubled 0xFF is one byte", {"A\xff\xff"s "B"}, {}, "A\xff" "B"s, 0},
        {"escape split across reads", {"A\xff"s, "\xff" "B"s}, {}, "A\xff" "B"s, 0},
        {"break", {"A\xff\x00\x00" "B"s}, {}, "AB", CE_BREAK},
        {"break split across reads", {"A\xff"s, "\x00"s, "\x00" "B"s}, {}, "AB", CE_BREAK},
        {"an errored byte passes unmarked", {"C"s}, {}, "C", 0},
        {"an errored 0xFF comes undoubled and is dropped", {"A\xff" "C"s}, {}, "AC", 0},
        {"null bytes dropped", {"a\x00" "b"s}, dropNull, "ab", 0},
        // ParityCheck on (INPCK).
        {"parity or framing error keeps the byte", {"\xff\x00" "C"s}, checking, "C", CE_RXPARITY},
        {"error on a zero byte, or a break", {"\xff\x00\x00"s}, checking, "\x00"s, CE_RXPARITY},
        {"error on a 0xFF byte", {"\xff\x00\xff"s}, checking, "\xff"s, CE_RXPARITY},
        {"doubled 0xFF while checking", {"\xff\xff"s}, checking, "\xff"s, 0},
        {"replaced on error", {"x\xff\x00" "C"s}, replacing, "x?", CE_RXPARITY},
        {"mark split across reads", {"\xff"s, "\x00"s, "C"}, checking, "C", CE_RXPARITY},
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

// Whatever the bytes and however they are cut into reads, a decode writes no
// more than it was given, and the result is that of one read of them all.
TEST(MarkedInputDecoder, OutputStaysWithinItsInputAndIgnoresHowItIsSplit)
{
    std::vector<std::string> inputs = {
        "\xff\x24"s, "\xff\xff\xff"s, "\xff\x00"s, "\xff\x00\x00\xff"s, "\xff\x00\xff\xff\x24"s, "A\xff"s,
    };
    // Bytes drawn mostly from the escape's alphabet, where the states meet.
    std::mt19937 generator(20261212);
    const char alphabet[] = {'\xff', '\xff', '\x00', '\x24', 'A'};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof alphabet - 1);
    for (int n = 0; n < 200; ++n) {
        std::string bytes(1 + n % 12, '\0');
        for (char& byte : bytes)
            byte = alphabet[pick(generator)];
        inputs.push_back(bytes);
    }
    ReceiveOptions checking;
    checking.ParityCheck = true;
    ReceiveOptions dropNull;
    dropNull.DiscardNull = true;

    for (const ReceiveOptions& options : {ReceiveOptions{}, checking, dropNull}) {
        for (const std::string& input : inputs) {
            const DecodeResult whole = Decode({input}, options);
            // Every cut into two reads, then one byte per read.
            std::vector<std::vector<std::string>> splits;
            for (std::size_t cut = 0; cut <= input.size(); ++cut)
                splits.push_back({input.substr(0, cut), input.substr(cut)});
            std::vector<std::string> single;
            for (char byte : input)
                single.emplace_back(1, byte);
            splits.push_back(single);

            for (const auto& chunks : splits) {
                MarkedInputDecoder decoder;
                DecodeResult split;
                for (const std::string& chunk : chunks) {
                    // Room for exactly the chunk, then a guard that must stay.
                    std::string out(chunk.size() + 4, '#');
                    const std::size_t n = decoder.Decode(reinterpret_cast<const unsigned char*>(chunk.data()),
                                                         chunk.size(), out.data(), options, split.Errors);
                    ASSERT_LE(n, chunk.size()) << ::testing::PrintToString(input);
                    ASSERT_EQ(out.substr(chunk.size()), "####") << ::testing::PrintToString(input);
                    split.Data += out.substr(0, n);
                }
                EXPECT_EQ(split.Data, whole.Data) << ::testing::PrintToString(input);
                EXPECT_EQ(split.Errors, whole.Errors) << ::testing::PrintToString(input);
            }
        }
    }
}

// After a purge the next byte starts afresh: the half of a mark read before
// the purge does not swallow what comes after it.
TEST(MarkedInputDecoder, ResetForgetsAHalfReadMark)
{
    MarkedInputDecoder decoder;
    std::uint32_t errors = 0;
    char out[8] = {};
    const unsigned char escape = 0xFF;
    EXPECT_EQ(decoder.Decode(&escape, 1, out, {}, errors), 0u);
    decoder.Reset();
    const unsigned char after[] = {0x00, 'B'};
    ASSERT_EQ(decoder.Decode(after, sizeof after, out, {}, errors), 2u);
    EXPECT_EQ(std::string(out, 2), "\0B"s);
    EXPECT_EQ(errors, 0u);
}

}  // namespace
