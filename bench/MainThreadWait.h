#pragma once
// A flag another thread raises, and the main thread's wait for it that keeps
// Qt's event loop running (TComm's and QSerialPort's events come from it).

#include <atomic>
#include <chrono>

namespace bench {

using Clock = std::chrono::steady_clock;

class Flag {
public:
    // Any thread; wakes the main thread's event loop.
    void Raise();
    bool IsRaised() const { return raised_.load(std::memory_order_acquire); }
    void Lower() { raised_.store(false, std::memory_order_release); }

private:
    std::atomic<bool> raised_{false};
};

// Runs the event loop until the flag is raised; false after the time-out.
bool WaitFor(const Flag& flag, std::chrono::milliseconds timeout = std::chrono::milliseconds(10000));
// Runs the event loop for the given time.
void RunEventsFor(std::chrono::milliseconds time);

}  // namespace bench
