// Ending the workers: through the stop event while I/O is pending, when the
// switcher goes away, and on destruction.

#include "OpenPty.h"

#include "serial/TDataBlock.h"

#include <QPointer>
#include <QTest>

#include <sys/resource.h>

#include <atomic>
#include <limits>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Well below the 10 s after which ClosePort would give up on a worker.
constexpr auto StopBound = 5s;

std::chrono::milliseconds TimeToClose(TComm& Comm)
{
    const auto start = std::chrono::steady_clock::now();
    Comm.ClosePort();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
}

TEST_F(OpenPty, ClosingWithAWriteHeldByXoffEndsThroughTheStopEvent)
{
    pty.Write(std::string(1, '\x13'));
    QTest::qWait(100);
    const std::string request(4000, 'A');
    ASSERT_TRUE(comm.SendData(request.data(), static_cast<std::uint16_t>(request.size())));
    ASSERT_TRUE(comm.SendData("queued", 6));
    EXPECT_EQ(pty.Read(1, 200ms), "");
    EXPECT_LT(TimeToClose(comm), StopBound);
    QTest::qWait(100);
    EXPECT_EQ(events.Count(COMM_REQUEST_HANGUP), 0u);
    EXPECT_FALSE(comm.SendData("x", 1));
}

TEST_F(OpenPty, ClosingWithAReadPendingEndsThroughTheStopEventAndReopeningBringsNewWorkers)
{
    EXPECT_LT(TimeToClose(comm), StopBound);
    comm.ClosePort();  // closed already: nothing

    comm.OpenPort();
    ASSERT_TRUE(CommRecorder::WaitUntil([&] { return events.Count(COMM_SEND_DATA_EMPTY) == 2; }));
    ASSERT_TRUE(comm.SendData("GETID", 5));
    EXPECT_EQ(pty.Read(5, 5s), "GETID");
    pty.Write("MSWID07");
    EXPECT_TRUE(CommRecorder::WaitUntil([&] { return events.Received() == "MSWID07"; }));
    EXPECT_EQ(events.Count(COMM_REQUEST_HANGUP), 0u);
}

TEST_F(OpenPty, TheSwitcherGoingAwayHangsUpEachWorkerOnce)
{
    pty.CloseMaster();
    ASSERT_TRUE(CommRecorder::WaitUntil([&] { return events.Count(COMM_REQUEST_HANGUP) == 1; }));
    QTest::qWait(300);
    EXPECT_EQ(events.Count(COMM_REQUEST_HANGUP), 1u);  // the receive thread's, once

    // The transmit thread learns it from its next write.
    ASSERT_TRUE(comm.SendData("00QUERY00", 9));
    ASSERT_TRUE(CommRecorder::WaitUntil([&] { return events.Count(COMM_REQUEST_HANGUP) == 2; }));
    EXPECT_TRUE(CommRecorder::WaitUntil([&] { return !comm.SendData("x", 1); }));
    QTest::qWait(300);
    EXPECT_EQ(events.Count(COMM_REQUEST_HANGUP), 2u);
    EXPECT_FALSE(comm.SendData("x", 1));
    EXPECT_LT(TimeToClose(comm), StopBound);
}

TEST_F(OpenPty, ClosingWhileBytesArriveEndsWithoutAHangup)
{
    std::atomic<bool> sending{true};
    std::thread switcher([&] {
        try {
            while (sending)
                pty.Write("V01->1,2,3,4;");
        } catch (const std::exception&) {
            // The slave is gone and the master's queue full: nothing to do.
        }
    });
    ASSERT_TRUE(CommRecorder::WaitUntil([&] { return events.Count(COMM_DATA_RECEIVED) >= 2; }));
    EXPECT_LT(TimeToClose(comm), StopBound);
    sending = false;
    switcher.join();
    QTest::qWait(100);
    EXPECT_EQ(events.Count(COMM_REQUEST_HANGUP), 0u);
}

std::chrono::microseconds ProcessCpuTime()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return std::chrono::seconds(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           std::chrono::microseconds(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

// A worker that spins would use the whole window; both sleep in their waits.
TEST_F(OpenPty, AnIdleOrHungUpPortCostsNoCpu)
{
    constexpr auto window = 600ms;
    auto before = ProcessCpuTime();
    QTest::qWait(static_cast<int>(window.count()));
    EXPECT_LT(ProcessCpuTime() - before, window / 3) << "open and idle";

    pty.CloseMaster();
    ASSERT_TRUE(CommRecorder::WaitUntil([&] { return events.Count(COMM_REQUEST_HANGUP) == 1; }));
    before = ProcessCpuTime();
    QTest::qWait(static_cast<int>(window.count()));
    EXPECT_LT(ProcessCpuTime() - before, window / 3) << "hung up";
}

TEST(CommLifetime, DestroyingAnOpenComponentClosesItAndDropsQueuedNotifications)
{
    PtyPair pty;
    auto comm = std::make_unique<TComm>(nullptr);
    CommRecorder events(*comm);  // outlives the component
    comm->SetCommName(pty.SlavePath());
    comm->OpenPort();
    pty.Write("reply nobody reads");
    ASSERT_TRUE(comm->SendData("GETID", 5));
    EXPECT_EQ(pty.Read(5, 5s), "GETID");
    // No event loop runs: the reply and the "queue empty" notices wait.
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(pty.SlaveOpen());

    comm.reset();
    EXPECT_FALSE(pty.SlaveOpen());  // its descriptor is closed, not just silent
    QTest::qWait(200);
    EXPECT_TRUE(events.Events().empty());
}

TEST(CommLifetime, NotificationsWithoutHandlersReleaseTheirBlocks)
{
    PtyPair pty;
    TComm comm(nullptr);
    comm.SetCommName(pty.SlavePath());
    comm.OpenPort();
    comm.SetReadIntervalTimeout(std::numeric_limits<std::uint32_t>::max());
    const std::size_t before = TDataBlock::LiveCount();
    for (int i = 0; i < 5; ++i) {
        pty.Write("MSWID01");
        std::this_thread::sleep_for(20ms);
    }
    // Not dispatched yet: the blocks wait with their notifications.
    const auto limit = std::chrono::steady_clock::now() + 5s;
    while (TDataBlock::LiveCount() == before && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(10ms);
    EXPECT_GT(TDataBlock::LiveCount(), before);

    // Dispatched, with no handler to see them.
    EXPECT_TRUE(QTest::qWaitFor([&] { return TDataBlock::LiveCount() == before; }, 5000));
    comm.ClosePort();
}

TEST(CommLifetime, ItsOwnerDestroysIt)
{
    PtyPair pty;
    auto owner = std::make_unique<QObject>();
    const QPointer<TComm> comm = new TComm(owner.get());
    comm->SetCommName(pty.SlavePath());
    comm->OpenPort();
    ASSERT_TRUE(pty.SlaveOpen());
    owner.reset();
    EXPECT_TRUE(comm.isNull());
    EXPECT_FALSE(pty.SlaveOpen());
}

}  // namespace
