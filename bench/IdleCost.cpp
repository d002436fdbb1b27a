// 4. CPU time of this process while it holds an open, idle port for 10 s.

#include "Measures.h"

#include "sim/PtyPair.h"

namespace bench {

std::vector<Row> IdleCost(const Side& side)
{
    sim::PtyPair pty(sim::PtyPair::Slave::Release);
    auto port = side.make();
    port->Open(pty.SlavePath());
    // Lets whatever the earlier figures left behind settle first.
    IdleEventsFor(std::chrono::seconds(1));
    const Nanos before = ProcessCpu();
    IdleEventsFor(std::chrono::seconds(10));
    const double spent = Micros(ProcessCpu() - before);
    port->Close();
    return {{"4 idle: CPU over 10 s open", side.name, "us", Summary{1, spent, spent, spent},
             "one 10 s run"}};
}

}  // namespace bench
