// Which character devices may be opened as a serial port, told from the node
// alone, before anything is opened.

#include "serial/posix/PosixSerial.h"

#include <linux/magic.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <sstream>
#include <string_view>

namespace PosixSerial {

namespace {

// /dev/tty stands for whatever terminal the caller has; /dev/console is the
// system's.
constexpr unsigned TtyMajor = 5;
constexpr unsigned CallersTerminalMinor = 0;
constexpr unsigned ConsoleMinor = 1;

// The controlling terminal of this process, from the tty_nr field of
// /proc/self/stat (major in bits 8-19, minor in bits 0-7 and 20-31).
std::optional<dev_t> ControllingTerminal()
{
    std::ifstream stat("/proc/self/stat");
    std::string line;
    std::getline(stat, line);
    const auto nameEnd = line.rfind(')');  // the command name may hold blanks
    if (nameEnd == std::string::npos)
        return std::nullopt;
    std::istringstream fields(line.substr(nameEnd + 1));
    std::string state;
    long parent = 0, group = 0, session = 0, terminal = 0;
    if (!(fields >> state >> parent >> group >> session >> terminal) || terminal == 0)
        return std::nullopt;
    const auto nr = static_cast<unsigned long>(terminal);
    return ::makedev((nr >> 8) & 0xfff, (nr & 0xff) | ((nr >> 12) & 0xfff00));
}

// Every tty driver registers its devices in sysfs's tty class.
bool InTtyClass(dev_t Device)
{
    const std::string link =
        "/sys/dev/char/" + std::to_string(major(Device)) + ":" + std::to_string(minor(Device)) + "/subsystem";
    char target[PATH_MAX];
    const ssize_t length = ::readlink(link.c_str(), target, sizeof target);
    return length > 0 && std::string_view(target, static_cast<std::size_t>(length)).ends_with("/tty");
}

// Pseudo-terminal slaves are not in sysfs; they live on devpts.
bool OnDevpts(const std::string& Path)
{
    struct statfs fileSystem {};
    return ::statfs(Path.c_str(), &fileSystem) == 0 && fileSystem.f_type == DEVPTS_SUPER_MAGIC;
}

}  // namespace

DeviceKind KindOfDevice(const std::string& Path, dev_t Device)
{
    if (Device == ::makedev(TtyMajor, CallersTerminalMinor) || Device == ::makedev(TtyMajor, ConsoleMinor) ||
        Device == ControllingTerminal())
        return DeviceKind::OperatorsTerminal;
    if (InTtyClass(Device) || OnDevpts(Path))
        return DeviceKind::Port;
    return DeviceKind::NotTerminal;
}

}  // namespace PosixSerial
