/*
 * Only names starting with '/' are resolved; any other name passes through unchanged.
 */
#include "PortNames.h"

#include <QFileInfo>

QString ResolvedDevicePath(const std::string& portName)
{
    if (portName.empty() || portName.front() != '/') return {};
    return QFileInfo(QString::fromStdString(portName)).canonicalFilePath();
}

QString ShownPortName(const std::string& portName)
{
    const QString name = QString::fromStdString(portName);
    if (!name.startsWith(QLatin1Char('/'))) return name;
    const QString device = ResolvedDevicePath(portName);
    if (device.isEmpty()) return QFileInfo(name).fileName();
    static const QString devFolder = QStringLiteral("/dev/");
    // For example, /dev/pts/3 becomes "pts/3"; a device outside /dev gives just its file name.
    return device.startsWith(devFolder) ? device.mid(devFolder.size()) : QFileInfo(device).fileName();
}
