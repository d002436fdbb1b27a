#pragma once
// How a port name shows on the narrow port label: a device path by the
// kernel's name for the port ("ttyUSB0", also for a /dev/serial/by-id/ link),
// any other name (COM1) as it is.

#include <QString>

#include <string>

// The device a path leads to once every link is followed, or empty when the
// name is no path or leads nowhere (the adapter is not plugged in).
QString ResolvedDevicePath(const std::string& portName);
// The short name for the label: the resolved device relative to /dev
// ("ttyUSB0", "pts/3"); for a path that leads nowhere its last part.
QString ShownPortName(const std::string& portName);
