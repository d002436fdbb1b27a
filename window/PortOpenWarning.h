#pragma once
// The warning shown when the port would not open. Its first line is always
// the panel's usual one; where the system tells why (no permission, another
// program holds the port) a second line says what the operator can do.

#include "serial/posix/PortAccess.h"

#include <exception>
#include <string>
#include <vector>

// What is known about a refused open.
struct PortRefusal {
    int error = 0;            // errno of the failed call, 0 when unknown
    std::string user;         // the user the panel runs as
    std::string deviceGroup;  // the group owning the device node, empty when unknown
    std::vector<PosixSerial::PortHolder> holders;  // other processes that have the port open
};

// The refusal as the system describes it now: the user, the device's group
// and, for a port found busy, the processes holding it.
PortRefusal ExaminePortRefusal(const std::string& portName, int error);

// The warning's text (UTF-8), one or two lines.
std::string PortOpenWarningText(const std::string& portName, const PortRefusal& refusal);

// The warning for a failure of OpenPort on portName, looked into at once.
std::string PortOpenWarning(const std::string& portName, const std::exception& failure);
