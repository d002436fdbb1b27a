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

void LineEventLedger::CountersSampled(const LineCounters& Now)
{
    if (!counters)
        return;
    const LineCounters& last = *counters;
    if (Now.Frame != last.Frame)
        errors |= CE_FRAME;
    if (Now.Parity != last.Parity)
        errors |= CE_RXPARITY;
    if (Now.Overrun != last.Overrun)
        errors |= CE_OVERRUN;
    if (Now.BufOverrun != last.BufOverrun)
        errors |= CE_RXOVER;
    if (Now.Brk != last.Brk)
        errors |= CE_BREAK;
    if (Now.Dcd != last.Dcd)
        modem |= EV_RLSD;
    if (Now.Rng != last.Rng)
        modem |= EV_RING;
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
