// The splitter cuts an unframed stream into commands by their shapes.

#include "CaseName.h"

#include "sim/CommandSplitter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// One feeding schedule for the splitter and everything it must have produced by the end.
struct SplitCase {
    const char* name;
    // The same number is used for inputs and outputs. With fewer than 100 channels, two digits
    // settle a channel. From 100 up, a two-digit channel might still gain a third digit, so the
    // splitter waits.
    int channels;                     // inputs and outputs
    std::vector<std::string> chunks;  // each fed, then taken while the line is busy
    bool quietAtEnd;                  // then taken once more with the line quiet
    std::vector<std::string> commands;
    // Bytes dropped as belonging to no command, joined across all takes; the flow-control bytes
    // 0x11 and 0x13 are removed without showing up here.
    std::string discarded;
    // Whether the splitter still holds bytes it has not yet settled after the last take.
    bool pendingAtEnd;
};

// With 128 channels, "00V12V12" stays pending because 12 could still become 120 to 128. Either
// quiet or the "00" that starts the next command settles it, and "00V12V10000QUERY00" shows three
// digits taken before the next command begins. A half command is kept while the line is busy and
// discarded once it goes quiet.
const SplitCase splitCases[] = {
    {"one query", 32, {"GETID"}, false, {"GETID"}, "", false},
    {"two commands in one write", 32, {"00V03V0500QUERY00"}, false, {"00V03V05", "00QUERY00"}, "", false},
    {"byte by byte", 32, {"0", "0", "Q", "U", "E", "R", "Y", "0", "0"}, false, {"00QUERY00"}, "", false},
    {"two digits only below 100 channels", 32, {"00V01M12"}, false, {"00V01M12"}, "", false},
    {"three digits end the channel", 128, {"00V128V128"}, false, {"00V128V128"}, "", false},
    {"a channel that may grow waits", 128, {"00V12V12"}, false, {}, "", true},
    {"quiet decides a channel that may grow", 128, {"00V12V12"}, true, {"00V12V12"}, "", false},
    {"the next command bounds a short channel", 128, {"00V12V1200QUERY00"}, false,
     {"00V12V12", "00QUERY00"}, "", false},
    {"the next command bounds a long channel", 128, {"00V12V10000QUERY00"}, false,
     {"00V12V100", "00QUERY00"}, "", false},
    {"all outputs from input 100", 128, {"00VM100TOALL"}, false, {"00VM100TOALL"}, "", false},
    {"ID of two bytes", 32, {"DYT05"}, false, {"DYT05"}, "", false},
    {"ID of one byte waits for quiet", 32, {"DYT7"}, false, {}, "", true},
    {"ID of one byte after quiet", 32, {"DYT7"}, true, {"DYT7"}, "", false},
    {"ID of one byte before a command", 32, {"DYT7GETID"}, false, {"DYT7", "GETID"}, "", false},
    {"flow control and junk around a command", 32, {"\x11xx\x13GETID\r\n"}, false, {"GETID"}, "xx\r\n", false},
    {"wrong mode letter", 32, {"00V03X05GETID"}, false, {"GETID"}, "00V03X05", false},
    {"half a command, then quiet", 32, {"00QUE"}, true, {}, "00QUE", false},
    {"half a command, line busy", 32, {"00QUE"}, false, {}, "", true},
};

// The command texts and discarded bytes of reads fed one by one, each taken
// while the line is busy, and taken once more with the line quiet if asked.
struct Split {
    std::vector<std::string> commands;
    std::string discarded;
    bool pendingAtEnd = false;
};

// Uses one splitter for the whole feed: each read is fed and then taken with the line busy, with
// one optional quiet take at the end. Only the command texts are kept.
Split SplitReads(int channels, const std::vector<std::string>& reads, bool quietAtEnd)
{
    sim::CommandSplitter splitter(channels, channels);
    Split split;
    const auto take = [&](bool quiet) {
        const sim::SplitResult r = splitter.Take(quiet);
        for (const auto& command : r.commands)
            split.commands.push_back(command.text);
        split.discarded += r.discarded;
    };
    for (const auto& read : reads) {
        splitter.Feed(read);
        take(false);
    }
    if (quietAtEnd)
        take(true);
    // Read after the final take, so a quiet take that settles everything leaves this false.
    split.pendingAtEnd = splitter.HasPending();
    return split;
}

class SplitTable : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitTable, CutsByShape)
{
    const SplitCase& c = GetParam();
    const Split split = SplitReads(c.channels, c.chunks, c.quietAtEnd);
    EXPECT_EQ(split.commands, c.commands);
    EXPECT_EQ(split.discarded, c.discarded);
    EXPECT_EQ(split.pendingAtEnd, c.pendingAtEnd);
}

INSTANTIATE_TEST_SUITE_P(Sim, SplitTable, testing::ValuesIn(splitCases), simtest::CaseName<SplitCase>);

// The same stream read in different pieces gives the same commands: whole,
// byte by byte, and cut in two at every place, each piece taken while the line
// is busy and the rest once it has gone quiet.
struct StreamCase {
    const char* name;
    int channels;
    std::string stream;
    std::vector<std::string> commands;
    std::string discarded;
};

// The incomplete cases show that a failed next command decides the earlier one. In "DYT7GETIX",
// GETIX never completes, so the ID is read as the two bytes "7G" and "ETIX" is discarded.
// Likewise, "00V12V1000QUEX" takes channel 100 and discards "0QUEX".
const StreamCase streamCases[] = {
    {"short ID before a query", 32, "DYT700QUERY00", {"DYT7", "00QUERY00"}, ""},
    {"short channel before a query", 128, "00V12V1000QUERY00", {"00V12V10", "00QUERY00"}, ""},
    {"long channel before a query", 128, "00V12V10000QUERY00", {"00V12V100", "00QUERY00"}, ""},
    {"short ID before a command that never completes", 32, "DYT7GETIX", {"DYT7G"}, "ETIX"},
    {"short channel before a query that never completes", 128, "00V12V1000QUEX", {"00V12V100"}, "0QUEX"},
    {"route, all outputs and ID in a row", 128, "00V128A0700VM100TOALLDYT05GETID",
     {"00V128A07", "00VM100TOALL", "DYT05", "GETID"}, ""},
    {"junk between commands", 32, "GETIDxx00QUERY00\r\n", {"GETID", "00QUERY00"}, "xx\r\n"},
};

// Prints only the case name, so gtest messages name the case instead of dumping the struct's
// bytes.
void PrintTo(const StreamCase& c, std::ostream* out) { *out << c.name; }

class StreamTable : public testing::TestWithParam<StreamCase> {};

TEST_P(StreamTable, GivesTheSameCommandsHoweverItIsRead)
{
    const StreamCase& c = GetParam();
    const auto split = [&](const std::vector<std::string>& reads) {
        // Every way of reading ends with a quiet take, so nothing is left pending and all pieces
        // must give the same commands and discards.
        const Split split = SplitReads(c.channels, reads, true);
        EXPECT_EQ(split.commands, c.commands);
        EXPECT_EQ(split.discarded, c.discarded);
    };
    {
        SCOPED_TRACE("whole");
        split({c.stream});
    }
    std::vector<std::string> bytes;
    for (char b : c.stream)
        bytes.emplace_back(1, b);
    {
        SCOPED_TRACE("byte by byte");
        split(bytes);
    }
    // Tries every two-piece cut, from after byte 1 to before the last byte; a 13-byte stream gives
    // 12 cuts.
    for (std::size_t cut = 1; cut < c.stream.size(); ++cut) {
        SCOPED_TRACE("cut after " + std::to_string(cut));
        split({c.stream.substr(0, cut), c.stream.substr(cut)});
    }
}

INSTANTIATE_TEST_SUITE_P(Sim, StreamTable, testing::ValuesIn(streamCases), simtest::CaseName<StreamCase>);

TEST(CommandSplitter, ReadsFieldsBack)
{
    sim::CommandSplitter splitter(128, 128);
    splitter.Feed("00V128A0700VM09TOALLDYT\xB0\xA1");
    // One busy take is enough here, because each command is bounded either by the next one or by
    // its own fixed length, including the two-byte ID at the end.
    const auto commands = splitter.Take(false).commands;
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].kind, sim::CommandKind::Route);
    EXPECT_EQ(commands[0].input, 128);
    EXPECT_EQ(commands[0].mode, 'A');
    EXPECT_EQ(commands[0].output, 7);
    EXPECT_EQ(commands[1].kind, sim::CommandKind::RouteToAll);
    // The two-digit input 09 ends where "TOALL" begins, even though the splitter has 128 channels.
    EXPECT_EQ(commands[1].input, 9);
    EXPECT_EQ(commands[2].kind, sim::CommandKind::SetMachineId);
    // The ID's two non-ASCII bytes must come back unchanged, byte for byte.
    EXPECT_EQ(commands[2].id, "\xB0\xA1"s);
}

}  // namespace
