#pragma once
// The bytes of the file the operator chose to import. Only a regular file is
// read: a device or a FIFO reports size 0 and may never end (/dev/zero) or
// block (a FIFO without a writer), so it is refused after an open that never
// waits; and no more than the limit is read whatever the size claims.

#include <QByteArray>
#include <QString>

struct NameFileBytes {
    QByteArray bytes;
    QString error;  // empty when the bytes are the whole file
};

NameFileBytes ReadNameFile(const QString& path, qint64 limit);
