// The panel itself with --log: a file that cannot be opened stops it at once,
// with the reason on stderr and status 1, before the line is touched.

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(LogOptionTest, FileThatCannotBeOpenedStopsThePanelWithTheReason)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("no such folder/traffic.log");
    QProcess panel;
    panel.setProgram(VELMORA_PANEL);
    panel.setArguments({"--log", path});
    panel.start();
    ASSERT_TRUE(panel.waitForFinished(10000));
    EXPECT_EQ(panel.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(panel.exitCode(), 1);
    const QString error = QString::fromUtf8(panel.readAllStandardError());
    EXPECT_TRUE(error.contains(QString::fromUtf8("错误:无法打开通讯记录文件 ") + path + QString::fromUtf8(":")))
        << error.toStdString();
}

}  // namespace
