#pragma once
// Turns a deadline into poll()'s time-out argument.

#include <algorithm>
#include <chrono>
#include <optional>

namespace PosixSerial {

// -1 (no limit) without a deadline; 0 once it has passed.
inline int PollTimeout(std::optional<std::chrono::steady_clock::time_point> Deadline)
{
    if (!Deadline)
        return -1;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*Deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(left.count(), 0, 24 * 3600 * 1000));
}

}  // namespace PosixSerial
