// The file chosen for an import: only a regular file is read, and never more
// than the limit, whatever the file is or claims.

#include "channelnames/NameFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

constexpr qint64 kLimit = 1 << 20;

TEST(NameFileTest, AnythingButARegularFileIsRefused)
{
    QTemporaryDir folder;
    const QString fifo = folder.filePath("fifo");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // /dev/zero never ends; a FIFO without a writer would block in open; a folder is no file.
    for (const QString& path : {QStringLiteral("/dev/zero"), QStringLiteral("/dev/null"), fifo, folder.path()}) {
        SCOPED_TRACE(path.toStdString());
        const NameFileBytes read = ReadNameFile(path, kLimit);
        EXPECT_TRUE(read.bytes.isEmpty());
        EXPECT_EQ(read.error, "不是普通文件(设备、管道或文件夹),不能导入");
    }
    EXPECT_FALSE(ReadNameFile(folder.filePath("missing.csv"), kLimit).error.isEmpty());
}

TEST(NameFileTest, RegularFileIsReadWholeUpToTheLimit)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("names.csv");
    for (const qint64 size : {qint64(0), qint64(5), kLimit, kLimit + 1, 3 * kLimit}) {
        SCOPED_TRACE(size);
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(file.write(QByteArray(size, 'x')), size);
        }
        const NameFileBytes read = ReadNameFile(path, kLimit);
        if (size <= kLimit) {
            EXPECT_TRUE(read.error.isEmpty()) << read.error.toStdString();
            EXPECT_EQ(read.bytes, QByteArray(size, 'x'));
        } else {
            EXPECT_EQ(read.error, "文件过大,不是通道名称文件");
            EXPECT_TRUE(read.bytes.isEmpty());
        }
    }
}

}  // namespace
