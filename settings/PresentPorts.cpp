#include "PresentPorts.h"

#include <QDir>
#include <QFileInfo>
#include <QSerialPortInfo>

namespace {

PortEnumeration& Enumeration()
{
    static PortEnumeration inPlace = SystemSerialPorts;
    return inPlace;
}

// The first link under /dev/serial/by-id/ that leads to devicePath: udev
// names it after the adapter's maker, product and serial number, so it stays
// the same in any USB socket.
QString StableName(const QString& devicePath)
{
    const QString device = QFileInfo(devicePath).canonicalFilePath();
    const QDir byId(QStringLiteral("/dev/serial/by-id"));
    for (const QFileInfo& link : byId.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot, QDir::Name))
        if (!device.isEmpty() && link.canonicalFilePath() == device) return link.absoluteFilePath();
    return devicePath;
}

}  // namespace

std::vector<PresentPort> PresentPorts() { return Enumeration()(); }

std::vector<PresentPort> SystemSerialPorts()
{
    std::vector<PresentPort> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        ports.push_back({StableName(info.systemLocation()), info.portName(), info.manufacturer(), info.description()});
    return ports;
}

ScopedPortEnumeration::ScopedPortEnumeration(PortEnumeration replacement) : previous(std::move(Enumeration()))
{
    Enumeration() = std::move(replacement);
}

ScopedPortEnumeration::~ScopedPortEnumeration() { Enumeration() = std::move(previous); }
