// End to end: the panel's serial component against velmora-sim, its replies
// judged by the panel's reply rules.

#include "SimProcess.h"

#include "protocol/Replies.h"
#include "serial/TComm.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each test starts its own simulator with ID 07, points the panel's TComm at the simulator's
// terminal and opens it; every receive callback is queued in events for NextReply to take.
class TCommAgainstSim : public testing::Test {
protected:
    TCommAgainstSim() : comm(nullptr)
    {
        // One callback becomes one entry, so a reply the simulator sends in two pieces stays two
        // events, which SplitReplyArrivesAsTwoEvents depends on.
        comm.OnReceiveData = [this](TComm*, const char* bytes, std::uint16_t count) {
            events.emplace_back(bytes, count);
        };
        comm.SetCommName(sim.TerminalPath());
        comm.OpenPort();
    }
    // The destructor body runs before any member is destroyed, so the port is closed while the
    // simulator's terminal still exists.
    ~TCommAgainstSim() override { comm.ClosePort(); }

    void Send(const std::string& command) { ASSERT_TRUE(comm.SendData(command.data(), std::uint16_t(command.size()))); }

    // The text of the next receive event, prepared as the panel does.
    std::string NextReply()
    {
        QElapsedTimer waited;
        waited.start();
        // The Qt event loop has to run for receive callbacks posted to this thread to arrive; the
        // wait gives up after 3 s in 50 ms steps, and an empty string then means no reply came.
        while (events.empty() && waited.elapsed() < 3000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        if (events.empty())
            return {};
        std::string text = protocol::PrepareReplyText(events.front());
        // Events are taken oldest first, one per call, so two calls read the two halves of a split
        // reply in order.
        events.erase(events.begin());
        return text;
    }

    // sim is declared before comm, so it is destroyed after comm when the fixture ends.
    simtest::SimProcess sim{{"--id", "07"}};
    TComm comm;
    std::vector<std::string> events;
};

TEST_F(TCommAgainstSim, GetIdGivesTheId)
{
    Send("GETID");
    const std::string reply = NextReply();
    EXPECT_EQ(protocol::ClassifyReply(reply), protocol::ReplyKind::IdReply);
    EXPECT_EQ(protocol::MatrixIdOf(reply), "07");
}

TEST_F(TCommAgainstSim, RouteThenQueryShowsOutputFiveOnInputThree)
{
    Send("00V03V05");
    // The route produces no reply, so the first event read after the query is the status text.
    Send("00QUERY00");
    const std::string reply = NextReply();
    ASSERT_EQ(protocol::ClassifyReply(reply), protocol::ReplyKind::StatusReply);
    const auto lines = protocol::StatusLines(reply);
    ASSERT_EQ(lines.size(), 32u);
    // Output 5 is lines[4]: the route moved only its video to input 3, and output 4 beside it is
    // unchanged.
    EXPECT_EQ(lines[4], "A05->V03:A05;");  // video from input 3, audio unchanged
    EXPECT_EQ(lines[3], "A04->V04:A04;");
}

TEST_F(TCommAgainstSim, SplitReplyArrivesAsTwoEvents)
{
    // A second simulator, started with --split and without --id, replaces the fixture's; the port
    // is closed and reopened on its terminal before anything is sent.
    simtest::SimProcess splitting({"--split"});
    comm.ClosePort();
    comm.SetCommName(splitting.TerminalPath());
    comm.OpenPort();
    Send("GETID");
    const std::string first = NextReply();
    const std::string second = NextReply();
    EXPECT_EQ(first + second, "MSWID01");
    // The first piece on its own must not count as an ID reply.
    EXPECT_NE(protocol::ClassifyReply(first), protocol::ReplyKind::IdReply);
}

}  // namespace

int main(int argc, char** argv)
{
    // QCoreApplication is created before any test runs, because NextReply pumps its event loop.
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
