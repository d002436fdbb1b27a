// 5. How long closing takes: idle, during a reply's quiet interval, with a
// write held by XOFF, and after the line hung up.

#include "MainThreadWait.h"
#include "Measures.h"

#include "sim/PtyPair.h"

#include <QCoreApplication>

#include <thread>

namespace bench {
namespace {

using std::chrono::milliseconds;

enum class Before { Idle, QuietInterval, HeldWrite, HangUp };

struct StopCase {
    Before state;
    const char* measure;
};

constexpr StopCase stopCases[] = {
    {Before::Idle, "5 stop: idle"},
    {Before::QuietInterval, "5 stop: in a reply's quiet interval"},
    {Before::HeldWrite, "5 stop: write held by XOFF"},
    {Before::HangUp, "5 stop: after hang-up"},
};

// Brings an open port into the state; false when it did not get there.
bool Prepare(Before state, sim::PtyPair& pty, BenchPort& port, Flag& hungUp, milliseconds hangUpWait)
{
    switch (state) {
    case Before::Idle:
        // Past the workers' start.
        IdleEventsFor(milliseconds(10));
        return true;
    case Before::QuietInterval:
        sim::WriteAll(pty.MasterFd(), "M", 1);
        std::this_thread::sleep_for(milliseconds(5));
        return true;
    case Before::HeldWrite: {
        sim::WriteAll(pty.MasterFd(), "\x13", 1);
        std::this_thread::sleep_for(milliseconds(2));
        // More than the line's buffers take, so the writer is held.
        const std::string bytes(64 << 10, 'w');
        port.Send(bytes.data(), bytes.size());
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(milliseconds(5));
        return true;
    }
    case Before::HangUp:
        pty.CloseMaster();
        return WaitFor(hungUp, hangUpWait);
    }
    return false;
}

}  // namespace

std::vector<Row> StopTimes(const Side& side)
{
    std::vector<Row> rows;
    for (const StopCase& c : stopCases) {
        std::vector<double> samples;
        std::string note;
        // A side that does not report hang-ups is not waited for again.
        milliseconds hangUpWait{1000};
        for (std::size_t i = 0; i < samplesPerMeasure; ++i) {
            sim::PtyPair pty(sim::PtyPair::Slave::Release);
            auto port = side.make();
            Flag hungUp;
            port->onHangup = [&hungUp] { hungUp.Raise(); };
            port->Open(pty.SlavePath());
            if (!Prepare(c.state, pty, *port, hungUp, hangUpWait)) {
                note = "hang-up not reported; closed 20 ms after it";
                hangUpWait = milliseconds(20);
            }
            const auto start = Clock::now();
            port->Close();
            samples.push_back(Micros(Clock::now() - start));
        }
        rows.push_back({c.measure, side.name, "us", Summarise(samples), note});
    }
    return rows;
}

}  // namespace bench
