// The one reader of the switcher's route lines: the form with 1 to 3 digits,
// its ';', the start of a line an event's end cut short, and what leaves the form.

#include "routing/StatusLine.h"

#include <gtest/gtest.h>

namespace {

using routing::ReadStatusLine;
using Kind = routing::StatusLineReading::Kind;

TEST(StatusLine, ReadsEveryDigitCountOfTheForm)
{
    const struct {
        const char* line;
        int output, video, audio;
    } cases[] = {
        {"A01->V03:A04;", 1, 3, 4},     {"A1->V3:A4;", 1, 3, 4},       {"A001->V003:A004;", 1, 3, 4},
        {"A128->V127:A1;", 128, 127, 1}, {"A999->V999:A999;", 999, 999, 999}, {"A0->V0:A0;", 0, 0, 0},
    };
    for (const auto& c : cases) {
        const auto reading = ReadStatusLine(c.line);
        ASSERT_EQ(reading.kind, Kind::Route) << c.line;
        EXPECT_EQ(reading.route.output, c.output) << c.line;
        EXPECT_EQ(reading.route.video, c.video) << c.line;
        EXPECT_EQ(reading.route.audio, c.audio) << c.line;
    }
}

TEST(StatusLine, TheStartOfALineIsUnfinished)
{
    // Every start of a whole line, the whole line without its ';' too.
    for (const std::string whole : {"A01->V03:A04;", "A128->V12:A1;"})
        for (std::size_t length = 1; length < whole.size(); ++length)
            EXPECT_EQ(ReadStatusLine(whole.substr(0, length)).kind, Kind::Unfinished) << whole.substr(0, length);
    EXPECT_EQ(ReadStatusLine("A01->V03:A045").kind, Kind::Unfinished);  // a third digit, then its ';'
}

TEST(StatusLine, AnythingElseIsOther)
{
    for (const char* line : {
             "", ";", "a01->v03:a04;", "A01->V03:A04;;", "A01->V03:A04;x", "A0001->V03:A04;", "A01->V0003:A04;",
             "A01->V03:A0004;", "A->V03:A04;", "A01->V:A04;", "A01->V03:A;", "A01-->V03:A04;", "A01 ->V03:A04;",
             " A01->V03:A04;", "A01->V03:A04 ;", "A01->V03;", "A01->A03:V04;", "A01->V03,A04;", "xA01->V03:A04;",
             "A01->V03:A04;\r\nA02->V05:A06;", "A-1->V03:A04;", "A01->V+3:A04;", "MSWID05",
         })
        EXPECT_EQ(ReadStatusLine(line).kind, Kind::Other) << line;
}

}  // namespace
