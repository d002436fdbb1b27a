// The transmit thread's rules for requests, notices and failures, on a
// scripted device.

#include "FakePort.h"
#include "NotificationLog.h"

#include "serial/CommNotifications.h"
#include "serial/TWriteThread.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace std::chrono_literals;
using Notes = std::vector<LoggedNotification>;

const LoggedNotification Empty{COMM_SEND_DATA_EMPTY, 0, ""};
const LoggedNotification Hangup{COMM_REQUEST_HANGUP, 0, ""};

// Every field the thread uses is set before Resume starts it.
TThreadPtr<TWriteThread> StartWriter(FakePort& Port, const PosixSerial::EventFd& Stop, NotificationLog& Log,
                                     std::atomic<bool>& Idle)
{
    TThreadPtr<TWriteThread> writer(new TWriteThread);
    writer->PortHandle = &Port;
    writer->StopEvent = &Stop;
    writer->NotifyWindow = Log.Window();
    writer->TransmitIdleFlag = &Idle;
    writer->Resume();
    return writer;
}

// A transmit thread on a fake port, started and announced ready.
class WriterFixture : public ::testing::Test {
protected:
    void Start()
    {
        writer = StartWriter(port, stop, log, idle);
        // The first notice is the "queue empty" notice the thread sends when it starts, so the
        // tests count their own notices from 2.
        ASSERT_TRUE(log.WaitForCount(1));
    }

    bool Post(const std::string& Bytes, std::uint32_t Message = COMM_WRITE_REQUEST)
    {
        // The bytes are copied into a data block whose size goes in the message. Post returns
        // false once the thread has ended, as the failure test checks.
        return writer->Queue.Post(
            TThreadMessage{Message, Bytes.size(), TDataBlock::CopyOf(Bytes.data(), Bytes.size())});
    }

    void StopAndRelease()
    {
        // The stop is signalled before the thread pointer is released.
        stop.Set();
        writer.reset();
    }

    FakePort port;
    PosixSerial::EventFd stop;
    NotificationLog log;
    std::atomic<bool> idle{false};
    TThreadPtr<TWriteThread> writer;
};

TEST_F(WriterFixture, PartialWritesGoOnFromTheFirstUnwrittenByte)
{
    // The first write takes 3 bytes and the rest goes pending, then finishes. The second write
    // must start at "D": the port ends up with the whole string once, with nothing repeated or
    // skipped.
    port.WriteSteps = {{TIoStatus::Completed, 3}, {TIoStatus::Pending, 0}, {TIoStatus::Completed, 0}};
    port.WriteWaits = {TWriteWait::WriteFinished};
    Start();
    ASSERT_TRUE(Post("ABCDEFGHIJ"));
    ASSERT_TRUE(log.WaitForCount(2));
    StopAndRelease();
    EXPECT_EQ(port.Written, "ABCDEFGHIJ");
    // One notice at start and one after the request has been fully written.
    EXPECT_EQ(log.Seen(), (Notes{Empty, Empty}));
    // The idle flag is set once the queue has drained.
    EXPECT_TRUE(idle);
}

TEST_F(WriterFixture, OtherMessagesAreDroppedWithoutANotice)
{
    Start();
    // A message id other than a write request writes nothing and sends no notice, so the second
    // notice can only come from "sent".
    ASSERT_TRUE(Post("ignored", COMM_WRITE_REQUEST + 7));
    ASSERT_TRUE(Post("sent"));
    ASSERT_TRUE(log.WaitForCount(2));
    StopAndRelease();
    EXPECT_EQ(port.Written, "sent");
    EXPECT_EQ(log.Seen(), (Notes{Empty, Empty}));
}

struct FailureCase {
    const char* Name;
    FakePort::WriteStep Step;
    std::vector<TWriteWait> Waits;
    Notes Expected;
};

TEST(WriteThreadRules, FailuresEndTheThreadAndRefuseLaterRequests)
{
    // A failed write, or a failed wait on a pending write, sends a hang-up. An invalid handle ends
    // the thread with only the notice from start.
    const FailureCase cases[] = {
        {"failed write hangs up", {TIoStatus::Failed, 0}, {}, {Empty, Hangup}},
        {"invalid handle ends quietly", {TIoStatus::InvalidHandle, 0}, {}, {Empty}},
        {"failed wait hangs up", {TIoStatus::Pending, 0}, {TWriteWait::Failed}, {Empty, Hangup}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        NotificationLog caseLog;
        FakePort casePort;
        PosixSerial::EventFd caseStop;
        std::atomic<bool> caseIdle{false};
        casePort.WriteSteps = {c.Step};
        // Copies the vector into the fake port's own container type.
        casePort.WriteWaits = {c.Waits.begin(), c.Waits.end()};
        TThreadPtr<TWriteThread> thread = StartWriter(casePort, caseStop, caseLog, caseIdle);
        ASSERT_TRUE(caseLog.WaitForCount(1));
        ASSERT_TRUE(thread->Queue.Post(TThreadMessage{COMM_WRITE_REQUEST, 1, TDataBlock::CopyOf("x", 1)}));
        EXPECT_TRUE(thread->WaitFor(5s));
        // The thread has ended: its queue takes nothing more.
        EXPECT_FALSE(thread->Queue.Post(TThreadMessage{COMM_WRITE_REQUEST, 1, TDataBlock::CopyOf("y", 1)}));
        // Released before the log is read, so no notice can arrive afterwards.
        thread.reset();
        EXPECT_EQ(caseLog.Seen(), c.Expected);
        // In every failure case, output is purged exactly once and the idle flag is left set.
        EXPECT_EQ(casePort.OutputPurges, 1);
        EXPECT_TRUE(caseIdle);
    }
}

TEST_F(WriterFixture, StopDuringAPendingWriteEndsQuietlyAndReleasesQueuedRequests)
{
    // Only one step is scripted, and it stays pending. The test waits for exactly one started
    // write, so the two later requests are still queued when the stop arrives.
    port.WriteSteps = {{TIoStatus::Pending, 0}};
    Start();
    ASSERT_TRUE(Post("held back"));
    ASSERT_TRUE(Post("queued 1"));
    ASSERT_TRUE(Post("queued 2"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return port.WritesStarted == 1; }, 5000));
    StopAndRelease();
    // Nothing is counted as written, no hang-up follows the notice from start, and the queued
    // requests are dropped with a single output purge.
    EXPECT_EQ(port.Written, "");
    EXPECT_EQ(log.Seen(), (Notes{Empty}));
    EXPECT_EQ(port.OutputPurges, 1);
    EXPECT_TRUE(idle);
}

}  // namespace
