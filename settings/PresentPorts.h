#pragma once
// The serial ports present on this machine, for the basic settings dialog's
// port list. Found through QSerialPortInfo; behind a seam, so that tests give
// a fixed list.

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

// The system's own enumeration, the one in place unless replaced.
std::vector<PresentPort> SystemSerialPorts();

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
