// The port's time-outs and receive options, changed on an open port.

#include "OpenPty.h"

#include <QTest>

#include <limits>

namespace {

using namespace std::chrono_literals;

// The largest interval value is taken here as no interval at all, so nothing groups arrivals:
// "GET" and then "ID", written apart, are expected as two blocks of sizes 3 and 2 rather than one
// of 5.
TEST_F(OpenPty, WithoutAnIntervalEveryArrivalIsDeliveredAtOnce)
{
    comm.SetReadIntervalTimeout(std::numeric_limits<std::uint32_t>::max());
    pty.Write("GET");
    ASSERT_TRUE(CommRecorder::WaitUntil([&] { return events.Received() == "GET"; }));
    pty.Write("ID");
    ASSERT_TRUE(CommRecorder::WaitUntil([&] { return events.Received() == "GETID"; }));
    EXPECT_EQ(events.ChunkSizes(), (std::vector<std::size_t>{3, 2}));
}

TEST_F(OpenPty, ATotalReadTimeoutDeliversWhatCameAndNeverAnEmptyBlock)
{
    // Interval 0 with a total constant of 150 ms makes the total time-out end each read; during
    // the 500 ms wait it runs out about three times with nothing received, and the checks below
    // require that none of those produced a block or a hangup.
    comm.SetReadIntervalTimeout(0);
    comm.SetReadTotalTimeoutConstant(150);
    QTest::qWait(500);  // several total time-outs pass on an idle line
    pty.Write("MSWID01");
    ASSERT_TRUE(CommRecorder::WaitUntil([&] { return events.Received() == "MSWID01"; }));
    QTest::qWait(400);
    EXPECT_EQ(events.ChunkSizes(), std::vector<std::size_t>{7});
    EXPECT_EQ(events.Count(COMM_REQUEST_HANGUP), 0u);
}

TEST_F(OpenPty, AWriteCutShortByItsTimeoutGoesOnUntilAllIsSent)
{
    // With a 100 ms write limit and XOFF holding the line, the 400 ms wait lets the limit expire
    // about four times before XON.
    comm.SetWriteTotalTimeoutConstant(100);
    pty.Write(std::string(1, '\x13'));  // XOFF
    QTest::qWait(100);
    ASSERT_TRUE(comm.SendData("00QUERY00", 9));
    QTest::qWait(400);  // the write time-out runs out several times meanwhile
    pty.Write(std::string(1, '\x11'));  // XON
    EXPECT_EQ(pty.Read(9, 5s), "00QUERY00");
    // Nothing past the 9 bytes within 200 ms shows that the expired attempts did not send any part
    // twice.
    EXPECT_EQ(pty.Read(1, 200ms), "");
    ASSERT_TRUE(CommRecorder::WaitUntil([&] { return events.Count(COMM_SEND_DATA_EMPTY) == 2; }));
    EXPECT_EQ(events.Count(COMM_REQUEST_HANGUP), 0u);
}

TEST_F(OpenPty, NullBytesAreDroppedWhenAsked)
{
    comm.SetIgnoreNullChar(true);
    // Five bytes, two of them zero; waiting for at least three and then another 200 ms lets the
    // trailing zero arrive before the log is checked for exactly "V01".
    pty.Write(std::string("V\x00" "01\x00", 5));
    ASSERT_TRUE(CommRecorder::WaitUntil([&] { return events.Received().size() >= 3; }));
    QTest::qWait(200);
    EXPECT_EQ(events.Received(), "V01");
}

}  // namespace
