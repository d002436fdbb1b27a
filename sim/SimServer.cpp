#include "SimServer.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace sim {
namespace {

using std::chrono::milliseconds;

// A command whose end is still open is taken after this much quiet; well
// under the panel's own 100 ms, and the panel never sends two commands
// closer than its 200 ms and 300 ms waits unless the operator does.
constexpr milliseconds quietLine{30};
// Both longer than the 100 ms of quiet after which the panel ends a reply;
// the junk burst still ends 150 ms before the reply to a "00QUERY00" that
// follows a "GETID" by the panel's 300 ms.
constexpr milliseconds splitGap{200};
constexpr milliseconds junkAfter{150};

constexpr char xon = 0x11;
constexpr char xoff = 0x13;
// Trimmed off both ends of a reply by the panel, and no flow control byte.
constexpr std::string_view leadingNoise{"\0\r\n", 3};
constexpr std::string_view trailingNoise{"\r\n"};
// Sent on its own, a burst that matches no reply.
constexpr std::string_view junkBurst{"~\x7f\xff"};

}  // namespace

SimServer::SimServer(int masterFd, Switcher& switcher, CommandSplitter& splitter,
                     const LineFaults& faults, const IdStore* idStore, const SimLog& log)
    : master_(masterFd), switcher_(switcher), splitter_(splitter), faults_(faults),
      idStore_(idStore), log_(log)
{
}

void SimServer::Schedule(Clock::time_point when, std::string bytes)
{
    scheduled_.emplace(when, std::move(bytes));
}

void SimServer::Answer(const Command& command)
{
    const Outcome outcome = switcher_.Handle(command);
    std::string note = outcome.note;
    if (outcome.storeId) {
        if (idStore_)
            idStore_->Save(*outcome.storeId);
        else
            note += " (no --state file: forgotten at exit)";
    }
    log_.Line('<', command.text, note);

    const auto now = Clock::now();
    if (faults_.xoff.count() > 0) {
        Schedule(now, std::string(1, xoff));
        Schedule(now + faults_.xoff, std::string(1, xon));
    }
    if (outcome.reply.empty())
        return;

    std::string reply = outcome.reply;
    if (faults_.noise)
        reply = std::string(leadingNoise) + reply + std::string(trailingNoise);
    auto when = now + faults_.replyDelay;
    if (faults_.split) {
        const std::size_t half = reply.size() / 2;
        Schedule(when, reply.substr(0, half));
        when += splitGap;
        reply.erase(0, half);
    }
    Schedule(when, std::move(reply));
    if (faults_.noise)
        Schedule(when + junkAfter, std::string(junkBurst));
}

void SimServer::Take(bool lineQuiet)
{
    const SplitResult split = splitter_.Take(lineQuiet);
    if (!split.discarded.empty())
        log_.Line('?', split.discarded, "ignored");
    for (const Command& command : split.commands)
        Answer(command);
}

void SimServer::MoveDueToLine(Clock::time_point now)
{
    while (!scheduled_.empty() && scheduled_.begin()->first <= now) {
        log_.Line('>', scheduled_.begin()->second);
        unsent_ += scheduled_.begin()->second;
        scheduled_.erase(scheduled_.begin());
    }
}

void SimServer::WriteSome()
{
    const ssize_t n = ::write(master_, unsent_.data(), unsent_.size());
    if (n < 0) {
        if (errno == EAGAIN || errno == EINTR)
            return;
        throw std::system_error(errno, std::generic_category(), "writing the pty");
    }
    unsent_.erase(0, std::size_t(n));
}

int SimServer::WaitMillis(Clock::time_point now) const
{
    auto until = Clock::time_point::max();
    if (!scheduled_.empty())
        until = scheduled_.begin()->first;
    if (splitter_.HasPending())
        until = std::min(until, lastByte_ + quietLine);
    if (until == Clock::time_point::max())
        return -1;
    // Rounded up, so the wait never ends just short of its time.
    const auto wait = std::chrono::ceil<milliseconds>(until - now).count();
    return int(std::max<decltype(wait)>(wait, 0));
}

void SimServer::Serve(const std::atomic<bool>& stop, const sigset_t& waitMask)
{
    char buffer[4096];
    while (!stop) {
        auto now = Clock::now();
        MoveDueToLine(now);
        if (!unsent_.empty())
            WriteSome();
        if (splitter_.HasPending() && now - lastByte_ >= quietLine)
            Take(true);

        pollfd line{master_, short(POLLIN | (unsent_.empty() ? 0 : POLLOUT)), 0};
        const int wait = WaitMillis(now);
        timespec timeout{wait / 1000, (wait % 1000) * 1000000L};
        const int ready = ::ppoll(&line, 1, wait < 0 ? nullptr : &timeout, &waitMask);
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            throw std::system_error(errno, std::generic_category(), "ppoll");
        }
        if (ready == 0 || !(line.revents & POLLIN))
            continue;
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EAGAIN || errno == EINTR)
                continue;
            throw std::system_error(errno, std::generic_category(), "reading the pty");
        }
        lastByte_ = Clock::now();
        splitter_.Feed({buffer, std::size_t(n)});
        Take(false);
    }
}

}  // namespace sim
