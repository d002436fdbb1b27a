// velmora-sim as the panel meets it: commands through its terminal, answers
// back, and the line faults its options add.

#include "CaseName.h"
#include "SimProcess.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using simtest::Burst;
using simtest::PanelEnd;
using simtest::SimProcess;
using std::chrono::milliseconds;
using namespace std::string_literals;

// One simulator setup: its options, the commands sent beforehand, and the substrings the last
// command's reply must contain.
struct AnswerCase {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> writes;  // each written on its own
    std::string last;                 // then this one, whose reply is checked
    std::vector<std::string> replyHolds;
};

// Commands read as 00V, input, mode, output, and query entries read as A output -> V video input :
// A audio input. So "00V07A02" sends audio from input 7 to output 2, giving ";A02->V02:A07;".
// Channel 40 is beyond the default 32, so both of those routes leave output 1 untouched.
const AnswerCase answerCases[] = {
    {"id", {}, {}, "GETID", {"MSWID01"}},
    {"id from option", {"--id", "7Q"}, {}, "GETID", {"MSWID7Q"}},
    {"power-up routing", {}, {}, "00QUERY00", {"A01->V01:A01;A02->V02:A02;", ";A32->V32:A32;"}},
    {"video only", {}, {"00V03V05"}, "00QUERY00", {";A05->V03:A05;"}},
    {"audio only", {}, {"00V07A02"}, "00QUERY00", {";A02->V02:A07;"}},
    {"audio and video", {}, {"00V04M09"}, "00QUERY00", {";A09->V04:A04;"}},
    {"all outputs", {}, {"00VM12TOALL"}, "00QUERY00", {"A01->V12:A12;", ";A32->V12:A12;"}},
    {"out of range ignored", {}, {"00V40V01", "00V01V40"}, "00QUERY00", {"A01->V01:A01;"}},
    {"large matrix", {"--inputs", "128", "--outputs", "128"}, {"00V128V100"}, "00QUERY00",
     {";A100->V128:A100;", ";A128->V128:A128;"}},
    {"junk and flow control ignored", {}, {"zz\x11\x13"}, "GETID", {"MSWID01"}},
};

class AnswerTable : public testing::TestWithParam<AnswerCase> {};

TEST_P(AnswerTable, AnswersThroughTerminal)
{
    const AnswerCase& c = GetParam();
    SimProcess sim(c.args);
    PanelEnd panel(sim.TerminalPath());
    for (const auto& w : c.writes) {
        panel.Send(w);
        ::usleep(60000);  // apart, as separate commands from the panel
    }
    panel.Send(c.last);
    // Waits until the line has been quiet for 150 ms, so the whole reply is checked, not its first
    // piece.
    const std::string reply = panel.Reply();
    for (const auto& part : c.replyHolds)
        EXPECT_NE(reply.find(part), std::string::npos) << part << " not in " << reply;
}

INSTANTIATE_TEST_SUITE_P(Sim, AnswerTable, testing::ValuesIn(answerCases), simtest::CaseName<AnswerCase>);

// What the panel's end receives within the time after sending one command to
// the simulator run with the options.
std::vector<Burst> BurstsAfter(const std::vector<std::string>& args, const std::string& command,
                               milliseconds during)
{
    SimProcess sim(args);
    PanelEnd panel(sim.TerminalPath());
    panel.Send(command);
    return panel.Collect(during);
}

// With --split, the reply MSWID01 arrives in two pieces more than 100 ms apart.
TEST(SimFaults, SplitReplyComesInTwoBurstsOverThePanelsInterval)
{
    const auto bursts = BurstsAfter({"--split"}, "GETID", milliseconds(500));
    ASSERT_EQ(bursts.size(), 2u);
    EXPECT_EQ(bursts[0].bytes + bursts[1].bytes, "MSWID01");
    EXPECT_GT(bursts[1].at - bursts[0].at, milliseconds(100));
}

TEST(SimFaults, NoiseTrimsAwayOrStandsAlone)
{
    const auto bursts = BurstsAfter({"--noise"}, "GETID", milliseconds(500));
    ASSERT_EQ(bursts.size(), 2u);
    // The s suffix keeps the leading NUL byte; a plain C string would end right there.
    EXPECT_EQ(bursts[0].bytes, "\0\r\nMSWID01\r\n"s);
    // The lone burst is no reply the panel knows.
    for (const char* pattern : {"MSWID", "->", ":", ";"})
        EXPECT_EQ(bursts[1].bytes.find(pattern), std::string::npos);
    EXPECT_GT(bursts[1].at - bursts[0].at, milliseconds(100));
}

TEST(SimFaults, ReplyDelayHoldsTheReply)
{
    SimProcess sim({"--reply-delay", "200"});
    PanelEnd panel(sim.TerminalPath());
    const auto sent = simtest::Clock::now();
    panel.Send("GETID");
    const auto bursts = panel.Collect(milliseconds(600));
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0].bytes, "MSWID01");
    EXPECT_GE(bursts[0].at - sent, milliseconds(200));
}

TEST(SimFaults, XoffHoldsThePanelsOutputForItsTime)
{
    // The panel's end is raw, so XOFF and XON arrive as bytes.
    const auto bursts = BurstsAfter({"--xoff", "200"}, "00V01V02", milliseconds(600));
    ASSERT_EQ(bursts.size(), 2u);
    EXPECT_EQ(bursts[0].bytes, "\x13");
    EXPECT_EQ(bursts[1].bytes, "\x11");
    // The margin of 10 ms allows for both stamps being taken at read time rather than at sending
    // time.
    EXPECT_GE(bursts[1].at - bursts[0].at, milliseconds(190));  // bursts are stamped when read
}

TEST(SimOptions, StoredIdTakesEffectAfterRestart)
{
    // The process id in the name keeps runs in parallel apart; the file is removed both before and
    // after the test.
    const auto state = std::filesystem::temp_directory_path() /
                       ("velmora-sim-state-" + std::to_string(::getpid()));
    std::filesystem::remove(state);
    {
        SimProcess sim({"--state", state.string()});
        PanelEnd panel(sim.TerminalPath());
        panel.Send("DYT05");
        ::usleep(100000);
        panel.Send("GETID");
        // The ID stored by DYT05 does not answer GETID within the same run.
        EXPECT_EQ(panel.Reply(), "MSWID01");
    }
    SimProcess restarted({"--state", state.string(), "--id", "09"});
    PanelEnd panel(restarted.TerminalPath());
    panel.Send("GETID");
    // After a restart, the stored 05 wins over the --id 09 given on the command line.
    EXPECT_EQ(panel.Reply(), "MSWID05");
    std::filesystem::remove(state);
}

TEST(SimOptions, LinkLivesAsLongAsTheSimulator)
{
    const auto link = std::filesystem::temp_directory_path() /
                      ("velmora-sim-link-" + std::to_string(::getpid()));
    SimProcess sim({"--link", link.string()});
    ASSERT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(std::filesystem::read_symlink(link), sim.TerminalPath());
    PanelEnd panel(link.string());
    panel.Send("GETID");
    EXPECT_EQ(panel.Reply(), "MSWID01");
    // Under SIGTERM the simulator exits with status 0 and removes its link. symlink_status is used
    // because exists would follow a dangling link.
    EXPECT_EQ(sim.Stop(), 0);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
}

TEST(SimOptions, LogShowsCommandsAndReplies)
{
    SimProcess sim({"--log"});
    // With --log, the first line after the terminal path names the default matrix size, 32x32.
    ASSERT_NE(sim.ReadLine().find("32x32"), std::string::npos);
    PanelEnd panel(sim.TerminalPath());
    panel.Send("GETID");
    const std::string command = sim.ReadLine();
    // Each command and each reply is logged on its own line, in that order, with < marking what
    // came in and > what went out.
    const std::string reply = sim.ReadLine();
    EXPECT_NE(command.find(" < GETID"), std::string::npos) << command;
    EXPECT_NE(reply.find(" > MSWID01"), std::string::npos) << reply;
    EXPECT_EQ(command[2], ':');  // starts with its time
}

TEST(SimOptions, HelpAndBadOptions)
{
    const std::string sim = VELMORA_SIM_PATH;
    const std::string quiet = " >/dev/null 2>&1";
    // std::system returns the shell's status: 0 for --help, and nonzero for an unknown option,
    // zero inputs, a three-character ID, or --xoff with no value.
    EXPECT_EQ(std::system((sim + " --help" + quiet).c_str()), 0);
    for (const char* bad : {" --bogus", " --inputs 0", " --id 123", " --xoff"})
        EXPECT_NE(std::system((sim + bad + quiet).c_str()), 0) << bad;
}

}  // namespace
