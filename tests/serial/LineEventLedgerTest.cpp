#include "serial/CommNotifications.h"
#include "serial/posix/PosixSerial.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using PosixSerial::LineCounters;
using PosixSerial::LineEventLedger;

LineCounters WithFrame(int Frame)
{
    LineCounters counters;
    counters.Frame = Frame;
    return counters;
}

struct LedgerCase {
    const char* Name;
    std::optional<LineCounters> AtStart;
    std::function<void(LineEventLedger&)> Seen;  // between two waits
    std::uint32_t Errors;                        // reported by the first wait
    std::function<void(LineEventLedger&)> SeenLater;
    std::uint32_t LaterErrors;  // reported by the next wait
};

// One framing error on a driver with counters, seen by the periodic sample
// and by the mark of its byte (which with ParityCheck says parity): one
// CE_FRAME, whichever comes first.
TEST(LineEventLedger, EachErrorIsReportedOnceAsTheCountersSay)
{
    const LedgerCase cases[] = {
        {"the sample first, the marked byte read later", WithFrame(0),
         [](LineEventLedger& ledger) { ledger.CountersSampled(WithFrame(1)); }, CE_FRAME,
         [](LineEventLedger& ledger) {
             ledger.CountersSampled(WithFrame(1));  // sampled again after the chunk
             ledger.MarksDecoded(CE_RXPARITY);
         },
         0},
        {"the marked byte and the sample together", WithFrame(0),
         [](LineEventLedger& ledger) {
             ledger.CountersSampled(WithFrame(1));
             ledger.MarksDecoded(CE_RXPARITY);
         },
         CE_FRAME, [](LineEventLedger&) {}, 0},
        {"the mark before its count", WithFrame(0),
         [](LineEventLedger& ledger) {
             ledger.MarksDecoded(CE_RXPARITY);
             ledger.CountersSampled(WithFrame(1));
         },
         CE_FRAME, [](LineEventLedger& ledger) { ledger.CountersSampled(WithFrame(1)); }, 0},
        {"without counters the marks are the errors", std::nullopt,
         [](LineEventLedger& ledger) { ledger.MarksDecoded(CE_BREAK); }, CE_BREAK,
         [](LineEventLedger& ledger) { ledger.MarksDecoded(CE_RXPARITY); }, CE_RXPARITY},
    };
    for (const auto& c : cases) {
        LineEventLedger ledger;
        ledger.Start(c.AtStart);
        c.Seen(ledger);
        EXPECT_EQ(ledger.Pending(WatchedLineEvents), c.Errors ? EV_ERR : 0u) << c.Name;
        EXPECT_EQ(ledger.TakeErrors(), c.Errors) << c.Name;
        c.SeenLater(ledger);
        EXPECT_EQ(ledger.Pending(WatchedLineEvents), c.LaterErrors ? EV_ERR : 0u) << c.Name;
        EXPECT_EQ(ledger.TakeErrors(), c.LaterErrors) << c.Name;
    }
}

TEST(LineEventLedger, CountersBecomeTheirFlagsAndModemChangesAreReportedOnce)
{
    LineEventLedger ledger;
    ledger.Start(LineCounters{});
    LineCounters moved{1, 1, 1, 1, 1, 1, 1};  // Rng, Dcd, Frame, Overrun, Parity, Brk, BufOverrun
    ledger.CountersSampled(moved);
    EXPECT_EQ(ledger.Pending(WatchedLineEvents), EV_ERR | EV_RLSD | EV_RING);
    EXPECT_EQ(ledger.Pending(EV_RLSD), EV_RLSD);  // only what is watched
    ledger.ModemReported();
    EXPECT_EQ(ledger.Pending(WatchedLineEvents), EV_ERR);  // errors wait to be taken
    EXPECT_EQ(ledger.TakeErrors(), CE_FRAME | CE_RXPARITY | CE_OVERRUN | CE_RXOVER | CE_BREAK);
    ledger.CountersSampled(moved);
    EXPECT_EQ(ledger.Pending(WatchedLineEvents), 0u);
}

}  // namespace
