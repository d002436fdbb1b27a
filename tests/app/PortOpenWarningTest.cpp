// The warning for a port that would not open: the usual first line, and a
// second one where the system says why.

#include "WindowFixture.h"

#include "window/PortOpenWarning.h"

#include <grp.h>
#include <unistd.h>

#include <cerrno>

namespace {

// The line that every warning starts with, naming the port. A second line, when there is one,
// follows after "\n".
const std::string kFirstLine = "对不起,打开串口/dev/ttyUSB0失败!可能此串口不存在或被其它软件占用!";

TEST(PortOpenWarningText, SecondLineSaysWhyWhereTheSystemTells)
{
    using Holders = std::vector<PosixSerial::PortHolder>;
    struct Case {
        const char* what;
        PortRefusal refusal;
        std::string secondLine;  // "" when there is none
    };
    // A second line appears only for EACCES or EPERM (naming the group when it is known) and for
    // EBUSY or EWOULDBLOCK with known holders. Holders are joined by "、" in the order given.
    // Unknown holders, other errors, or errno 0 give none, and so does EIO even with a holder
    // listed.
    const Case cases[] = {
        {"no permission", {EACCES, "alice", "dialout", {}},
         "当前用户alice无权使用此串口,该设备属于dialout组:请将该用户加入dialout组(sudo usermod -aG dialout alice),"
         "然后重新登录!"},
        {"not permitted", {EPERM, "bob", "uucp", {}},
         "当前用户bob无权使用此串口,该设备属于uucp组:请将该用户加入uucp组(sudo usermod -aG uucp bob),然后重新登录!"},
        {"no permission, group unknown", {EACCES, "alice", "", {}},
         "当前用户alice无权使用此串口:请将该用户加入此串口设备所属的组,然后重新登录!"},
        {"held by one program", {EBUSY, "", "", Holders{{4711, "minicom"}}}, "此串口正被程序minicom(进程号4711)占用!"},
        {"locked by two", {EWOULDBLOCK, "", "", Holders{{812, "velmora"}, {4711, "screen"}}},
         "此串口正被程序velmora(进程号812)、screen(进程号4711)占用!"},
        {"busy, holder not visible", {EBUSY, "", "", {}}, ""},
        {"no such device", {ENOENT, "", "", {}}, ""},
        {"no system call failed", {0, "", "", {}}, ""},
        {"holders beside another cause", {EIO, "", "", Holders{{4711, "minicom"}}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PortOpenWarningText("/dev/ttyUSB0", c.refusal),
                  c.secondLine.empty() ? kFirstLine : kFirstLine + "\n" + c.secondLine);
    }
    // With an empty port name, the first line leaves out the name entirely.
    EXPECT_EQ(PortOpenWarningText("", {ENOENT, "", "", {}}), "对不起,打开串口失败!可能此串口不存在或被其它软件占用!");
}

TEST(PortOpenWarningText, OtherFailuresGiveTheUsualWarning)
{
    // An exception that is not an ECommsError, or an ECommsError with ENOENT, gives the first line
    // alone.
    EXPECT_EQ(PortOpenWarning("/dev/ttyUSB0", std::runtime_error("anything")), kFirstLine);
    EXPECT_EQ(PortOpenWarning("/dev/ttyUSB0", ECommsError("Error opening serial port", ENOENT)), kFirstLine);
}

// The window names the user it runs as and the group read from the device
// node, for a refusal the stand-in line reports as a lack of permission.
TEST_F(WindowTest, PortRefusedForLackOfPermissionNamesTheDevicesGroup)
{
    // Skipped unless running as root, because chown to another group needs root.
    if (::geteuid() != 0) GTEST_SKIP() << "giving a file to the dialout group needs root";
    const std::string device = Folder() + "ttyUSB0";
    WriteFile("ttyUSB0", "");
    const group* dialout = ::getgrnam("dialout");
    ASSERT_NE(dialout, nullptr);
    // The owner becomes root and the group becomes dialout, which is the group the window reads
    // back from the file.
    ASSERT_EQ(::chown(device.c_str(), 0, dialout->gr_gid), 0);
    MakeDatabase({"--port", QString::fromStdString(device)});
    fakecomm::Reset();
    fakecomm::TheLine().refuseOpen = true;
    // A refusal carrying EACCES is what makes the window add the permission line.
    fakecomm::TheLine().openError = EACCES;
    TForm1 window(Folder());

    ASSERT_EQ(seam.boxes.size(), 1u);
    EXPECT_EQ(seam.boxes[0].title, "系统提示");
    EXPECT_EQ(seam.boxes[0].icon, modal::Icon::Warning);
    // The user named is root, because the test only runs with effective uid 0.
    EXPECT_EQ(seam.boxes[0].text.toStdString(),
              "对不起,打开串口" + device + "失败!可能此串口不存在或被其它软件占用!\n" +
                  "当前用户root无权使用此串口,该设备属于dialout组:请将该用户加入dialout组(sudo usermod -aG dialout "
                  "root),然后重新登录!");
    // Both start-up queries are still handed to the line after the failed open, and they are
    // logged even though they are refused.
    EXPECT_EQ(fakecomm::SentBytes(), (std::vector<std::string>{"GETID", "00QUERY00"}));
}

}  // namespace
