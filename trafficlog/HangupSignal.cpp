#include "HangupSignal.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

namespace {

// The handler's only view of the pipe; a lock-free atomic is safe to read there.
std::atomic<int> hangupPipe{-1};
static_assert(std::atomic<int>::is_always_lock_free);

void OnHangup(int)
{
    const int savedErrno = errno;
    const char byte = 'h';
    // A full pipe already says "reopen": the byte may be dropped.
    [[maybe_unused]] const ssize_t written = ::write(hangupPipe.load(), &byte, 1);
    errno = savedErrno;
}

}  // namespace

HangupSignal::HangupSignal()
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) throw std::system_error(errno, std::generic_category(), "pipe2");
    readEnd = sim::UniqueFd(ends[0]);
    writeEnd = sim::UniqueFd(ends[1]);
    hangupPipe.store(writeEnd.Get());
    struct sigaction action {};
    action.sa_handler = OnHangup;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGHUP, &action, &earlier);
}

HangupSignal::~HangupSignal()
{
    ::sigaction(SIGHUP, &earlier, nullptr);
    hangupPipe.store(-1);
}

bool HangupSignal::Consume() const
{
    bool arrived = false;
    char bytes[64];
    while (::read(readEnd.Get(), bytes, sizeof bytes) > 0) arrived = true;
    return arrived;
}
