// Device ownership from stat, process names and descriptors from /proc.

#include "serial/posix/PortAccess.h"

#include "serial/posix/PosixSerial.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace PosixSerial {

namespace {

// The node a port name stands for; false when it names none.
bool StatPort(const std::string& CommName, struct stat& Node)
{
    const std::optional<std::string> path = DevicePathFor(CommName);
    return path && ::stat(path->c_str(), &Node) == 0;
}

// getgrgid_r and getpwuid_r need a buffer; their own hint may be absent.
std::vector<char> LookupBuffer(int SizeName)
{
    const long hint = ::sysconf(SizeName);
    return std::vector<char>(hint > 0 ? static_cast<std::size_t>(hint) : 16384);
}

// A directory name of /proc that is a process ID.
bool ParsePid(const std::string& Name, pid_t& Pid)
{
    const char* end = Name.data() + Name.size();
    const auto [at, error] = std::from_chars(Name.data(), end, Pid);
    return error == std::errc() && at == end && Pid > 0;
}

std::string CommandName(const std::filesystem::path& ProcessDir)
{
    std::ifstream comm(ProcessDir / "comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

// True when one of the process's descriptors is the character device Device.
bool HoldsDevice(const std::filesystem::path& ProcessDir, dev_t Device)
{
    std::error_code error;
    // A process of another user, or one that ended meanwhile, cannot be read.
    for (std::filesystem::directory_iterator fd(ProcessDir / "fd", error), end; !error && fd != end;
         fd.increment(error)) {
        struct stat target {};
        // stat() follows the descriptor's link to the open file itself.
        if (::stat(fd->path().c_str(), &target) == 0 && S_ISCHR(target.st_mode) && target.st_rdev == Device)
            return true;
    }
    return false;
}

}  // namespace

std::string DeviceGroup(const std::string& CommName)
{
    struct stat node {};
    if (!StatPort(CommName, node))
        return {};
    std::vector<char> buffer = LookupBuffer(_SC_GETGR_R_SIZE_MAX);
    group entry {};
    group* found = nullptr;
    if (::getgrgid_r(node.st_gid, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return found->gr_name;
    return std::to_string(node.st_gid);
}

std::string CurrentUserName()
{
    const uid_t user = ::geteuid();
    std::vector<char> buffer = LookupBuffer(_SC_GETPW_R_SIZE_MAX);
    passwd entry {};
    passwd* found = nullptr;
    if (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return found->pw_name;
    return std::to_string(user);
}

std::vector<PortHolder> ProcessesHolding(const std::string& CommName)
{
    std::vector<PortHolder> holders;
    struct stat node {};
    if (!StatPort(CommName, node) || !S_ISCHR(node.st_mode))
        return holders;
    const pid_t self = ::getpid();
    std::error_code error;
    for (std::filesystem::directory_iterator process("/proc", error), end; !error && process != end;
         process.increment(error)) {
        pid_t pid = 0;
        if (!ParsePid(process->path().filename().string(), pid) || pid == self)
            continue;
        if (HoldsDevice(process->path(), node.st_rdev))
            holders.push_back({pid, CommandName(process->path())});
    }
    std::sort(holders.begin(), holders.end(), [](const PortHolder& a, const PortHolder& b) { return a.Pid < b.Pid; });
    return holders;
}

}  // namespace PosixSerial
