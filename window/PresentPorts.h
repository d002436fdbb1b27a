#pragma once
// The serial ports present on this machine, for the basic settings dialog's
// port list. Found through QSerialPortInfo; behind a seam, so that tests give
// a fixed list.

#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <vector>

struct PresentPort {
    // What the list shows and the store saves: the adapter's stable name
    // under /dev/serial/by-id/ where udev made one, else the device path.
    QString name;
    QString kernelName;    // ttyUSB0
    QString manufacturer;  // empty when unknown
    QString product;       // empty when unknown
};

using PortEnumeration = std::function<std::vector<PresentPort>()>;

// The ports present now, through the enumeration in place.
std::vector<PresentPort> PresentPorts();

// The system's own enumeration, the one in place unless replaced: the ports
// QSerialPortInfo finds, named through udev's links.
std::vector<PresentPort> SystemSerialPorts();

// Where udev makes a link for each serial adapter, named after its maker,
// product and serial number, so that the name stays the same in any USB socket.
inline const QString kStableNameFolder = QStringLiteral("/dev/serial/by-id");

// The links in folder by the device each leads to; of several links to one
// device the first in name order wins.
QHash<QString, QString> StableNames(const QString& folder);

// The ports an enumeration found (QSerialPortInfo, or in tests a stand-in
// with the same members), each named by its link in stableNameFolder where
// one leads to its device, else by its device path.
template <class PortInfo>
std::vector<PresentPort> NamedPorts(const QList<PortInfo>& found, const QString& stableNameFolder)
{
    const QHash<QString, QString> stableNames = StableNames(stableNameFolder);
    std::vector<PresentPort> ports;
    for (const PortInfo& info : found) {
        const QString device = QFileInfo(info.systemLocation()).canonicalFilePath();
        ports.push_back({.name = stableNames.value(device, info.systemLocation()),
                         .kernelName = info.portName(),
                         .manufacturer = info.manufacturer(),
                         .product = info.description()});
    }
    return ports;
}

// Puts another enumeration in place for its lifetime (tests).
class ScopedPortEnumeration {
public:
    explicit ScopedPortEnumeration(PortEnumeration replacement);
    ~ScopedPortEnumeration();
    ScopedPortEnumeration(const ScopedPortEnumeration&) = delete;
    ScopedPortEnumeration& operator=(const ScopedPortEnumeration&) = delete;

private:
    PortEnumeration previous;
};
