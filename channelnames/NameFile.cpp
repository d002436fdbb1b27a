/*
 * Reads the file to import with POSIX calls. It opens without waiting, checks through fstat on the
 * same descriptor that it is a regular file, and reads no more than a byte cap. Every failure
 * comes back as text in NameFileBytes.error.
 */
#include "NameFile.h"

#include "sim/UniqueFd.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString SystemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

}  // namespace

NameFileBytes ReadNameFile(const QString& path, qint64 limit)
{
    const sim::UniqueFd file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file) return {{}, SystemError(errno)};
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0) return {{}, SystemError(errno)};
    if (!S_ISREG(status.st_mode)) return {{}, QCoreApplication::translate("NameCsv", "不是普通文件(设备、管道或文件夹),不能导入")};

    // One byte more than the limit tells a file that is too large.
    QByteArray bytes(limit + 1, Qt::Uninitialized);
    qint64 filled = 0;
    // Example: limit 65536 reserves 65537 bytes; if all of them fill, filled is 65537, above the
    // limit, and the file is refused.
    while (filled < bytes.size()) {
        const ssize_t got = ::read(file.Get(), bytes.data() + filled, std::size_t(bytes.size() - filled));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return {{}, SystemError(errno)};
        if (got == 0) break;
        filled += got;
    }
    if (filled > limit) return {{}, QCoreApplication::translate("NameCsv", "文件过大,不是通道名称文件")};
    bytes.truncate(filled);
    return {bytes, {}};
}
