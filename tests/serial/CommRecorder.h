#pragma once
// Assigns all five events of a TComm and writes down what they deliver, in
// firing order.

#include "NotificationLog.h"

#include "serial/TComm.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

class CommRecorder {
public:
    explicit CommRecorder(TComm& Comm);

    const std::vector<LoggedNotification>& Events() const { return events; }
    std::size_t Count(std::uint32_t Message) const;
    std::string Received() const;
    std::vector<std::size_t> ChunkSizes() const;
    // Every data block ended with one zero byte after its counted bytes.
    bool BlocksZeroTerminated() const { return zeroTerminated; }

    // Runs the event loop until Done answers true or Limit passes.
    static bool WaitUntil(const std::function<bool()>& Done, std::chrono::milliseconds Limit = std::chrono::seconds(5));

private:
    std::vector<LoggedNotification> events;
    bool zeroTerminated = true;
};
