// Descriptors, events and the wait on two events.

#include "serial/posix/PosixSerial.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

namespace PosixSerial {

UniqueFd& UniqueFd::operator=(UniqueFd&& Other) noexcept
{
    if (this != &Other) {
        // A self-move leaves the descriptor untouched; otherwise the old one is closed before the
        // other's is taken.
        if (fd >= 0)
            ::close(fd);
        fd = Other.Release();
    }
    return *this;
}

UniqueFd::~UniqueFd()
{
    if (fd >= 0)
        ::close(fd);
}

int UniqueFd::Release()
{
    int released = fd;
    fd = -1;
    return released;
}

// Starts at zero, unset. Non-blocking, so Reset on an unset event returns at once instead of
// sleeping.
EventFd::EventFd() : fd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    if (!fd.Valid())
        throw std::system_error(errno, std::generic_category(), "eventfd");
}

void EventFd::Set() const
{
    const std::uint64_t one = 1;
    // Only fails when the counter would overflow, i.e. it is set already.
    [[maybe_unused]] ssize_t written = ::write(fd.Get(), &one, sizeof one);
}

void EventFd::Reset() const
{
    // A read answers the whole counter and zeroes it, so any number of Sets is cleared by one
    // Reset.
    std::uint64_t value = 0;
    [[maybe_unused]] ssize_t got = ::read(fd.Get(), &value, sizeof value);
}

bool EventFd::IsSet() const
{
    pollfd entry{fd.Get(), POLLIN, 0};
    // Zero time-out: this only checks readability and consumes nothing.
    return ::poll(&entry, 1, 0) == 1;
}

WakeReason WaitForEither(const EventFd& First, const EventFd& Second)
{
    pollfd entries[2] = {{First.Descriptor(), POLLIN, 0}, {Second.Descriptor(), POLLIN, 0}};
    for (;;) {
        // A time-out of -1 waits without limit; a signal interruption restarts the wait.
        int ready = ::poll(entries, 2, -1);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return WakeReason::Failed;
        // First is tested before Second, so when both are set First wins.
        if (entries[0].revents & POLLIN)
            return WakeReason::First;
        if (entries[1].revents & POLLIN)
            return WakeReason::Second;
        return WakeReason::Failed;  // POLLERR/POLLNVAL on an eventfd
    }
}

}  // namespace PosixSerial
