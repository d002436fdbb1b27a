#include "HeldPort.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

HeldPort::HeldPort(const std::string& Path)
{
    // The child reports a failure through the pipe; exec closes the pipe
    // (O_CLOEXEC), so end of file means it holds the device.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        throw std::runtime_error("no pipe");
    pid = ::fork();
    if (pid == 0) {
        // Only async-signal-safe calls between fork and exec.
        const int fd = ::open(Path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const char failed = 1;
            (void)::write(report[1], &failed, 1);
            ::_exit(1);
        }
        ::execl("/bin/sleep", "sleep", "120", static_cast<char*>(nullptr));
        const char failed = 2;
        (void)::write(report[1], &failed, 1);
        ::_exit(1);
    }
    ::close(report[1]);
    char failed = 0;
    ssize_t got;
    while ((got = ::read(report[0], &failed, 1)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    if (pid < 0 || got != 0) {
        if (pid > 0)
            ::waitpid(pid, nullptr, 0);
        throw std::runtime_error("the child could not hold " + Path);
    }
}

HeldPort::~HeldPort()
{
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}
