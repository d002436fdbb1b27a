#pragma once
// The workers' one wait: poll() on the device together with the stop event,
// up to a deadline.

#include "serial/posix/PosixSerial.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <optional>

namespace PosixSerial {

// The end of a total time-out of Multiplier x Count + Constant ms from Now;
// none for 0. Beyond a day there is none either: such a wait means "without
// limit", and the far deadline would overflow the clock's nanoseconds.
inline std::optional<std::chrono::steady_clock::time_point> TotalTimeoutDeadline(
    std::chrono::steady_clock::time_point Now, std::uint32_t Multiplier, std::uint32_t Count, std::uint32_t Constant)
{
    constexpr std::uint64_t aDay = 24ULL * 3600 * 1000;
    const std::uint64_t total = std::uint64_t{Multiplier} * Count + Constant;  // at most 2^64 - 2^32
    if (total == 0 || total > aDay)
        return std::nullopt;
    return Now + std::chrono::milliseconds(total);
}

// -1 (no limit) without a deadline; 0 once it has passed.
inline int PollTimeout(std::optional<std::chrono::steady_clock::time_point> Deadline)
{
    if (!Deadline)
        return -1;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*Deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(left.count(), 0, 24 * 3600 * 1000));
}

struct StopPoll {
    enum Outcome : std::uint8_t { Stop, Failed, Device } Result;
    short DeviceEvents;  // revents of the device for Device (0 at the deadline)
};

// Waits for DeviceEvents on DeviceFd (0 watches only errors and hang-ups),
// for the stop event or for the deadline. The stop event wins over the device.
inline StopPoll PollWithStop(const EventFd& StopEvent, int DeviceFd, short DeviceEvents,
                             std::optional<std::chrono::steady_clock::time_point> Deadline)
{
    for (;;) {
        pollfd entries[2] = {{StopEvent.Descriptor(), POLLIN, 0}, {DeviceFd, DeviceEvents, 0}};
        if (::poll(entries, 2, PollTimeout(Deadline)) < 0) {
            if (errno == EINTR)
                continue;
            return {StopPoll::Failed, 0};
        }
        if (entries[0].revents != 0)
            return {StopPoll::Stop, 0};
        return {StopPoll::Device, entries[1].revents};
    }
}

}  // namespace PosixSerial
