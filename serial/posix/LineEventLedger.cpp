// Line errors and modem changes between two line-event waits, each reported
// once.

#include "serial/CommNotifications.h"
#include "serial/posix/PosixSerial.h"

namespace PosixSerial {

void LineEventLedger::Start(std::optional<LineCounters> Counters)
{
    counters = Counters;
    errors = 0;
    modem = 0;
}

namespace {

// Each counter and the flag it raises when it moves.
struct CounterFlag {
    int LineCounters::*Counter;
    std::uint32_t Flag;
};
constexpr CounterFlag ErrorCounters[] = {{&LineCounters::Frame, CE_FRAME},     {&LineCounters::Parity, CE_RXPARITY},
                                         {&LineCounters::Overrun, CE_OVERRUN}, {&LineCounters::BufOverrun, CE_RXOVER},
                                         {&LineCounters::Brk, CE_BREAK}};
constexpr CounterFlag ModemCounters[] = {{&LineCounters::Dcd, EV_RLSD}, {&LineCounters::Rng, EV_RING}};

template <std::size_t N>
std::uint32_t Moved(const CounterFlag (&Table)[N], const LineCounters& Before, const LineCounters& Now)
{
    std::uint32_t flags = 0;
    for (const CounterFlag& entry : Table)
        if (Now.*entry.Counter != Before.*entry.Counter)
            flags |= entry.Flag;
    return flags;
}

}  // namespace

void LineEventLedger::CountersSampled(const LineCounters& Now)
{
    if (!counters)
        return;
    errors |= Moved(ErrorCounters, *counters, Now);
    modem |= Moved(ModemCounters, *counters, Now);
    counters = Now;
}

void LineEventLedger::MarksDecoded(std::uint32_t MarkedErrors)
{
    // The counters have seen every marked error already, and tell framing
    // from parity where a mark cannot; a mark counts only without them.
    if (!counters)
        errors |= MarkedErrors;
}

std::uint32_t LineEventLedger::Pending(std::uint32_t Mask) const
{
    std::uint32_t events = modem;
    if (errors != 0)
        events |= EV_ERR;
    return events & Mask;
}

void LineEventLedger::ModemReported()
{
    modem = 0;
}

std::uint32_t LineEventLedger::TakeErrors()
{
    const std::uint32_t taken = errors;
    errors = 0;
    return taken;
}

}  // namespace PosixSerial
