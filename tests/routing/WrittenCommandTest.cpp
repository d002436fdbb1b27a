// Commands read back from their exact bytes: only what the builders write.

#include "routing/WrittenCommand.h"

#include "protocol/Commands.h"

#include <gtest/gtest.h>

namespace {

using routing::ReadWrittenRoute;

// Each builder output reads back one-based: Route(i, kind, o) gives input i + 1 and output o + 1,
// with 'M' setting both sides, 'V' video only and 'A' audio only; RouteToAll has no output.
// Route(-1, ...) reads as input 0, because the reading keeps numbers the matrix would refuse.
TEST(WrittenCommand, ReadsEachRouteKind)
{
    const struct {
        std::string bytes;
        int input;
        bool video, audio;
        std::optional<int> output;
    } cases[] = {
        {protocol::Route(2, 'M', 4), 3, true, true, 5},       {protocol::Route(2, 'V', 4), 3, true, false, 5},
        {protocol::Route(2, 'A', 4), 3, false, true, 5},      {protocol::Route(11, 'V', 99), 12, true, false, 100},
        {protocol::Route(127, 'A', 127), 128, false, true, 128}, {protocol::Route(-1, 'M', 0), 0, true, true, 1},
        {protocol::RouteToAll(2), 3, true, true, std::nullopt}, {protocol::RouteToAll(99), 100, true, true, std::nullopt},
        {protocol::RouteToAll(-1), 0, true, true, std::nullopt},
    };
    for (const auto& c : cases) {
        // A missing value stops this case before the field checks dereference it.
        const auto route = ReadWrittenRoute(c.bytes);
        ASSERT_TRUE(route.has_value()) << c.bytes;
        EXPECT_EQ(route->input, c.input) << c.bytes;
        EXPECT_EQ(route->video, c.video) << c.bytes;
        EXPECT_EQ(route->audio, c.audio) << c.bytes;
        EXPECT_EQ(route->output, c.output) << c.bytes;
    }
}

// Only the exact forms are read: a one-digit or padded three-digit number, a line end, a leading
// blank, lower case, a wrong letter or a missing part all give no route, and so does a number too
// long to fit an int.
TEST(WrittenCommand, AnythingTheBuildersNeverWriteIsNoRoute)
{
    for (const char* bytes : {
             "", "00V3M05", "00V03M5", "00V003M05", "00V03M005", "00V03X05", "00V03M05\r", " 00V03M05", "00v03M05",
             "00V03m05", "00VM3TOALL", "00VM003TOALL", "00VMTOALL", "00VM03TOALL\n", "00VM03toall", "00V03MTOALL",
             "00VM03", "00V03M", "00VM", "GETID", "00QUERY00", "DYT05", "00V1234567890M01", "00VM99999999999TOALL",
         })
        EXPECT_FALSE(ReadWrittenRoute(bytes).has_value()) << bytes;
}

// The status query is recognized only by its exact bytes; a shorter query or the ID query is not
// one.
TEST(WrittenCommand, KnowsTheStatusQuery)
{
    EXPECT_TRUE(routing::IsStatusQuery(protocol::QueryStatus()));
    EXPECT_FALSE(routing::IsStatusQuery("00QUERY0"));
    EXPECT_FALSE(routing::IsStatusQuery("GETID"));
}

}  // namespace
