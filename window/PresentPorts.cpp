/*
 * Lists the serial ports present through a replaceable enumeration held in one function-local
 * static, and maps udev's stable links to the devices they lead to.
 */
#include "PresentPorts.h"

#include <QDir>
#include <QSerialPortInfo>

namespace {

PortEnumeration& Enumeration()
{
    // Set to the system enumeration on first use; every call and every ScopedPortEnumeration share
    // this one object.
    static PortEnumeration inPlace = SystemSerialPorts;
    return inPlace;
}

}  // namespace

std::vector<PresentPort> PresentPorts() { return Enumeration()(); }

std::vector<PresentPort> SystemSerialPorts() { return NamedPorts(QSerialPortInfo::availablePorts(), kStableNameFolder); }

QHash<QString, QString> StableNames(const QString& folder)
{
    QHash<QString, QString> names;
    const QDir links(folder);
    for (const QFileInfo& link : links.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString device = link.canonicalFilePath();
        // A link that resolves to nothing is skipped; entries come in name order, so each device
        // keeps its first link.
        if (!device.isEmpty() && !names.contains(device)) names.insert(device, link.absoluteFilePath());
    }
    return names;
}

// The old enumeration is moved out here and put back by the destructor, so nested scopes undo in
// reverse order.
ScopedPortEnumeration::ScopedPortEnumeration(PortEnumeration replacement) : previous(std::move(Enumeration()))
{
    Enumeration() = std::move(replacement);
}

ScopedPortEnumeration::~ScopedPortEnumeration() { Enumeration() = std::move(previous); }
