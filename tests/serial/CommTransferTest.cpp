// Bytes through the component in both directions, on pseudo-terminal pairs.

#include "OpenPty.h"

#include <QTest>

#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr char XOFF = 19;
constexpr char XON = 17;

TEST_F(OpenPty, SendDataPutsExactlyTheBytesOnTheLine)
{
    ASSERT_TRUE(comm.SendData("00V03V05", 8));
    // Asking for one byte more shows that the block's zero byte stays home.
    EXPECT_EQ(pty.Read(9, 500ms), "00V03V05");

    const std::string binary("\x00\x80\xff\x7f\x01", 5);
    ASSERT_TRUE(comm.SendData(binary.data(), static_cast<std::uint16_t>(binary.size())));
    EXPECT_EQ(pty.Read(6, 500ms), binary);

    EXPECT_FALSE(comm.SendData("x", 0));
    comm.ClosePort();
    EXPECT_FALSE(comm.SendData("x", 1));
}

TEST_F(OpenPty, QueuedRequestsGoOutInOrderWithOneNotice)
{
    // XOFF holds the first write back until the other two are queued.
    pty.Write(std::string(1, XOFF));
    QTest::qWait(100);
    ASSERT_TRUE(comm.SendData("00QUERY00", 9));
    EXPECT_EQ(pty.Read(1, 200ms), "");
    ASSERT_TRUE(comm.SendData("GETID", 5));
    ASSERT_TRUE(comm.SendData("00V03V05", 8));
    pty.Write(std::string(1, XON));
    EXPECT_EQ(pty.Read(22, 5s), "00QUERY00GETID00V03V05");
    ASSERT_TRUE(CommRecorder::WaitUntil([&] { return events.Count(COMM_SEND_DATA_EMPTY) == 2; }));
    QTest::qWait(200);
    EXPECT_EQ(events.Count(COMM_SEND_DATA_EMPTY), 2u);
    EXPECT_EQ(events.Count(COMM_REQUEST_HANGUP), 0u);
}

TEST_F(OpenPty, AReplyWithoutAPauseArrivesWhole)
{
    const std::string reply = "V01->1,2,3,4,5,6,7,8;A01->1,2,3,4,5,6,7,8;";
    pty.Write(reply);
    ASSERT_TRUE(CommRecorder::WaitUntil([&] { return events.Received().size() >= reply.size(); }));
    QTest::qWait(300);
    EXPECT_EQ(events.ChunkSizes(), std::vector<std::size_t>{reply.size()});
    EXPECT_EQ(events.Received(), reply);
    EXPECT_TRUE(events.BlocksZeroTerminated());
}

TEST_F(OpenPty, RepliesLessThanTheIntervalApartArriveTogether)
{
    pty.Write("MSWID01");
    std::this_thread::sleep_for(20ms);
    pty.Write("V01->1;");
    ASSERT_TRUE(CommRecorder::WaitUntil([&] { return events.Received().size() >= 14; }));
    QTest::qWait(300);
    EXPECT_EQ(events.ChunkSizes(), std::vector<std::size_t>{14});
    EXPECT_EQ(events.Received(), "MSWID01V01->1;");
}

TEST_F(OpenPty, ABurstArrivesInOrderInBlocksOfAtMost2048)
{
    // Every byte value but XON and XOFF, which the line takes as flow control.
    std::string burst;
    for (int i = 0; burst.size() < 10000; ++i) {
        const char byte = static_cast<char>(i % 256);
        if (byte != XON && byte != XOFF)
            burst += byte;
    }
    pty.Write(burst);
    ASSERT_TRUE(CommRecorder::WaitUntil([&] { return events.Received().size() >= burst.size(); }, 10s));
    QTest::qWait(300);
    EXPECT_EQ(events.Received(), burst);  // none lost, repeated or changed (0x00, 0x80 and 0xFF included)
    const auto sizes = events.ChunkSizes();
    EXPECT_GE(sizes.size(), 5u);
    for (std::size_t size : sizes)
        EXPECT_LE(size, 2048u);
    EXPECT_TRUE(events.BlocksZeroTerminated());
}

TEST_F(OpenPty, ZeroHighAndAllOnesBytesArriveUnchanged)
{
    const std::string reply("\x00\x80\xff\xff\x00", 5);
    pty.Write(reply);
    ASSERT_TRUE(CommRecorder::WaitUntil([&] { return events.Received().size() >= reply.size(); }));
    EXPECT_EQ(events.Received(), reply);
}

}  // namespace
