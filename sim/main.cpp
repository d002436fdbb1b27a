// velmora-sim: the matrix switcher on a pseudo-terminal, for commissioning,
// the demo and the tests.

#include "IdStore.h"
#include "PtyPair.h"
#include "SimOptions.h"
#include "SimServer.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace {

// Set by the signal handler and read by Serve's loop; the handler ignores the signal number.
std::atomic<bool> stopRequested{false};

void RequestStop(int) { stopRequested = true; }

// The symlink to the terminal, removed again unless someone has since pointed
// it elsewhere.
class TerminalLink {
public:
    TerminalLink(std::string link, std::string target) : link_(std::move(link)), target_(std::move(target))
    {
        // A link left behind by a simulator that was killed is replaced; any
        // other file at that path is not ours to remove.
        char old[256];
        if (::readlink(link_.c_str(), old, sizeof old) >= 0)
            ::unlink(link_.c_str());
        if (::symlink(target_.c_str(), link_.c_str()) != 0)
            throw std::system_error(errno, std::generic_category(), "symlink " + link_);
    }
    ~TerminalLink()
    {
        char now[256];
        const ssize_t n = ::readlink(link_.c_str(), now, sizeof now);
        // Only a link that still names this terminal is removed, since readlink returns the target
        // the link holds now.
        if (n >= 0 && std::string(now, std::size_t(n)) == target_)
            ::unlink(link_.c_str());
    }
    TerminalLink(const TerminalLink&) = delete;
    TerminalLink& operator=(const TerminalLink&) = delete;

private:
    std::string link_;
    std::string target_;
};

int Run(const sim::SimOptions& options)
{
    constexpr int stopSignalNumbers[] = {SIGINT, SIGTERM, SIGHUP};
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    for (int s : stopSignalNumbers)
        sigaddset(&stopSignals, s);
    sigset_t waitMask;
    // The stop signals are blocked before the handlers are installed, so one that arrives during
    // setup stays pending until ppoll unblocks it; the previous mask is saved into waitMask.
    sigprocmask(SIG_BLOCK, &stopSignals, &waitMask);
    struct sigaction action {};
    action.sa_handler = RequestStop;
    for (int s : stopSignalNumbers) {
        sigaction(s, &action, nullptr);
        // waitMask becomes the previous mask with the stop signals let through, and ppoll uses it
        // only while it waits.
        sigdelset(&waitMask, s);
    }

    sim::PtyPair pty;
    std::unique_ptr<TerminalLink> link;
    if (!options.linkPath.empty())
        link = std::make_unique<TerminalLink>(options.linkPath, pty.SlavePath());

    std::optional<sim::IdStore> idStore;
    std::string id = options.id;
    if (!options.statePath.empty()) {
        idStore.emplace(options.statePath);
        // A non-empty state file overrides --id; a missing or empty file keeps it.
        id = idStore->Load().value_or(id);
    }

    // The path goes out first, on a line of its own, and fflush sends it at once even when stdout
    // is a pipe.
    std::printf("%s\n", pty.SlavePath().c_str());
    std::printf("velmora-sim: %dx%d switcher, ID %s, on %s%s%s\n", options.inputs, options.outputs,
                id.c_str(), pty.SlavePath().c_str(), link ? " linked as " : "",
                link ? options.linkPath.c_str() : "");
    std::fflush(stdout);

    sim::Switcher switcher(options.inputs, options.outputs, id);
    sim::CommandSplitter splitter(options.inputs, options.outputs);
    const sim::SimLog log(options.log);
    // Non-blocking, so a panel that stopped reading never holds the loop.
    const int flags = ::fcntl(pty.MasterFd(), F_GETFL);
    ::fcntl(pty.MasterFd(), F_SETFL, flags | O_NONBLOCK);
    // The ID store is passed by address only when --state was given; with null, a DYT command is
    // only noted in the log.
    sim::SimServer server(pty.MasterFd(), switcher, splitter, options.faults,
                          idStore ? &*idStore : nullptr, log);
    server.Serve(stopRequested, waitMask);
    // Reached once a stop signal ends Serve; the link's destructor then removes the symlink.
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    try {
        // argv[0] is skipped, so the vector holds only the options.
        const sim::SimOptions options = sim::ParseOptions({argv + 1, argv + argc});
        if (options.help) {
            std::fputs(sim::HelpText(), stdout);
            return 0;
        }
        return Run(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velmora-sim: %s\n", e.what());
        return 1;
    }
}
