// The receive thread's rules for line events, failures and ordering, on a
// scripted device.

#include "FakePort.h"
#include "NotificationLog.h"

#include "serial/CommNotifications.h"
#include "serial/TReadThread.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace std::chrono_literals;
using Notes = std::vector<LoggedNotification>;

// One scripted run of the receive thread: how the fake port behaves, and the exact notices
// expected from it.
struct ReadRuleCase {
    const char* Name;
    std::function<void(FakePort&)> Script;
    Notes Expected;
    bool EndsByItself;  // without the stop event
};

// The hang-up notice carries no value and no data.
const LoggedNotification Hangup{COMM_REQUEST_HANGUP, 0, ""};

TEST(ReadThreadRules, LineEventsFailuresAndOrder)
{
    const ReadRuleCase cases[] = {
        {"error is reported before the modem change",
         [](FakePort& port) {
             port.ReceiveWaits = {TReceiveWait::LineEvent};
             // The error notice must come before the modem change, even though both arrive in one
             // event mask. Going by these cases, carrier alone reports 8 and ring alone reports 4,
             // so together they give 8 + 4 = 12.
             port.PendingLineEvents = {EV_ERR | EV_RLSD};
             port.Errors = CE_FRAME | CE_OVERRUN;
         },
         {{COMM_RECEIVE_ERROR, CE_FRAME | CE_OVERRUN, ""}, {COMM_MODEM_STATE_CHANGE, 8, ""}},
         false},
        {"carrier and ring together give 12",
         [](FakePort& port) {
             port.ReceiveWaits = {TReceiveWait::LineEvent};
             port.PendingLineEvents = {EV_RLSD | EV_RING};
         },
         {{COMM_MODEM_STATE_CHANGE, 12, ""}},
         false},
        {"a wait that completes at once is evaluated",
         [](FakePort& port) { port.ImmediateLineEvents = {EV_RING, EV_RLSD}; },
         {{COMM_MODEM_STATE_CHANGE, 4, ""}, {COMM_MODEM_STATE_CHANGE, 8, ""}},
         false},
        {"a line error goes before data that finished with it",
         [](FakePort& port) {
             // Two waits in order: first the line event with its error, then the read that
             // finished with "abc". The error notice must still come first.
             port.ReceiveWaits = {TReceiveWait::LineEvent, TReceiveWait::ReadFinished};
             port.PendingLineEvents = {EV_ERR};
             port.Errors = CE_BREAK;
             port.Reads = {"abc"};
         },
         {{COMM_RECEIVE_ERROR, CE_BREAK, ""}, {COMM_DATA_RECEIVED, 0, "abc"}},
         false},
        {"an empty event mask hangs up",
         [](FakePort& port) {
             port.ReceiveWaits = {TReceiveWait::LineEvent};
             // A line event whose mask is 0 is taken as a lost device, and the thread ends by
             // itself after the hang-up.
             port.PendingLineEvents = {0};
         },
         {Hangup},
         true},
        {"a read on an invalid handle ends quietly",
         [](FakePort& port) { port.ReadStartStatus = TIoStatus::InvalidHandle; }, {}, true},
        {"a failed read hangs up",
         [](FakePort& port) { port.ReadStartStatus = TIoStatus::Failed; }, {Hangup}, true},
        {"clearing errors on an invalid handle ends quietly",
         [](FakePort& port) {
             port.ReceiveWaits = {TReceiveWait::LineEvent};
             port.PendingLineEvents = {EV_ERR | EV_RING};
             // Errors are cleared before the ring is reported: when clearing finds an invalid
             // handle, the thread ends with no notices at all, not even the ring change.
             port.ClearErrorsStatus = TIoStatus::InvalidHandle;
         },
         {},
         true},
        {"a failed main wait hangs up",
         [](FakePort& port) { port.ReceiveWaits = {TReceiveWait::Failed}; }, {Hangup}, true},
    };

    // Each case gets its own port, stop event and log, so no state carries over from one case to
    // the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        FakePort port;
        PosixSerial::EventFd stop;
        NotificationLog log;
        // The script runs before the thread starts, so the fake port is fully set up before its
        // first call.
        c.Script(port);
        {
            // The checks after the block run only once the thread pointer has been released at the
            // closing brace.
            TThreadPtr<TReadThread> reader(new TReadThread);
            reader->PortHandle = &port;
            reader->StopEvent = &stop;
            reader->NotifyWindow = log.Window();
            reader->Resume();
            // A case that ends by itself must finish within 5 s. Any other case must still be
            // running after its notices and ends only through the stop event.
            if (c.EndsByItself) {
                EXPECT_TRUE(reader->WaitFor(5s));
            } else {
                EXPECT_TRUE(log.WaitForCount(c.Expected.size()));
                EXPECT_FALSE(reader->WaitFor(0ms));
                stop.Set();
            }
        }
        // The whole list is compared, so an extra notice or a change of order fails the case.
        EXPECT_EQ(log.Seen(), c.Expected);
        // Input is purged exactly once, whether the thread ended by itself or was stopped.
        EXPECT_EQ(port.InputPurges, 1);
    }
}

TEST(ReadThreadRules, NeverStartedThreadEndsWithoutItsBody)
{
    FakePort port;
    // If the body ran, this failing read would log a hang-up. The empty log and the lack of a
    // purge show that it never ran, since Resume is never called.
    port.ReadStartStatus = TIoStatus::Failed;
    NotificationLog log;
    {
        TThreadPtr<TReadThread> reader(new TReadThread);
        reader->PortHandle = &port;
        reader->NotifyWindow = log.Window();
        // Its owner does not sit out the 10 s stop wait for it.
        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(reader->WaitFor(10s));
        EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    }
    EXPECT_TRUE(log.Seen().empty());
    EXPECT_EQ(port.InputPurges, 0);
}

}  // namespace
