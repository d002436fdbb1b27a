// 6. The master closed while bytes stream in: time until the side reports
// the hang-up, and CPU over the second after it while the port stays open.

#include "MainThreadWait.h"
#include "Measures.h"

#include "sim/PtyPair.h"

#include <thread>

namespace bench {

std::vector<Row> Hangup(const Side& side)
{
    // Only the first five samples, and only when their hang-up was reported, also take the
    // one-second CPU reading; each of those costs a second of idle time.
    constexpr std::size_t cpuRuns = 5;
    std::vector<double> delays;
    std::vector<double> cpu;
    std::size_t missed = 0;
    for (std::size_t i = 0; i < samplesPerMeasure; ++i) {
        sim::PtyPair pty(sim::PtyPair::Slave::Release);
        auto port = side.make();
        Flag hungUp;
        Stamp hungUpAt;
        port->onHangup = [&] {
            hungUpAt.Take();
            hungUp.Raise();
        };
        port->Open(pty.SlavePath());

        Stamp closedAt;
        // The peer streams five 64-byte bursts 500 us apart, then stamps the moment and closes the
        // master, so the hang-up lands while data is arriving.
        std::jthread peer([&] {
            const std::string burst(64, 's');
            for (int n = 0; n < 5; ++n) {
                sim::WriteAll(pty.MasterFd(), burst.data(), burst.size());
                std::this_thread::sleep_for(std::chrono::microseconds(500));
            }
            closedAt.Take();
            pty.CloseMaster();
        });
        // The event loop keeps running during the wait, because TComm and QSerialPort report from
        // it.
        const bool reported = WaitFor(hungUp, std::chrono::milliseconds(2000));
        peer.join();
        if (!reported) {
            ++missed;
            // A side that has never reported is given up after three misses; otherwise 1000
            // samples would cost about 2000 s of time-outs.
            if (delays.empty() && missed >= 3) {
                port->Close();
                break;
            }
        } else {
            // The delay runs from just before the master closed to the moment onHangup ran.
            delays.push_back(Micros(hungUpAt.Get() - closedAt.Get()));
            if (i < cpuRuns) {
                const Nanos before = ProcessCpu();
                IdleEventsFor(std::chrono::seconds(1));
                cpu.push_back(Micros(ProcessCpu() - before));
            }
        }
        port->Close();
    }
    const std::string note = missed ? std::to_string(missed) + " hang-ups not reported in 2 s" : "";
    if (delays.empty())
        return {{"6 hang-up: to the report", side.name, "us", std::nullopt, "never reported"}};
    return {{"6 hang-up: to the report", side.name, "us", Summarise(delays), note},
            {"6 hang-up: CPU in the next second", side.name, "us", Summarise(cpu),
             std::to_string(cpu.size()) + " runs of 1 s"}};
}

}  // namespace bench
