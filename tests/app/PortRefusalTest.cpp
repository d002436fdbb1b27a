// The open warning from real refusals: the window over the real component,
// a pty standing in for a USB adapter, refused for lack of permission or
// because another program holds it.

#include "HeldPort.h"
#include "LineSettingsFile.h"
#include "PtyPair.h"

#include "modal/ModalSeam.h"
#include "tests/settings/ScriptedSeam.h"
#include "window/TForm1.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

std::string FirstLine(const std::string& port)
{
    return "对不起,打开串口" + port + "失败!可能此串口不存在或被其它软件占用!";
}

class PortRefusal : public ::testing::Test {
protected:
    std::string Folder() const { return folder.path().toStdString() + "/"; }
    void MakeDatabase(const std::string& port) { WriteLineSettingsFile(Folder(), port); }
    // The warnings the window showed while it started.
    std::vector<std::string> StartWindow()
    {
        ScriptedSeam seam;
        modal::ScopedSeam inPlace(seam);
        TForm1 window(Folder());
        std::vector<std::string> texts;
        for (const RecordedBox& box : seam.boxes) texts.push_back(box.text.toStdString());
        return texts;
    }

    QTemporaryDir folder;
    PtyPair pty;
};

TEST_F(PortRefusal, HeldByAnotherProgramNamesItAndItsProcessId)
{
    MakeDatabase(pty.SlavePath());
    const HeldPort held(pty.SlavePath());
    EXPECT_EQ(StartWindow(), std::vector<std::string>{FirstLine(pty.SlavePath()) + "\n此串口正被程序sleep(进程号" +
                                                      std::to_string(held.Pid()) + ")占用!"});
}

// The panel runs as nobody; the port belongs to root and dialout, as a USB
// adapter's node does. Runs in a child process, since a process that has
// given up root cannot take it back.
TEST_F(PortRefusal, ForLackOfPermissionNamesUserGroupAndFix)
{
    if (::geteuid() != 0) GTEST_SKIP() << "running the panel as another user needs root";
    const group* dialout = ::getgrnam("dialout");
    ASSERT_NE(dialout, nullptr);
    ASSERT_EQ(::chown(pty.SlavePath().c_str(), 0, dialout->gr_gid), 0);
    ASSERT_EQ(::chmod(pty.SlavePath().c_str(), 0660), 0);
    MakeDatabase(pty.SlavePath());
    // nobody reads the settings file.
    ASSERT_EQ(::chmod(folder.path().toLocal8Bit().constData(), 0777), 0);
    ASSERT_EQ(::chmod((Folder() + "mswdb.mdb").c_str(), 0666), 0);

    const std::string expected = FirstLine(pty.SlavePath()) +
                                 "\n当前用户nobody无权使用此串口,该设备属于dialout组:请将该用户加入dialout组"
                                 "(sudo usermod -aG dialout nobody),然后重新登录!";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) std::_Exit(2);
            const std::vector<std::string> shown = StartWindow();
            for (const std::string& text : shown) std::fprintf(stderr, "shown: %s\n", text.c_str());
            std::_Exit(shown == std::vector<std::string>{expected} ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
