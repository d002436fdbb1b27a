// Routing, ID and the status text the panel cuts into lines.

#include "sim/Switcher.h"

#include "protocol/Replies.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Make fills only the fields a test names and leaves the others at zero, so kinds such as
// RouteToAll (input only) and QueryId (nothing) can be built from the same helper.
sim::Command Make(sim::CommandKind kind, int input = 0, char mode = 0, int output = 0)
{
    sim::Command c;
    c.kind = kind;
    c.input = input;
    c.mode = mode;
    c.output = output;
    return c;
}

TEST(Switcher, StatusGivesOneLinePerOutput)
{
    // A fresh switcher puts each output's video and audio on the input of the same number, so for
    // every size the status text must classify as a status reply and cut into exactly one line per
    // output.
    for (int outputs : {1, 32, 128}) {
        const sim::Switcher switcher(outputs, outputs, "01");
        const std::string status = switcher.StatusText();
        EXPECT_EQ(protocol::ClassifyReply(status), protocol::ReplyKind::StatusReply);
        const auto lines = protocol::StatusLines(status);
        ASSERT_EQ(lines.size(), std::size_t(outputs));
        for (int out = 1; out <= outputs; ++out) {
            const std::string channel = sim::ChannelDigits(out);
            // Channels count from 1 and the vector from 0, so output out is lines[out - 1].
            EXPECT_EQ(lines[out - 1], "A" + channel + "->V" + channel + ":A" + channel + ";");
        }
    }
    // 32 outputs fit the 800 bytes the panel looks at.
    EXPECT_LE(sim::Switcher(32, 32, "01").StatusText().size(), 800u);
}

TEST(Switcher, RoutesVideoAndAudioApart)
{
    struct Step {
        int input;
        char mode;
        int output;
        int video;
        int audio;
    };
    // The steps run in order against output 5 and carry the sources expected after each one: 'V'
    // moves only video (3, audio stays 5), 'A' moves only audio (7, video stays 3), 'M' moves both
    // (9); the last three name a channel the switcher lacks and must leave 9 and 9 untouched.
    const Step steps[] = {
        {3, 'V', 5, 3, 5}, {7, 'A', 5, 3, 7}, {9, 'M', 5, 9, 9},
        {33, 'M', 5, 9, 9},  // no input 33: ignored
        {1, 'M', 33, 9, 9},  // no output 33: ignored
        {0, 'M', 5, 9, 9},   // channel 0 of an empty selector: ignored
    };
    sim::Switcher switcher(32, 32, "01");
    for (const Step& s : steps) {
        const auto outcome = switcher.Handle(Make(sim::CommandKind::Route, s.input, s.mode, s.output));
        EXPECT_TRUE(outcome.reply.empty());
        EXPECT_EQ(switcher.VideoSource(5), s.video) << s.input << s.mode << s.output;
        EXPECT_EQ(switcher.AudioSource(5), s.audio) << s.input << s.mode << s.output;
    }
    // RouteToAll takes only an input, and it overrides the split routes above: input 12 becomes
    // both the video and the audio source of all 32 outputs.
    switcher.Handle(Make(sim::CommandKind::RouteToAll, 12));
    for (int out = 1; out <= 32; ++out) {
        EXPECT_EQ(switcher.VideoSource(out), 12);
        EXPECT_EQ(switcher.AudioSource(out), 12);
    }
}

TEST(Switcher, NewIdWaitsForRestart)
{
    sim::Switcher switcher(32, 32, "01");
    // SetMachineId answers with nothing but hands the new ID back in storeId, and the ID query
    // right after still gives the ID the switcher was built with, 01.
    sim::Command setId = Make(sim::CommandKind::SetMachineId);
    setId.id = "05";
    const auto stored = switcher.Handle(setId);
    EXPECT_TRUE(stored.reply.empty());
    EXPECT_EQ(stored.storeId, "05");
    EXPECT_EQ(switcher.Handle(Make(sim::CommandKind::QueryId)).reply, "MSWID01");
}

}  // namespace
