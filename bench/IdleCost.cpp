// 4. CPU time of this process while it holds an open, idle port for 10 s.

#include "MainThreadWait.h"
#include "Measures.h"

#include "sim/PtyPair.h"

#include <cstdio>

namespace bench {

namespace {

double CpuOverTenSeconds()
{
    const Nanos before = ProcessCpu();
    IdleEventsFor(std::chrono::seconds(10));
    return Micros(ProcessCpu() - before);
}

}  // namespace

std::vector<Row> IdleCost(const Side& side)
{
    // The process's own background (the event loop, the platform) measured
    // just before, with nothing open.
    const double baseline = CpuOverTenSeconds();
    sim::PtyPair pty(sim::PtyPair::Slave::Release);
    auto port = side.make();
    port->Open(pty.SlavePath());
    IdleEventsFor(std::chrono::seconds(1));
    const double spent = CpuOverTenSeconds();
    port->Close();
    char note[64];
    std::snprintf(note, sizeof note, "one 10 s run; nothing open: %.1f us", baseline);
    Row row{"4 idle: CPU over 10 s open", side.name, "us", Summary{1, spent, spent, spent}, note};
    row.baseline = baseline;
    return {row};
}

}  // namespace bench
