// The panel itself with --log: a file that cannot be opened (also a FIFO
// nobody reads yet) stops it at once, with the reason on stderr and status 1,
// before the line is touched; a reader that goes away (velmora --log
// /dev/stdout | head) neither ends nor holds up the panel.

#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

TEST(LogOptionTest, FileThatCannotBeOpenedStopsThePanelWithTheReason)
{
    QTemporaryDir folder;
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.filePath("nobody reads.fifo")).constData(), 0600), 0);
    const struct {
        QString path;
        const char* reason;  // the end of the message, when it is ours
    } cases[] = {{folder.filePath("no such folder/traffic.log"), ""},
                 // Opening it must not wait for a reader that may never come.
                 {folder.filePath("nobody reads.fifo"), "管道没有读取方,请先启动读取它的程序"}};
    for (const auto& c : cases) {
        QProcess panel;
        panel.setProgram(VELMORA_PANEL);
        panel.setArguments({"--log", c.path});
        panel.start();
        ASSERT_TRUE(panel.waitForFinished(10000)) << c.path.toStdString();
        EXPECT_EQ(panel.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(panel.exitCode(), 1);
        const QString error = QString::fromUtf8(panel.readAllStandardError());
        EXPECT_TRUE(error.contains(QString::fromUtf8("错误:无法打开通讯记录文件 ") + c.path + QString::fromUtf8(":") +
                                   QString::fromUtf8(c.reason)))
            << error.toStdString();
    }
}

quint16 FreeTcpPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

TEST(LogOptionTest, ReaderThatLeftNeitherEndsNorHoldsUpThePanel)
{
    // A copy of the panel beside its own settings file, on a port that is not
    // there: its start-up commands and a remote request are refused entries.
    QTemporaryDir folder;
    const QString panelPath = folder.filePath("velmora");
    ASSERT_TRUE(QFile::copy(VELMORA_PANEL, panelPath));
    ASSERT_EQ(QProcess::execute(VELMORA_INITDB, {folder.path(), "--port", "ttyNONE"}), 0);
    const quint16 controlPort = FreeTcpPort();

    // The panel's stdout is a pipe whose read end this test holds, and closes.
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    const int writeEnd = ends[1];
    QProcess panel;
    panel.setChildProcessModifier([writeEnd] { ::dup2(writeEnd, STDOUT_FILENO); });
    panel.setStandardOutputFile(QProcess::nullDevice());
    panel.start(panelPath, {"--log", "/dev/stdout", "--control", QString::number(controlPort)});
    ::close(writeEnd);
    ASSERT_TRUE(panel.waitForStarted());
    QFile reader;
    ASSERT_TRUE(reader.open(ends[0], QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle));
    QTcpSocket client;
    for (int attempt = 0; attempt < 100 && client.state() != QAbstractSocket::ConnectedState; ++attempt) {
        client.abort();
        QThread::msleep(100);  // until the panel listens
        client.connectToHost(QHostAddress::LocalHost, controlPort);
        client.waitForConnected(100);
    }
    ASSERT_EQ(client.state(), QAbstractSocket::ConnectedState);
    const auto route = [&] {
        client.write("ROUTE 1 1\n");
        return client.waitForReadyRead(5000) && client.readLine().startsWith("ERR line down");
    };

    // The first entry reaches the reader, which then leaves, as head does.
    ASSERT_TRUE(route());
    EXPECT_TRUE(reader.readLine().contains(QString::fromUtf8("\t未发出\t00V01M01\t").toUtf8()));
    reader.close();
    panel.setReadChannel(QProcess::StandardError);

    // The next meets a pipe with no reader: said on stderr, and the panel
    // lives on and answers.
    ASSERT_TRUE(route());
    QByteArray error;
    for (int i = 0; i < 50 && !error.contains("写入失败"); ++i) {
        panel.waitForReadyRead(100);
        error += panel.readAllStandardError();
    }
    EXPECT_TRUE(QString::fromUtf8(error).contains(QString::fromUtf8("警告:通讯记录文件 /dev/stdout 写入失败:")))
        << error.toStdString();
    client.write("STATE\n");
    EXPECT_TRUE(client.waitForReadyRead(5000));
    EXPECT_EQ(panel.state(), QProcess::Running);
    panel.kill();
    panel.waitForFinished();
}

}  // namespace
