#pragma once
// A flag and a time stamp another thread sets, and the main thread's waits,
// which keep Qt's event loop running (TComm's and QSerialPort's events come
// from it).

#include <atomic>
#include <chrono>

class QWidget;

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

// A moment taken on one thread and read on another.
class Stamp {
public:
    void Set(Clock::time_point at) { at_.store(at.time_since_epoch().count(), std::memory_order_release); }
    void Take() { Set(Clock::now()); }
    Clock::time_point Get() const { return Clock::time_point(Clock::duration(at_.load(std::memory_order_acquire))); }

private:
    std::atomic<Clock::rep> at_{0};
};

// Runs the event loop until the flag is raised; false after the time-out.
bool WaitFor(const Flag& flag, std::chrono::milliseconds timeout = std::chrono::milliseconds(10000));
// Shows the window and runs the event loop until it is on the screen.
void WaitShown(QWidget& window);

// Runs the event loop for the time, with no timer of its own ticking.
void IdleEventsFor(std::chrono::milliseconds time);

}  // namespace bench
