// 1. From handing one byte to the side to that byte readable at the master.

#include "MainThreadWait.h"
#include "Measures.h"

#include "sim/PtyPair.h"

#include <poll.h>
#include <unistd.h>

#include <thread>

namespace bench {

std::vector<Row> SendLatency(const Side& side)
{
    const std::string measure = "1 send: SendData to readable";
    sim::PtyPair pty(sim::PtyPair::Slave::Release);
    auto port = side.make();
    port->Open(pty.SlavePath());

    Flag arrived;
    Stamp arrivedAt;
    // The 20 ms poll timeout lets the thread see the stop request at least that often. Each read
    // that returns bytes stamps an arrival.
    std::jthread peer([&](std::stop_token stop) {
        pollfd master{pty.MasterFd(), POLLIN, 0};
        char buffer[256];
        while (!stop.stop_requested()) {
            if (::poll(&master, 1, 20) <= 0 || !(master.revents & POLLIN))
                continue;
            // The time is taken before the read, so the read's own cost is not counted.
            const auto at = Clock::now();
            if (::read(pty.MasterFd(), buffer, sizeof buffer) > 0) {
                arrivedAt.Set(at);
                arrived.Raise();
            }
        }
    });
    IdleEventsFor(std::chrono::milliseconds(50));

    std::vector<double> samples;
    // The first 20 round trips are sent and awaited but not kept, so samplesPerMeasure samples
    // remain.
    constexpr std::size_t warmUp = 20;
    for (std::size_t i = 0; i < samplesPerMeasure + warmUp; ++i) {
        // The flag is lowered before the send, so a raise left over from the previous byte cannot
        // satisfy this wait.
        arrived.Lower();
        const auto sent = Clock::now();
        port->Send("X", 1);
        if (!WaitFor(arrived))
            return {{measure, side.name, "us", std::nullopt, "no byte arrived"}};
        if (i >= warmUp)
            samples.push_back(Micros(arrivedAt.Get() - sent));
    }
    peer.request_stop();
    peer.join();
    port->Close();
    return {{measure, side.name, "us", Summarise(samples), ""}};
}

}  // namespace bench
