/*
 * Runs velmora-sim as a child process whose standard output goes into a pipe, and takes the first
 * line it prints as the path of its terminal. ReadLine keeps any bytes read past a newline in
 * buffered_, so a read that brings several lines serves later calls too. PanelEnd opens that
 * terminal for both reading and writing and waits on it with poll. Collect groups arrivals into
 * bursts split by gaps over 50 ms, and Reply gathers bytes until 150 ms pass with nothing new once
 * something came, or 3 s in all. Stop, or the destructor, sends SIGTERM and reaps the child.
 */
#include "SimProcess.h"

#include "sim/PtyPair.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

extern char** environ;

namespace simtest {
namespace {

// Reads what is there within the wait; "" when nothing came.
std::string ReadWithin(int fd, milliseconds wait)
{
    // Does a single poll and then at most one read of up to 4096 bytes. A timeout, an error, a
    // wakeup without POLLIN, or end of file all give "".
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, int(wait.count())) <= 0 || !(p.revents & POLLIN))
        return {};
    char buffer[4096];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    return n > 0 ? std::string(buffer, std::size_t(n)) : std::string();
}

}  // namespace

SimProcess::SimProcess(const std::vector<std::string>& args)
{
    int pipeFds[2];
    // Both ends are close-on-exec, and dup2 clears that flag on its target, so the child inherits
    // the write end only as its standard output.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        throw std::system_error(errno, std::generic_category(), "pipe");
    output_ = sim::UniqueFd(pipeFds[0]);
    sim::UniqueFd writeEnd(pipeFds[1]);

    std::vector<std::string> argv{VELMORA_SIM_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargs;
    // posix_spawn takes non-const pointers, and the strings in argv must stay alive until the
    // spawn call returns.
    for (auto& a : argv)
        cargs.push_back(a.data());
    cargs.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, writeEnd.Get(), STDOUT_FILENO);
    const int error = ::posix_spawn(&pid_, cargs[0], &actions, nullptr, cargs.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        throw std::system_error(error, std::generic_category(), "spawning velmora-sim");
    // Closes the parent's copy of the write end, so that once the child exits, a read sees end of
    // file instead of waiting out the full timeout.
    writeEnd.Reset();
    terminal_ = ReadLine(milliseconds(5000));
    if (terminal_.empty())
        throw std::runtime_error("velmora-sim printed no terminal path");
}

SimProcess::~SimProcess()
{
    if (pid_ > 0)
        Stop();
}

std::string SimProcess::ReadLine(milliseconds within)
{
    const auto deadline = Clock::now() + within;
    for (;;) {
        // Lines already buffered are returned before any more is read.
        const auto end = buffered_.find('\n');
        if (end != std::string::npos) {
            std::string line = buffered_.substr(0, end);
            buffered_.erase(0, end + 1);
            return line;
        }
        // The time left is worked out again on every round, so the whole call stays within
        // `within`.
        const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return {};
        const std::string more = ReadWithin(output_.Get(), left);
        // An empty read, whether from timeout or end of file, ends the call even if part of a line
        // is buffered; that partial line stays buffered.
        if (more.empty())
            return {};
        buffered_ += more;
    }
}

int SimProcess::Stop()
{
    ::kill(pid_, SIGTERM);
    int status = 0;
    // Retries waitpid only when a signal interrupted it.
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    // Returns the exit code, or 128 plus the signal number the way shells report it: a child
    // killed by SIGTERM (15) gives 143.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

PanelEnd::PanelEnd(const std::string& path)
    : fd_(::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC))
{
    if (!fd_)
        throw std::system_error(errno, std::generic_category(), "opening " + path);
}

void PanelEnd::Send(const std::string& bytes) const { sim::WriteAll(fd_.Get(), bytes.data(), bytes.size()); }

std::vector<Burst> PanelEnd::Collect(milliseconds during) const
{
    std::vector<Burst> bursts;
    auto last = Clock::time_point{};
    const auto deadline = Clock::now() + during;
    for (auto now = Clock::now(); now < deadline; now = Clock::now()) {
        const std::string bytes =
            ReadWithin(fd_.Get(), std::chrono::duration_cast<milliseconds>(deadline - now) + milliseconds(1));
        if (bytes.empty())
            continue;
        const auto at = Clock::now();
        // A new burst starts at the first arrival or after a gap of more than 50 ms. Arrival times
        // are taken when the bytes are read, not when they were sent.
        if (bursts.empty() || at - last > milliseconds(50))
            bursts.push_back({at, ""});
        bursts.back().bytes += bytes;
        last = at;
    }
    return bursts;
}

std::string PanelEnd::Reply() const
{
    std::string reply;
    const auto deadline = Clock::now() + milliseconds(3000);
    while (Clock::now() < deadline) {
        const std::string bytes = ReadWithin(fd_.Get(), milliseconds(150));
        // Empty waits before the first byte just loop until the 3 s deadline; after that, the
        // first empty 150 ms wait ends the reply.
        if (bytes.empty() && !reply.empty())
            break;
        reply += bytes;
    }
    return reply;
}

}  // namespace simtest
