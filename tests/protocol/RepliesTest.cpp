/*
 * Tests the reply parsing chain. PrepareReplyText trims one received event within a window of 800
 * bytes, ClassifyReply tells an ID reply from a status reply, MatrixIdOf reads the ID, and
 * StatusLines splits a status burst into lines.
 */
#include "protocol/Replies.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace protocol;
using Lines = std::vector<std::string>;

// Inserts one zero byte at the given position, building texts with an inner zero that a plain C
// string would end at.
std::string WithZero(std::string text, std::size_t at)
{
    text.insert(at, 1, '\0');
    return text;
}

// Bytes 0 to 32 count as blank and are trimmed only at the ends. DEL and high bytes are kept, and
// text made only of blank bytes becomes empty.
TEST(PrepareReplyText, TrimsEveryByteUpToBlankAtBothEnds)
{
    const std::string zero(1, '\0');
    const struct {
        std::string received;
        std::string text;
    } cases[] = {
        {"\r\nMSWID05\r\n", "MSWID05"},
        {zero + " \t" + "a->b" + zero + zero, "a->b"},
        {WithZero("a->b:c;", 4), WithZero("a->b:c;", 4)},  // inner zero stays
        {"\x7f" "x\x7f", "\x7f" "x\x7f"},                  // DEL is above blank
        {"\xb0\xa1 ", "\xb0\xa1"},                         // high bytes stay
        {"\x20\x01\x1f", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(PrepareReplyText(c.received), c.text);
}

// The text is cut to its first 800 bytes before trimming. Blanks at the end of that window
// therefore go even when more follows, and separators past byte 800, like the ':' at byte 804
// here, no longer count.
TEST(PrepareReplyText, LooksAtTheFirst800BytesOnly)
{
    const std::string head(800, 'x');
    EXPECT_EQ(PrepareReplyText(head + std::string(200, 'y')), head);
    // Blanks at the end of the window are trimmed even when more follows.
    EXPECT_EQ(PrepareReplyText(std::string(799, 'x') + "  tail"), std::string(799, 'x'));
    // A status whose separators lie past byte 800 is not a status any more.
    const std::string late = std::string(790, 'p') + "a->b" + std::string(10, 'q') + ":c;Ad";
    EXPECT_EQ(ClassifyReply(PrepareReplyText(late)), ReplyKind::Other);
    const std::string early = "a->b:c;Ad" + std::string(991, 'z');
    EXPECT_EQ(PrepareReplyText(early).size(), 800u);
    EXPECT_EQ(ClassifyReply(PrepareReplyText(early)), ReplyKind::StatusReply);
}

// Any text containing "MSWID" is an ID reply, checked first, so it wins over status separators. A
// status reply needs "->", ":" and ";", in any order, as ";:->" shows. Matching is case-sensitive.
TEST(ClassifyReply, IdFirstThenStatus)
{
    const struct {
        std::string text;
        ReplyKind kind;
    } cases[] = {
        {"MSWID05", ReplyKind::IdReply},
        {"xxMSWID05", ReplyKind::IdReply},
        {"MSWID", ReplyKind::IdReply},
        {"a->b:c;MSWID07", ReplyKind::IdReply},
        {"a->b:c;Ad;Ae", ReplyKind::StatusReply},
        {";:->", ReplyKind::StatusReply},
        {"a->b:c;d", ReplyKind::StatusReply},
        {"a->b", ReplyKind::Other},
        {"a->b:c", ReplyKind::Other},
        {"a->b;c", ReplyKind::Other},  // no ":"
        {"a-b:c;d", ReplyKind::Other},
        {"a>-b:c;d", ReplyKind::Other},
        {"mswid05", ReplyKind::Other},
        {"MSW ID05", ReplyKind::Other},
        {"", ReplyKind::Other},
    };
    for (const auto& c : cases) EXPECT_EQ(ClassifyReply(c.text), c.kind) << c.text;
}

// The ID is the sixth and seventh bytes of the text whatever comes before them: "xxMSWID05" gives
// "ID", and a shorter text gives what there is.
TEST(MatrixIdOf, TakesCharactersSixAndSeven)
{
    const struct {
        std::string text;
        std::string id;
    } cases[] = {
        {"MSWID05", "05"}, {"xxMSWID05", "ID"}, {"MSWID", ""}, {"MSWID7", "7"}, {"MSWID0512", "05"},
        {"MSWID\xb0\xa1", "\xb0\xa1"},
    };
    for (const auto& c : cases) EXPECT_EQ(MatrixIdOf(c.text), c.id) << c.text;
}

// Each ";A" is cut between the ';', which ends the line before, and the 'A', which starts the
// next. A trailing lone "A" still makes a line, and a lowercase "a" never cuts.
TEST(StatusLines, CutsInsideEverySemicolonA)
{
    const struct {
        std::string text;
        Lines lines;
    } cases[] = {
        {"a->b:c;Ad;Ae", {"a->b:c;", "Ad;", "Ae"}},
        {"a->b:c;d", {"a->b:c;d"}},
        {"a->b:c;", {"a->b:c;"}},
        {"a->b:c;A", {"a->b:c;", "A"}},
        {";A;A;A", {";", "A;", "A;", "A"}},
        {"a->b:c;a;B", {"a->b:c;a;B"}},  // case-sensitive
    };
    for (const auto& c : cases) EXPECT_EQ(StatusLines(c.text), c.lines) << c.text;
}

// 100 cuts give 101 lines, and joining them gives back the text exactly, so no byte is dropped or
// added.
TEST(StatusLines, ReadsLongBurstsWhole)
{
    std::string text = "1->1:";
    for (int i = 0; i < 100; ++i) text += ";A" + std::to_string(i);
    const Lines lines = StatusLines(text);
    ASSERT_EQ(lines.size(), 101u);
    EXPECT_EQ(lines.front(), "1->1:;");
    EXPECT_EQ(lines.back(), "A99");
    std::string joined;
    for (const auto& line : lines) joined += line;
    EXPECT_EQ(joined, text);
}

}  // namespace
