// Why a port would not open, as the platform layer tells it: the errno kept
// by OpenPort's error, the group owning the device, the processes holding it.

#include "HeldPort.h"
#include "PtyPair.h"

#include "serial/TComm.h"
#include "serial/posix/PortAccess.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <grp.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace {

int OpenErrorOf(const std::string& CommName)
{
    TComm comm(nullptr);
    comm.SetCommName(CommName);
    try {
        comm.OpenPort();
    } catch (const ECommsError& error) {
        EXPECT_STREQ(error.what(), "Error opening serial port");
        return error.SystemError();
    }
    return 0;
}

TEST(PortAccess, RefusedOpenKeepsTheErrnoOfTheFailedCall)
{
    EXPECT_EQ(OpenErrorOf("/dev/velmora-no-such-port"), ENOENT);

    PtyPair pty;
    const HeldPort held(pty.SlavePath());
    EXPECT_EQ(OpenErrorOf(pty.SlavePath()), EWOULDBLOCK);

    // Kept out by another component of ours: its exclusive flag refuses
    // users (EBUSY); root passes it and meets the lock.
    PtyPair other;
    TComm first(nullptr);
    first.SetCommName(other.SlavePath());
    first.OpenPort();
    EXPECT_EQ(OpenErrorOf(other.SlavePath()), ::geteuid() == 0 ? EWOULDBLOCK : EBUSY);
    first.ClosePort();

    // Failures that are no failed system call carry none.
    try {
        first.SetCommName("/dev/null");
        first.OpenPort();
        ADD_FAILURE() << "/dev/null opened";
    } catch (const ECommsError& error) {
        EXPECT_STREQ(error.what(), "Cannot setup comm buffer");
        EXPECT_EQ(error.SystemError(), 0);
    }
}

TEST(PortAccess, DeviceGroupIsReadFromTheNodeBehindAnyLink)
{
    EXPECT_EQ(PosixSerial::DeviceGroup("/dev/velmora-no-such-port"), "");
    EXPECT_EQ(PosixSerial::DeviceGroup("/dev/null"), "root");
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a device to another group needs root";

    PtyPair pty;
    QTemporaryDir byId;
    const std::string link = byId.filePath("usb-Velmora_Adapter_0001-if00-port0").toStdString();
    std::filesystem::create_symlink(pty.SlavePath(), link);
    const group* dialout = ::getgrnam("dialout");
    ASSERT_NE(dialout, nullptr);
    struct Case {
        gid_t Group;
        const char* Shown;
    };
    // 4242: a group with no name on this system, shown by its number.
    for (const Case& c : {Case{dialout->gr_gid, "dialout"}, Case{4242, "4242"}}) {
        ASSERT_EQ(::chown(pty.SlavePath().c_str(), static_cast<uid_t>(-1), c.Group), 0);
        EXPECT_EQ(PosixSerial::DeviceGroup(pty.SlavePath()), c.Shown);
        EXPECT_EQ(PosixSerial::DeviceGroup(link), c.Shown);
    }
}

TEST(PortAccess, ProcessesHoldingTheDeviceAreFoundByNameAndId)
{
    PtyPair pty;
    EXPECT_TRUE(PosixSerial::ProcessesHolding(pty.SlavePath()).empty());
    QTemporaryDir byId;
    const std::string link = byId.filePath("usb-Velmora_Adapter_0001-if00-port0").toStdString();
    std::filesystem::create_symlink(pty.SlavePath(), link);
    {
        const HeldPort held(pty.SlavePath());
        for (const std::string& name : {pty.SlavePath(), link}) {
            const auto holders = PosixSerial::ProcessesHolding(name);
            ASSERT_EQ(holders.size(), 1u) << name;
            EXPECT_EQ(holders[0].Pid, held.Pid());
            EXPECT_EQ(holders[0].Name, "sleep");
        }
    }
    EXPECT_TRUE(PosixSerial::ProcessesHolding(pty.SlavePath()).empty());

    // The panel's own descriptors do not count: it is not "another program".
    TComm comm(nullptr);
    comm.SetCommName(pty.SlavePath());
    comm.OpenPort();
    EXPECT_TRUE(PosixSerial::ProcessesHolding(pty.SlavePath()).empty());
    comm.ClosePort();
    EXPECT_TRUE(PosixSerial::ProcessesHolding("/dev/velmora-no-such-port").empty());
}

}  // namespace
