#pragma once
// Who may use a port and who is using it: the facts behind a refused open
// that an operator can act on. Read from the device node and /proc without
// opening the port, so asking never disturbs a line in use.

#include <string>
#include <sys/types.h>
#include <vector>

namespace PosixSerial {

// The group that owns the device node a port name stands for (a link such as
// /dev/serial/by-id/... is followed): its name, or its number where the
// system has no name for it. Empty when the node cannot be examined.
std::string DeviceGroup(const std::string& CommName);

// The login name of this process's effective user, or its number.
std::string CurrentUserName();

struct PortHolder {
    pid_t Pid = 0;
    std::string Name;  // the process's command name (/proc/<pid>/comm)
};

// The other processes that have the port's device open, found in the
// descriptor tables under /proc, in ascending process ID. Only processes
// this user may inspect are seen (all of them for root).
std::vector<PortHolder> ProcessesHolding(const std::string& CommName);

}  // namespace PosixSerial
