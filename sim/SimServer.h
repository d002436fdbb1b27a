#pragma once
// Serves the panel on the pty master: reads commands, answers them and plays
// the line faults chosen for commissioning, all on one thread.

#include "CommandSplitter.h"
#include "IdStore.h"
#include "SimLog.h"
#include "Switcher.h"

#include <signal.h>

#include <atomic>
#include <chrono>
#include <map>
#include <string>

namespace sim {

struct LineFaults {
    std::chrono::milliseconds replyDelay{0};
    bool split = false;  // reply in two parts, a pause longer than the panel's 100 ms between
    bool noise = false;  // line noise around and after replies that the panel must ignore
    std::chrono::milliseconds xoff{0};  // hold the panel's output after each command
};

class SimServer {
public:
    using Clock = std::chrono::steady_clock;

    SimServer(int masterFd, Switcher& switcher, CommandSplitter& splitter, const LineFaults& faults,
              const IdStore* idStore, const SimLog& log);

    // Serves until stop is set. The stop signals must be blocked by the
    // caller; they are let through only while waiting, so none is missed.
    void Serve(const std::atomic<bool>& stop, const sigset_t& waitMask);

private:
    void Take(bool lineQuiet);
    void Answer(const Command& command);
    void Schedule(Clock::time_point when, std::string bytes);
    void MoveDueToLine(Clock::time_point now);
    void WriteSome();
    int WaitMillis(Clock::time_point now) const;

    int master_;
    Switcher& switcher_;
    CommandSplitter& splitter_;
    LineFaults faults_;
    const IdStore* idStore_;
    const SimLog& log_;
    std::multimap<Clock::time_point, std::string> scheduled_;
    std::string unsent_;  // due bytes the line has not taken yet
    Clock::time_point lastByte_{};
};

}  // namespace sim
