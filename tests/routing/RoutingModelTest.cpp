// The routing model fed as the panel feeds it: the commands it wrote, the
// receive events as they came (a reply split anywhere over two of them),
// a change of matrix size, locks, and the changes its subscribers hear.

#include "routing/RoutingModel.h"

#include "protocol/Commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace routing;
using namespace std::chrono_literals;
using namespace std::string_literals;

// The clock starts 1000 hours past TimePoint{}, so every stamp the test clock gives differs from
// the time of a default-built Crosspoint{}, and an expected {} only matches an output that was
// really cleared.
const TimePoint kStart = TimePoint{} + 1000h;

// Every output as "<video>/<audio>", each the input and r (read back) or
// s (sent), or "-" while unknown: "3s/4r 1r/1r -/-".
std::string Describe(const RoutingModel& model)
{
    // Renders one crosspoint: "-" when it has no input, otherwise the input number followed by "r"
    // for Origin::ReadBack and "s" for anything else, so {3, Sent} reads "3s".
    const auto one = [](const Crosspoint& crosspoint) {
        if (!crosspoint.input) return std::string("-");
        return std::to_string(*crosspoint.input) + (crosspoint.origin == Origin::ReadBack ? "r" : "s");
    };
    std::string text;
    // Outputs are numbered from 1 to Size().outputs, the range RoutesOf accepts; a {0, 0} matrix
    // gives the empty string.
    for (int output = 1; output <= model.Size().outputs; ++output) {
        const OutputRoutes& routes = model.RoutesOf(output);
        text += (output > 1 ? " " : "") + one(routes.video) + "/" + one(routes.audio);
    }
    return text;
}

// The status reply as the simulator writes it: a line per output, each ended by ';'.
std::string StatusReply(const std::vector<std::pair<int, int>>& videoAndAudio)
{
    // Pads to at least two digits but never cuts: 5 gives "05", 12 gives "12", 128 gives "128".
    const auto digits = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    std::string text;
    // Element i describes output i + 1, so {{3, 4}} becomes "A01->V03:A04;" and each line ends
    // with ';' and no line break.
    for (std::size_t out = 0; out < videoAndAudio.size(); ++out)
        text += "A" + digits(int(out) + 1) + "->V" + digits(videoAndAudio[out].first) + ":A" +
                digits(videoAndAudio[out].second) + ";";
    return text;
}

class RoutingModelTest : public ::testing::Test {
protected:
    // The subscription is made in the constructor body, after `model` was built and sized, so the
    // SizeChange from FreshModel's SetSize never reaches `changes` and each test starts with an
    // empty list.
    RoutingModelTest() { subscription = model.Subscribe([this](const Change& change) { changes.push_back(change); }); }

    // 16 inputs, 4 outputs, on the test's clock.
    RoutingModel FreshModel()
    {
        // The clock reads the fixture's `now` at each call, so `now += 5s` in a test moves every
        // later stamp without touching the model.
        RoutingModel fresh([this] { return now; });
        // Models built here for a loop case have no subscriber; only the fixture's `model` reports
        // into `changes`.
        fresh.SetSize({16, 4});
        return fresh;
    }

    // `now` is declared before `model`, so it is already set when FreshModel's clock is first
    // read.
    TimePoint now = kStart;
    RoutingModel model = FreshModel();
    std::vector<Change> changes;
    // Declared last, so it is destroyed first: the callback that pushes into `changes` is gone
    // before `changes` and `model` are destroyed.
    Subscription subscription;
};

TEST_F(RoutingModelTest, StartsUnknownEverywhere)
{
    EXPECT_EQ(Describe(model), "-/- -/- -/- -/-");
    // Valid outputs are 1 to 4 here; 0 and 5 throw instead of returning an empty route.
    EXPECT_THROW(model.RoutesOf(0), std::out_of_range);
    EXPECT_THROW(model.RoutesOf(5), std::out_of_range);
}

// The builders take zero-based numbers and the model shows them one-based: Route(2, 'M', 1) is
// input 3 on output 2, so the second output reads "3s/3s"; 'V' and 'A' set only one side.
TEST_F(RoutingModelTest, EachWrittenCommandMarksItsRoutesSent)
{
    const struct {
        const char* name;
        std::string bytes;
        const char* routes;
    } cases[] = {
        {"audio and video", protocol::Route(2, 'M', 1), "-/- 3s/3s -/- -/-"},
        {"video only", protocol::Route(2, 'V', 1), "-/- 3s/- -/- -/-"},
        {"audio only", protocol::Route(15, 'A', 3), "-/- -/- -/- -/16s"},
        {"every output", protocol::RouteToAll(4), "5s/5s 5s/5s 5s/5s 5s/5s"},
        // What the switcher ignores, or is no route at all, changes nothing.
        {"no input selected", protocol::Route(-1, 'M', 0), "-/- -/- -/- -/-"},
        {"input beyond the matrix", protocol::Route(16, 'M', 0), "-/- -/- -/- -/-"},
        {"output beyond the matrix", protocol::Route(0, 'M', 4), "-/- -/- -/- -/-"},
        {"every output from no input", protocol::RouteToAll(-1), "-/- -/- -/- -/-"},
        {"every output from beyond", protocol::RouteToAll(16), "-/- -/- -/- -/-"},
        {"not the builders' form", "00V3M01", "-/- -/- -/- -/-"},
        {"a line end after it", "00V03M01\r", "-/- -/- -/- -/-"},
        {"status query", protocol::QueryStatus(), "-/- -/- -/- -/-"},
        {"ID query", protocol::QueryId(), "-/- -/- -/- -/-"},
        {"machine ID", "DYT05", "-/- -/- -/- -/-"},
    };
    for (const auto& c : cases) {
        // Each case gets its own model, so commands from earlier cases never add up.
        RoutingModel fresh = FreshModel();
        // Route(-1, ...) and RouteToAll(-1) name input 0, Route(16, ...) names input 17 and
        // Route(0, 'M', 4) output 5, all outside the 16 by 4 matrix, so these leave every output
        // unknown.
        fresh.CommandWritten(c.bytes);
        EXPECT_EQ(Describe(fresh), c.routes) << c.name;
    }
}

TEST_F(RoutingModelTest, AThreeDigitRouteInALargeMatrix)
{
    // In a 128 by 128 matrix, "00V12V100" carries a three-digit output; the first number is the
    // input and the letter after it is the kind.
    model.SetSize({128, 128});
    model.CommandWritten("00V12V100");
    EXPECT_EQ(model.RoutesOf(100).video, (Crosspoint{12, Origin::Sent, kStart}));
    // A video-only command leaves audio untouched: it stays equal to a default Crosspoint{}.
    EXPECT_EQ(model.RoutesOf(100).audio, Crosspoint{});
}

// A reply is read line by line: a malformed line such as "A0002->..." or one without its audio is
// skipped while its neighbours still apply, and a line whose output or input falls outside 16 by
// 4, or is 0, is ignored.
TEST_F(RoutingModelTest, EachStatusFormUpdatesItsOutputAndNothingElseDoes)
{
    const struct {
        const char* name;
        std::string event;
        const char* routes;
    } cases[] = {
        {"one line", "A02->V03:A04;", "-/- 3r/4r -/- -/-"},
        {"one digit each", "A2->V3:A4;", "-/- 3r/4r -/- -/-"},
        {"three digits each", "A002->V003:A016;", "-/- 3r/16r -/- -/-"},
        {"every output", "A01->V01:A02;A02->V03:A04;A03->V05:A06;A04->V16:A16;", "1r/2r 3r/4r 5r/6r 16r/16r"},
        {"in any order, blanks around", "\r\n A04->V01:A01;A01->V09:A09; \r\n\0"s, "9r/9r -/- -/- 1r/1r"},
        {"a bad line among good ones", "A01->V03:A04;A0002->V01:A01;A03->V07:A08;", "3r/4r -/- 7r/8r -/-"},
        {"no audio in a line", "A01->V03;A02->V01:A01;", "-/- 1r/1r -/- -/-"},
        {"output beyond the matrix", "A05->V01:A01;", "-/- -/- -/- -/-"},
        {"output 0", "A00->V01:A01;", "-/- -/- -/- -/-"},
        {"video beyond the inputs", "A01->V17:A01;", "-/- -/- -/- -/-"},
        {"audio input 0", "A01->V01:A00;", "-/- -/- -/- -/-"},
        {"lower case", "a01->v03:a04;", "-/- -/- -/- -/-"},
        {"a line without its end", "A01->V03:A04", "-/- -/- -/- -/-"},
        {"text before the first line", "xA01->V03:A04;A02->V05:A06;", "-/- 5r/6r -/- -/-"},
        {"line ends between lines", "A01->V03:A04;\r\nA02->V05:A06;", "-/- -/- -/- -/-"},
        {"a status beside an ID", "MSWID05A01->V03:A04;", "-/- -/- -/- -/-"},
        {"an ID after a status", "A01->V03:A04;MSWID05", "-/- -/- -/- -/-"},
        {"an ID", "MSWID05", "-/- -/- -/- -/-"},
        {"nothing", "", "-/- -/- -/- -/-"},
    };
    // Blanks and a NUL at the event's ends are accepted, but "\r\n" between lines, or an ID
    // anywhere in the event, throws the whole event away.
    for (const auto& c : cases) {
        RoutingModel fresh = FreshModel();
        fresh.Received(c.event);
        EXPECT_EQ(Describe(fresh), c.routes) << c.name;
    }
}

// Output n is routed video 129 - n and audio n, so output 1 reads V128:A01 and output 128 reads
// V01:A128, and every line in the reply must reach its own output.
TEST_F(RoutingModelTest, AReplyLongerThanTheStatusBoxWindowFillsEveryOutput)
{
    model.SetSize({128, 128});
    std::vector<std::pair<int, int>> routes;
    for (int out = 1; out <= 128; ++out) routes.emplace_back(129 - out, out);
    const std::string reply = StatusReply(routes);
    // Guards the premise: with 128 lines of 13 to 16 bytes the reply is longer than 1600 bytes.
    ASSERT_GT(reply.size(), 1600u);
    model.Received(reply);
    for (int out = 1; out <= 128; ++out) {
        EXPECT_EQ(model.RoutesOf(out).video.input, 129 - out) << out;
        EXPECT_EQ(model.RoutesOf(out).audio.input, out) << out;
    }
}

TEST_F(RoutingModelTest, AReplySplitAnywhereOverTwoEventsReadsAsAWholeOne)
{
    // The reply carries a line end before and after its four lines, and cut goes from 0 to
    // reply.size(), so splits inside a line, between lines, inside either line end and with an
    // empty first or second event are all tried.
    const std::string reply = "\r\n" + StatusReply({{1, 2}, {13, 14}, {5, 16}, {7, 8}}) + "\r\n";
    for (std::size_t cut = 0; cut <= reply.size(); ++cut) {
        RoutingModel split = FreshModel();
        split.Received(reply.substr(0, cut));
        split.Received(reply.substr(cut));
        EXPECT_EQ(Describe(split), "1r/2r 13r/14r 5r/16r 7r/8r") << "cut after " << cut << " bytes";
    }
}

// The first event ends in "A01->V03:A0", a line cut short; what comes next decides whether those
// bytes are finished or thrown away.
TEST_F(RoutingModelTest, ALineLeftUnfinishedIsDroppedByWhatDoesNotContinueIt)
{
    const struct {
        const char* name;
        std::vector<std::string> written;  // between the two events
        const char* second;
        const char* routes;
    } cases[] = {
        {"continued", {}, "4;A02->V05:A06;", "3r/4r 5r/6r -/- -/-"},
        {"continued by a third digit", {}, "4;", "3r/4r -/- -/- -/-"},
        {"a new reply", {}, "A02->V05:A06;", "-/- 5r/6r -/- -/-"},
        {"an ID", {}, "MSWID05", "-/- -/- -/- -/-"},
        {"an ID, then the rest", {}, "MSWID054;", "-/- -/- -/- -/-"},
        {"a new status query", {protocol::QueryStatus()}, "4;A02->V05:A06;", "-/- 5r/6r -/- -/-"},
        {"a route sent meanwhile", {protocol::Route(8, 'V', 2)}, "4;", "3r/4r -/- 9s/- -/-"},
    };
    for (const auto& c : cases) {
        RoutingModel split = FreshModel();
        split.Received("A01->V03:A0");
        for (const std::string& command : c.written) split.CommandWritten(command);
        split.Received(c.second);
        EXPECT_EQ(Describe(split), c.routes) << c.name;
    }
    // What is left of a line waits for one event only.
    RoutingModel split = FreshModel();
    split.Received("A01->V03:A0");
    split.Received("garbage");
    split.Received("4;");
    EXPECT_EQ(Describe(split), "-/- -/- -/- -/-");
}

TEST_F(RoutingModelTest, ARouteSentThenReadBackTellsEachChangeWithItsTime)
{
    // Route(2, 'M', 0) is input 3 on output 1 for both sides, stamped kStart.
    model.CommandWritten(protocol::Route(2, 'M', 0));
    now += 5s;
    // Read back five seconds later, video keeps input 3 but changes origin, so it is told again;
    // audio changes from 3 to 4.
    model.Received("A01->V03:A04;");
    now += 5s;
    model.Received("A01->V03:A04;");  // the same again: a new time, no change to tell
    const std::vector<Change> expected = {
        RouteChange{1, Signal::Video, {3, Origin::Sent, kStart}},
        RouteChange{1, Signal::Audio, {3, Origin::Sent, kStart}},
        RouteChange{1, Signal::Video, {3, Origin::ReadBack, kStart + 5s}},
        RouteChange{1, Signal::Audio, {4, Origin::ReadBack, kStart + 5s}},
    };
    EXPECT_EQ(changes, expected);
    // The repeated reply told nothing, yet the video crosspoint now carries the later stamp kStart
    // + 10s.
    EXPECT_EQ(model.RoutesOf(1).video, (Crosspoint{3, Origin::ReadBack, kStart + 10s}));

    // Sending what was read back makes it unconfirmed again.
    changes.clear();
    // The same input 3 sent again turns video back from ReadBack to Sent, which is one change,
    // stamped with the current time.
    model.CommandWritten(protocol::Route(2, 'V', 0));
    EXPECT_EQ(changes, (std::vector<Change>{RouteChange{1, Signal::Video, {3, Origin::Sent, kStart + 10s}}}));
}

// Before each resize, output 1 reads 3r/12r, output 2 gets video 12 sent, output 4 gets input 1
// sent on both sides, and outputs 2 and 4 are locked.
TEST_F(RoutingModelTest, AChangeOfSizeKeepsWhatStillFits)
{
    const struct {
        const char* name;
        MatrixSize size;
        const char* routes;
        std::set<int> locks;
    } cases[] = {
        {"the same", {16, 4}, "3r/12r 12s/- -/- 1s/1s", {2, 4}},
        {"fewer outputs", {16, 2}, "3r/12r 12s/-", {2}},
        {"fewer inputs", {8, 4}, "3r/- -/- -/- 1s/1s", {2, 4}},
        {"more of both", {32, 6}, "3r/12r 12s/- -/- 1s/1s -/- -/-", {2, 4}},
        {"none", {0, 0}, "", {}},
    };
    for (const auto& c : cases) {
        RoutingModel resized = FreshModel();
        resized.Received("A01->V03:A12;");
        resized.CommandWritten(protocol::Route(11, 'V', 1));
        resized.CommandWritten(protocol::Route(0, 'M', 3));
        resized.SetLocks({2, 4});
        // Shrinking inputs to 8 clears every crosspoint on an input above 8 (audio 12 on output 1,
        // video 12 on output 2); shrinking outputs to 2 drops outputs 3 and 4 with lock 4; growing
        // keeps everything and adds unknown outputs.
        resized.SetSize(c.size);
        EXPECT_EQ(resized.Size(), c.size) << c.name;
        EXPECT_EQ(Describe(resized), c.routes) << c.name;
        EXPECT_EQ(resized.Locks(), c.locks) << c.name;
    }

    // Shrunk and grown again: what was dropped stays unknown.
    model.CommandWritten(protocol::RouteToAll(11));
    model.Lock(4);
    changes.clear();
    // The shrink tells the new size first, then each cleared crosspoint by output, video before
    // audio, then the lock of the dropped output 4; output 4's own routes are not told.
    model.SetSize({8, 3});
    // Growing back tells only the size: output 4 comes back unknown and unlocked, with no route
    // change for it.
    model.SetSize({16, 4});
    EXPECT_EQ(Describe(model), "-/- -/- -/- -/-");
    const std::vector<Change> expected = {
        SizeChange{{8, 3}},
        RouteChange{1, Signal::Video, {}}, RouteChange{1, Signal::Audio, {}},
        RouteChange{2, Signal::Video, {}}, RouteChange{2, Signal::Audio, {}},
        RouteChange{3, Signal::Video, {}}, RouteChange{3, Signal::Audio, {}},
        LockChange{4, false},
        SizeChange{{16, 4}},
    };
    EXPECT_EQ(changes, expected);
}

TEST_F(RoutingModelTest, LocksAreOutputsOfTheMatrixAndEachChangeIsTold)
{
    // Lock and Unlock return false only for outputs outside 1 to 4; on a valid output they return
    // true even when the state does not change, and then nothing is told.
    EXPECT_FALSE(model.Lock(0));
    EXPECT_FALSE(model.Lock(5));
    EXPECT_TRUE(model.Lock(2));
    EXPECT_TRUE(model.Lock(2));  // already locked: nothing to tell
    EXPECT_TRUE(model.IsLocked(2));
    EXPECT_TRUE(model.Unlock(3));  // not locked: nothing to tell
    EXPECT_TRUE(model.Unlock(2));
    EXPECT_FALSE(model.Unlock(5));
    // The 9 lies outside the matrix and is left out silently; only 1 and 3 are told as locked.
    model.SetLocks({1, 3, 9});
    // Replacing {1, 3} with {3, 4} tells only the differences, 1 unlocked and 4 locked; 3 stays
    // and is not told.
    model.SetLocks({3, 4});
    EXPECT_EQ(model.Locks(), (std::set<int>{3, 4}));
    const std::vector<Change> expected = {
        LockChange{2, true}, LockChange{2, false}, LockChange{1, true},
        LockChange{3, true}, LockChange{1, false}, LockChange{4, true},
    };
    EXPECT_EQ(changes, expected);
}

TEST_F(RoutingModelTest, ADroppedSubscriptionHearsNothingMore)
{
    int heard = 0;
    {
        // This subscription lives only inside the braces, so it hears Lock(1) and nothing after.
        Subscription second = model.Subscribe([&](const Change&) { ++heard; });
        model.Lock(1);
    }
    model.Lock(2);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(changes.size(), 2u);
    // Assigning an empty Subscription drops the fixture's subscriber, so Lock(3) reaches no one
    // and the count stays at 2.
    subscription = {};
    model.Lock(3);
    EXPECT_EQ(changes.size(), 2u);
}

}  // namespace
