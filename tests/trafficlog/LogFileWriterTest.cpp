// The --log file's writer under faults, on real files and pipes: a full disk
// (/dev/full, and a file size limit that cuts a write short as a filling disk
// does), a FIFO whose reader stops reading, a reader that left, a FIFO nobody
// reads at start, and a rotation by rename and SIGHUP.

#include "trafficlog/LogFileWriter.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>

namespace {

TrafficEntry Numbered(int i, int padding = 0)
{
    return {QDateTime::currentMSecsSinceEpoch(), TrafficKind::Received, QByteArray::number(i) + QByteArray(padding, 'x')};
}

bool WaitForStatus(const LogFileWriter& writer, const std::function<bool(const LogFileWriter::Status&)>& holds)
{
    return QTest::qWaitFor([&] { return holds(writer.status()); }, 5000);
}

// Every line of the file whole: four tab-separated fields, ended by LF.
void ExpectWholeLines(const QByteArray& bytes)
{
    ASSERT_TRUE(bytes.isEmpty() || bytes.endsWith('\n')) << bytes.right(80).toStdString();
    for (const QByteArray& line : bytes.split('\n')) {
        if (!line.isEmpty()) {
            EXPECT_EQ(line.count('\t'), 3) << line.toStdString();
        }
    }
}

QByteArray LostLineContent(quint64 count)
{
    return QString::fromUtf8("\t记录\t此前有 %1 条记录未能写入本文件\t").arg(count).toUtf8();
}

// Lowers the process's file size limit for the test's life, with SIGXFSZ
// ignored, so that a write past it is cut short and the next one fails with
// EFBIG: what a disk that fills up part-way through a write does.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &earlier);
        earlierHandler = ::signal(SIGXFSZ, SIG_IGN);
        Set(bytes);
    }
    ~FileSizeLimit() { Lift(); }
    void Set(rlim_t bytes)
    {
        rlimit limit = earlier;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    void Lift()
    {
        ::setrlimit(RLIMIT_FSIZE, &earlier);
        ::signal(SIGXFSZ, earlierHandler);
    }

private:
    rlimit earlier{};
    sighandler_t earlierHandler = SIG_DFL;
};

TEST(LogFileWriterTest, DeviceThatIsFullLosesEntriesVisiblyAndAtOnce)
{
    QString error;
    auto writer = LogFileWriter::Open("/dev/full", &error);
    ASSERT_TRUE(writer) << error.toStdString();
    QSignalSpy changes(writer.get(), &LogFileWriter::statusChanged);
    for (int i = 0; i < 3; ++i) writer->Append(Numbered(i));
    ASSERT_TRUE(WaitForStatus(*writer, [](const auto& s) { return s.lost == 3; })) << writer->status().lost;
    EXPECT_TRUE(writer->status().failing);
    EXPECT_FALSE(writer->status().reason.isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !changes.isEmpty(); }, 2000));
}

TEST(LogFileWriterTest, WriteCutShortIsTakenBackAndTheNextWriteSaysWhatWasLost)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("traffic.log");
    QString error;
    auto writer = LogFileWriter::Open(path, &error);
    ASSERT_TRUE(writer) << error.toStdString();
    const auto fileBytes = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    {
        FileSizeLimit limit(1000);
        // Lines of about 80 bytes: one of them crosses the limit part-way.
        for (int i = 0; i < 20; ++i) writer->Append(Numbered(i, 20));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return writer->status().lost > 0 && fileBytes().count('\n') + writer->status().lost == 20; }, 5000));
    }
    const QByteArray cut = fileBytes();
    ExpectWholeLines(cut);
    EXPECT_LE(cut.size(), 1000);
    EXPECT_GT(cut.size(), 1000 - 130);  // lines are shorter than 130 bytes: only the cut one went
    const quint64 lost = writer->status().lost;
    EXPECT_TRUE(writer->status().failing);

    // Room again: the next line written is the count of what is missing.
    writer->Append(Numbered(99));
    ASSERT_TRUE(WaitForStatus(*writer, [](const auto& s) { return !s.failing; }));
    const QByteArray after = fileBytes();
    ExpectWholeLines(after);
    ASSERT_TRUE(after.startsWith(cut));
    const QList<QByteArray> added = after.mid(cut.size()).split('\n');
    ASSERT_EQ(added.size(), 3);
    EXPECT_TRUE(added[0].endsWith(LostLineContent(lost))) << added[0].toStdString();
    EXPECT_TRUE(added[1].contains("\t99\t")) << added[1].toStdString();
    EXPECT_EQ(writer->status().lost, lost);  // said once, not lost again
}

// A FIFO with its reader's end held here.
class Fifo {
public:
    explicit Fifo(const QString& path) : path(path)
    {
        made = ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    }
    void OpenReader() { reader = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); }
    void CloseReader()
    {
        if (reader >= 0) ::close(reader);
        reader = -1;
    }
    // What the reader can take now.
    QByteArray ReadAvailable() const
    {
        QByteArray bytes;
        char chunk[65536];
        ssize_t n;
        while ((n = ::read(reader, chunk, sizeof chunk)) > 0) bytes.append(chunk, n);
        return bytes;
    }
    ~Fifo() { CloseReader(); }

    const QString path;
    bool made = false;
    int reader = -1;
};

TEST(LogFileWriterTest, ReaderThatStopsNeverHoldsTheCallerAndWhatDoesNotFitIsCountedLost)
{
    QTemporaryDir folder;
    Fifo fifo(folder.filePath("traffic.fifo"));
    ASSERT_TRUE(fifo.made);
    fifo.OpenReader();
    QString error;
    auto writer = LogFileWriter::Open(fifo.path, &error, false, 100);
    ASSERT_TRUE(writer) << error.toStdString();

    // Far more than a pipe holds (about 64 KiB) and than the queue takes: the
    // caller goes on as if nothing were stalled.
    constexpr int kEntries = 3000;
    for (int i = 0; i < kEntries; ++i) writer->Append(Numbered(i, 200));
    ASSERT_TRUE(WaitForStatus(*writer, [](const auto& s) { return s.failing && s.lost > 0; }))
        << writer->status().lost << writer->status().reason.toStdString();
    EXPECT_TRUE(writer->status().reason.contains(QString::fromUtf8("写入跟不上"))) << writer->status().reason.toStdString();

    // The reader comes back: whole lines; each entry arrives or is counted
    // lost, and every loss is said in the file before the entry that follows it.
    const QByteArray lostMark = QString::fromUtf8("\t记录\t").toUtf8();
    QByteArray read;
    int entriesRead = 0;
    quint64 lostSaid = 0;
    const auto readLines = [&] {
        read += fifo.ReadAvailable();
        const qsizetype end = read.lastIndexOf('\n') + 1;
        for (const QByteArray& line : read.left(end).split('\n')) {
            if (line.isEmpty()) continue;
            EXPECT_EQ(line.count('\t'), 3) << line.toStdString();
            if (!line.contains(lostMark)) {
                ++entriesRead;
                continue;
            }
            const QList<QByteArray> fields = line.split('\t');
            lostSaid += QString::fromUtf8(fields[2]).section(' ', 1, 1).toULongLong();
        }
        read.remove(0, end);
    };
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            readLines();
            return entriesRead + writer->status().lost == kEntries;
        },
        5000))
        << entriesRead << " + " << writer->status().lost;
    writer->Append(Numbered(kEntries));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            readLines();
            return entriesRead == kEntries + 1 - int(writer->status().lost);
        },
        5000));
    EXPECT_TRUE(read.isEmpty());
    EXPECT_EQ(lostSaid, writer->status().lost);
    EXPECT_FALSE(writer->status().failing);
}

TEST(LogFileWriterTest, ReaderThatLeftIsAFailureNotTheEndOfTheProcess)
{
    QTemporaryDir folder;
    Fifo fifo(folder.filePath("traffic.fifo"));
    ASSERT_TRUE(fifo.made);
    fifo.OpenReader();
    QString error;
    auto writer = LogFileWriter::Open(fifo.path, &error);
    ASSERT_TRUE(writer) << error.toStdString();
    fifo.CloseReader();
    // SIGPIPE is not ignored in this process: only the writer keeps it away.
    writer->Append(Numbered(1));
    writer->Append(Numbered(2));
    ASSERT_TRUE(WaitForStatus(*writer, [](const auto& s) { return s.lost == 2; }));
    EXPECT_TRUE(writer->status().failing);
}

TEST(LogFileWriterTest, FifoThatNobodyReadsFailsAtOnceWithTheReason)
{
    QTemporaryDir folder;
    Fifo fifo(folder.filePath("traffic.fifo"));
    ASSERT_TRUE(fifo.made);
    QString error;
    EXPECT_FALSE(LogFileWriter::Open(fifo.path, &error));
    EXPECT_EQ(error, QString::fromUtf8("管道没有读取方,请先启动读取它的程序"));
}

TEST(LogFileWriterTest, HangupSignalReopensTheFileAfterARename)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("traffic.log");
    QString error;
    auto writer = LogFileWriter::Open(path, &error, true);
    ASSERT_TRUE(writer) << error.toStdString();
    const auto lines = [](const QString& name) {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll().count('\n') : -1;
    };
    writer->Append(Numbered(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return lines(path) == 1; }, 5000));

    // What logrotate does: rename, then SIGHUP from its postrotate script.
    ASSERT_TRUE(QFile::rename(path, path + ".1"));
    writer->Append(Numbered(2));  // still into the renamed file
    ASSERT_TRUE(QTest::qWaitFor([&] { return lines(path + ".1") == 2; }, 5000));
    ASSERT_EQ(::kill(::getpid(), SIGHUP), 0);
    QTest::qWait(50);
    writer->Append(Numbered(3));
    ASSERT_TRUE(QTest::qWaitFor([&] { return lines(path) == 1; }, 5000));
    EXPECT_EQ(lines(path + ".1"), 2);
    EXPECT_FALSE(writer->status().failing);
    EXPECT_EQ(writer->status().lost, 0u);
}

}  // namespace
