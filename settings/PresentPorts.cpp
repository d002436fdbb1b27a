#include "PresentPorts.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSerialPortInfo>

namespace {

PortEnumeration& Enumeration()
{
    static PortEnumeration inPlace = SystemSerialPorts;
    return inPlace;
}

// The links under /dev/serial/by-id/, by the device each leads to: udev
// names them after the adapter's maker, product and serial number, so they
// stay the same in any USB socket. Read once per enumeration; the first link
// in name order wins.
QHash<QString, QString> StableNames()
{
    QHash<QString, QString> names;
    const QDir byId(QStringLiteral("/dev/serial/by-id"));
    for (const QFileInfo& link : byId.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString device = link.canonicalFilePath();
        if (!device.isEmpty() && !names.contains(device)) names.insert(device, link.absoluteFilePath());
    }
    return names;
}

}  // namespace

std::vector<PresentPort> PresentPorts() { return Enumeration()(); }

std::vector<PresentPort> SystemSerialPorts()
{
    const QHash<QString, QString> stableNames = StableNames();
    std::vector<PresentPort> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        const QString device = QFileInfo(info.systemLocation()).canonicalFilePath();
        const QString name = stableNames.value(device, info.systemLocation());
        ports.push_back({name, info.portName(), info.manufacturer(), info.description()});
    }
    return ports;
}

ScopedPortEnumeration::ScopedPortEnumeration(PortEnumeration replacement) : previous(std::move(Enumeration()))
{
    Enumeration() = std::move(replacement);
}

ScopedPortEnumeration::~ScopedPortEnumeration() { Enumeration() = std::move(previous); }
