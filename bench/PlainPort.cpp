// The limit: the same pty end with plain calls. A reader thread waits in
// poll and reads; writes go straight from the caller and never block it.

#include "BenchPort.h"

#include "sim/UniqueFd.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <stdexcept>
#include <thread>

namespace bench {
namespace {

// Owns the pty descriptor, an eventfd used only to stop the reader, and the reader thread. Open
// starts the thread; Close signals the eventfd and joins it before either descriptor is released.
class PlainPort : public BenchPort {
public:
    ~PlainPort() override { Close(); }

    void Open(const std::string& path) override
    {
        // With O_NONBLOCK, Send never blocks the caller, and an empty read gives EAGAIN instead of
        // waiting.
        fd_ = sim::UniqueFd(::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
        stop_ = sim::UniqueFd(::eventfd(0, EFD_CLOEXEC));
        if (!fd_ || !stop_)
            throw std::runtime_error("cannot open " + path);
        // The component's line: raw, 9600 8N1, XON/XOFF both ways.
        termios line{};
        ::tcgetattr(fd_.Get(), &line);
        ::cfmakeraw(&line);
        line.c_iflag |= IXON | IXOFF;
        ::cfsetspeed(&line, B9600);
        ::tcsetattr(fd_.Get(), TCSANOW, &line);
        reader_ = std::thread([this] { Read(); });
    }

    void Close() override
    {
        // Close before Open, or a second time (the destructor after Close), returns here because
        // no thread is joinable.
        if (!reader_.joinable())
            return;
        const std::uint64_t one = 1;
        (void)!::write(stop_.Get(), &one, sizeof one);
        reader_.join();
        // The descriptors are reset only after the join, so the reader never polls a closed one.
        fd_.Reset();
        stop_.Reset();
    }

    void Send(const char* bytes, std::size_t count) override { (void)!::write(fd_.Get(), bytes, count); }

private:
    void Read()
    {
        static thread_local char buffer[65536];
        pollfd fds[2] = {{fd_.Get(), POLLIN, 0}, {stop_.Get(), POLLIN, 0}};
        for (;;) {
            // poll waits with no time-out. An interrupted poll goes round again; any other failure
            // ends the reader.
            if (::poll(fds, 2, -1) < 0 && errno != EINTR)
                return;
            // The stop is checked before data, so Close ends the thread even while bytes keep
            // streaming.
            if (fds[1].revents)
                return;
            if (fds[0].revents & POLLIN) {
                const ssize_t n = ::read(fd_.Get(), buffer, sizeof buffer);
                if (n > 0) {
                    if (onData)
                        onData(buffer, std::size_t(n));
                    continue;
                }
                if (n < 0 && errno == EAGAIN)
                    continue;
            }
            // POLLIN reaching this point means the read gave 0 or an error other than EAGAIN. That
            // case is treated as a hang-up, like POLLHUP and POLLERR, and reported once, since the
            // fd is then dropped from the poll.
            if (fds[0].revents & (POLLHUP | POLLERR | POLLIN)) {
                if (onHangup)
                    onHangup();
                // Hung up: wait only for the stop.
                fds[0].fd = -1;
            }
        }
    }

    sim::UniqueFd fd_;
    sim::UniqueFd stop_;
    std::thread reader_;
};

}  // namespace

std::unique_ptr<BenchPort> MakePlainPort() { return std::make_unique<PlainPort>(); }

}  // namespace bench
