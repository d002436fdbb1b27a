// The recorder on its own: entries reach the model in batches, the newest
// 10 000 stay, pause holds entries back without losing them, clear, and the
// log file written line by line as entries arrive.

#include "trafficlog/TrafficRecorder.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr int kKept = TrafficLogModel::kKeptEntries;

QByteArray Numbered(int i) { return QByteArray::number(i); }

void RecordNumbered(TrafficRecorder& recorder, int from, int to)
{
    for (int i = from; i < to; ++i) recorder.Record(TrafficKind::Received, Numbered(i));
}

bool WaitForRows(TrafficRecorder& recorder, int rows)
{
    return QTest::qWaitFor([&] { return recorder.model().rowCount() == rows; }, 2000);
}

// Waits until the newest entry listed holds these bytes.
bool WaitForNewest(TrafficRecorder& recorder, const QByteArray& bytes, int timeoutMs = 2000)
{
    const TrafficLogModel& model = recorder.model();
    return QTest::qWaitFor([&] { return model.rowCount() > 0 && model.Entry(model.rowCount() - 1).bytes == bytes; },
                           timeoutMs);
}

TEST(TrafficRecorderTest, EntriesArriveTogetherInOneBatch)
{
    TrafficRecorder recorder;
    int insertions = 0;
    QObject::connect(&recorder.model(), &QAbstractItemModel::rowsInserted, [&] { ++insertions; });
    RecordNumbered(recorder, 0, 100);
    EXPECT_EQ(recorder.model().rowCount(), 0);  // nothing on the receive path itself
    ASSERT_TRUE(WaitForRows(recorder, 100));
    EXPECT_EQ(insertions, 1);
    EXPECT_EQ(recorder.model().Entry(99).bytes, "99");
}

TEST(TrafficRecorderTest, KeepsTheNewestTenThousand)
{
    TrafficRecorder recorder;
    RecordNumbered(recorder, 0, kKept - 10);
    ASSERT_TRUE(WaitForRows(recorder, kKept - 10));
    // A second batch crosses the limit: the oldest go, the order stays.
    RecordNumbered(recorder, kKept - 10, kKept + 500);
    ASSERT_TRUE(WaitForNewest(recorder, Numbered(kKept + 499)));
    EXPECT_EQ(recorder.model().rowCount(), kKept);
    EXPECT_EQ(recorder.model().Entry(0).bytes, "500");
    for (int row = 1; row < kKept; ++row)
        ASSERT_EQ(recorder.model().Entry(row).bytes, Numbered(500 + row));

    // One batch alone larger than the limit.
    RecordNumbered(recorder, 100000, 100000 + 3 * kKept);
    ASSERT_TRUE(WaitForNewest(recorder, Numbered(100000 + 3 * kKept - 1), 5000));
    EXPECT_EQ(recorder.model().rowCount(), kKept);
    EXPECT_EQ(recorder.model().Entry(0).bytes, Numbered(100000 + 2 * kKept));
}

TEST(TrafficRecorderTest, PauseHoldsEntriesBackUntilRecordingGoesOn)
{
    TrafficRecorder recorder;
    RecordNumbered(recorder, 0, 3);
    ASSERT_TRUE(WaitForRows(recorder, 3));
    recorder.SetPaused(true);
    RecordNumbered(recorder, 3, 3 + 2 * kKept + 7);
    QTest::qWait(3 * TrafficRecorder::kBatchMs);
    EXPECT_EQ(recorder.model().rowCount(), 3);  // the window stands still
    recorder.SetPaused(false);
    // What waited arrives, the newest 10 000 of it.
    ASSERT_TRUE(WaitForNewest(recorder, Numbered(2 + 2 * kKept + 7)));
    EXPECT_EQ(recorder.model().rowCount(), kKept);
    EXPECT_EQ(recorder.model().Entry(0).bytes, Numbered(3 + kKept + 7));
}

TEST(TrafficRecorderTest, ClearEmptiesTheListAndWhatWaits)
{
    TrafficRecorder recorder;
    RecordNumbered(recorder, 0, 5);
    ASSERT_TRUE(WaitForRows(recorder, 5));
    RecordNumbered(recorder, 5, 8);
    recorder.Clear();
    QTest::qWait(3 * TrafficRecorder::kBatchMs);
    EXPECT_EQ(recorder.model().rowCount(), 0);
    recorder.Record(TrafficKind::Sent, "GETID");
    ASSERT_TRUE(WaitForRows(recorder, 1));
    EXPECT_EQ(recorder.model().Entry(0).bytes, "GETID");
}

TEST(TrafficRecorderTest, LogFileGetsEachEntryAsItHappensAndKeepsWhatItHeld)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("traffic.log");
    {
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("an earlier run\n");
    }
    TrafficRecorder recorder;
    QString error;
    ASSERT_TRUE(recorder.AppendTo(path, &error)) << error.toStdString();
    recorder.Record(TrafficKind::Sent, "GETID");
    recorder.SetPaused(true);  // a paused window does not pause the file
    recorder.Record(TrafficKind::Received, "MSWID01\r\n");

    // The file's own thread writes them, whatever the window does meanwhile.
    QByteArray bytes;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QFile file(path);
            bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            return bytes.count('\n') == 3;
        },
        5000));
    const QList<QByteArray> lines = bytes.split('\n');
    ASSERT_EQ(lines.size(), 4);  // the last one empty: every line ends
    EXPECT_EQ(lines[0], "an earlier run");
    EXPECT_TRUE(lines[1].endsWith(QString::fromUtf8("\t发送\tGETID\t47 45 54 49 44").toUtf8())) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].endsWith(QString::fromUtf8("\t接收\tMSWID01<CR><LF>\t4D 53 57 49 44 30 31 0D 0A").toUtf8()))
        << lines[2].toStdString();
    EXPECT_EQ(lines[3], "");
}

TEST(TrafficRecorderTest, LogFileThatCannotBeOpenedSaysWhy)
{
    QTemporaryDir folder;
    TrafficRecorder recorder;
    QString error;
    EXPECT_FALSE(recorder.AppendTo(folder.filePath("no such folder/traffic.log"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(recorder.AppendTo(folder.path(), &error));  // a folder
}

}  // namespace
