// Which devices the platform layer agrees to open as a serial port. Opening
// is itself an act for some devices (a watchdog arms), so a device that is
// no terminal, and the terminals that belong to the operator or the system,
// are refused from their node alone.

#include "PtyPair.h"

#include "serial/posix/PosixSerial.h"

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using namespace PosixSerial;

// A character device of our own: a copy of /dev/null's node in a fresh
// folder, watched for opens. It stands for /dev/watchdog and its kind.
class PrivateNode : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(::mkdtemp(folder.data()), nullptr);
        node = folder.c_str() + std::string("/watchdog");
        if (::mknod(node.c_str(), S_IFCHR | 0600, ::makedev(1, 3)) != 0)
            GTEST_SKIP() << "making a device node needs CAP_MKNOD";
        watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        ASSERT_GE(::inotify_add_watch(watch, node.c_str(), IN_OPEN), 0);
    }

    void TearDown() override
    {
        if (watch >= 0)
            ::close(watch);
        ::unlink(node.c_str());
        ::rmdir(folder.c_str());
    }

    bool Opened() const
    {
        char events[512];
        return ::read(watch, events, sizeof events) > 0;
    }

    std::string folder = "/tmp/velmora-node-XXXXXX";
    std::string node;
    int watch = -1;
};

TEST_F(PrivateNode, ADeviceThatIsNoTerminalIsNeverOpened)
{
    OpenFailure failure = OpenFailure::None;
    EXPECT_FALSE(SerialPort::Open(node, failure));
    EXPECT_EQ(failure, OpenFailure::NotTerminal);
    EXPECT_FALSE(Opened());
}

// Run in a child that has a pty of its own as its controlling terminal:
// that terminal is refused under /dev/tty and under its own name.
TEST(PortDevice, TheOperatorsOwnTerminalIsRefused)
{
    PtyPair pty;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setsid() < 0 || ::open(pty.SlavePath().c_str(), O_RDWR) < 0)  // no O_NOCTTY: ours now
            std::_Exit(100);
        int refusedWrongly = 0;
        const std::string paths[] = {"/dev/tty", pty.SlavePath()};
        for (int i = 0; i < 2; ++i) {
            OpenFailure failure = OpenFailure::None;
            if (SerialPort::Open(paths[i], failure) || failure != OpenFailure::CannotOpen)
                refusedWrongly |= 1 << i;
        }
        std::_Exit(refusedWrongly);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "bit 0: /dev/tty, bit 1: the terminal by its name";

    // Another process's pty is a port like any other.
    OpenFailure failure = OpenFailure::None;
    EXPECT_TRUE(SerialPort::Open(pty.SlavePath(), failure));
}

TEST(PortDevice, TheConsoleIsRefused)
{
    OpenFailure failure = OpenFailure::None;
    EXPECT_FALSE(SerialPort::Open("/dev/console", failure));
    EXPECT_EQ(failure, OpenFailure::CannotOpen);
}

}  // namespace
