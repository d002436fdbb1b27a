#pragma once
// Test fixtures: velmora-sim as a child process, and the panel's end of its
// line opened raw, as a plain reader and writer.

#include "sim/UniqueFd.h"

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace simtest {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

class SimProcess {
public:
    // Starts velmora-sim with the arguments and reads its terminal's path.
    explicit SimProcess(const std::vector<std::string>& args);
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    const std::string& TerminalPath() const { return terminal_; }
    // The next line of its output, or "" when none comes in time.
    std::string ReadLine(milliseconds within = milliseconds(2000));
    // Sends SIGTERM and returns the exit status.
    int Stop();

private:
    pid_t pid_ = -1;
    sim::UniqueFd output_;
    std::string buffered_;
    std::string terminal_;
};

// One burst of bytes as the panel would see it: bytes with no gap over
// 50 ms between them.
struct Burst {
    Clock::time_point at;
    std::string bytes;
};

class PanelEnd {
public:
    explicit PanelEnd(const std::string& path);
    void Send(const std::string& bytes) const;
    // Everything that arrives within the time, cut into bursts.
    std::vector<Burst> Collect(milliseconds during) const;
    // The bytes that arrive until the line has been quiet for 150 ms.
    std::string Reply() const;

private:
    sim::UniqueFd fd_;
};

}  // namespace simtest
