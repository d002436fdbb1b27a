/*
 * Creates a pseudo-terminal master with posix_openpt, unlocks it and keeps the slave's path, so a
 * component can open the slave by name while the test drives the master. Settings and the baud
 * rate are read and set through the master's descriptor. Write keeps going until every byte is
 * taken, and Read polls until it has the count or the deadline passes. CloseMaster leaves the
 * descriptor at -1, so it can run from a failed constructor, from a test and again from the
 * destructor.
 */
#include "PtyPair.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

PtyPair::PtyPair() : master(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC))
{
    // The destructor does not run when a constructor throws, so the master is closed here by hand.
    // If posix_openpt failed, master is already negative and CloseMaster only resets it.
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
        CloseMaster();
        throw std::runtime_error("no pseudo-terminal");
    }
    char name[128] = {};
    if (::ptsname_r(master, name, sizeof name) != 0) {
        CloseMaster();
        throw std::runtime_error("no pseudo-terminal name");
    }
    slavePath = name;
}

PtyPair::~PtyPair()
{
    CloseMaster();
}

// On Linux the master's termios requests act on the slave.
termios PtyPair::SlaveSettings() const
{
    // Zeroed first and the tcgetattr result is not checked, so if the call fails the caller gets
    // an all-zero termios.
    termios tio{};
    ::tcgetattr(master, &tio);
    return tio;
}

void PtyPair::SetSlaveSettings(const termios& Settings) const
{
    ::tcsetattr(master, TCSANOW, &Settings);
}

void PtyPair::Write(const std::string& Bytes) const
{
    std::size_t done = 0;
    while (done < Bytes.size()) {
        const ssize_t put = ::write(master, Bytes.data() + done, Bytes.size() - done);
        // An interrupted write is retried. Any other failure, or a write that takes nothing,
        // throws, so the loop cannot spin without progress. For example, if 3 of 10 bytes go out,
        // the next call starts at offset 3 with 7 bytes.
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            throw std::runtime_error("pty master write failed");
        done += static_cast<std::size_t>(put);
    }
}

std::string PtyPair::Read(std::size_t Count, std::chrono::milliseconds Limit) const
{
    const auto deadline = std::chrono::steady_clock::now() + Limit;
    std::string got;
    while (got.size() < Count) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // The time left is worked out again on each pass. A poll that times out or fails goes back
        // to this check, which ends the loop once the deadline has passed.
        if (left.count() <= 0)
            break;
        pollfd entry{master, POLLIN, 0};
        if (::poll(&entry, 1, static_cast<int>(left.count())) <= 0)
            continue;
        char buffer[4096];
        // Asks only for the bytes still wanted, so the result never exceeds Count. For example,
        // with Count 10 and 6 already read, at most 4 more are asked for.
        const ssize_t n = ::read(master, buffer, std::min(sizeof buffer, Count - got.size()));
        if (n <= 0)
            break;  // EIO: the slave is closed
        got.append(buffer, static_cast<std::size_t>(n));
    }
    return got;
}

bool PtyPair::SlaveOpen() const
{
    pollfd entry{master, 0, 0};
    // With no events requested, poll can only report conditions such as POLLHUP. A result of 0, or
    // any report without POLLHUP, counts as open.
    return ::poll(&entry, 1, 0) == 0 || (entry.revents & POLLHUP) == 0;
}

void PtyPair::CloseMaster()
{
    if (master >= 0)
        ::close(master);
    master = -1;
}

// Defined in PtyBaudRate.cpp, which includes the kernel's termbits instead of <termios.h>. It
// returns 0 when the TCGETS2 ioctl fails.
std::uint32_t OutputBaudRateOf(int Fd);

std::uint32_t PtyPair::SlaveBaudRate() const
{
    return OutputBaudRateOf(master);
}
