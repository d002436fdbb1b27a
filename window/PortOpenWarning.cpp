#include "PortOpenWarning.h"

#include "serial/TComm.h"

#include <cerrno>

namespace {

bool IsPermissionDenied(int error) { return error == EACCES || error == EPERM; }

// TIOCEXCL refuses a second opener with EBUSY; our own advisory lock, held
// by another panel, with EWOULDBLOCK.
bool IsBusy(int error) { return error == EBUSY || error == EWOULDBLOCK; }

std::string PermissionLine(const PortRefusal& refusal)
{
    if (refusal.deviceGroup.empty())
        return "当前用户" + refusal.user + "无权使用此串口:请将该用户加入此串口设备所属的组,然后重新登录!";
    return "当前用户" + refusal.user + "无权使用此串口,该设备属于" + refusal.deviceGroup + "组:请将该用户加入" +
           refusal.deviceGroup + "组(sudo usermod -aG " + refusal.deviceGroup + " " + refusal.user +
           "),然后重新登录!";
}

std::string HoldersLine(const std::vector<PosixSerial::PortHolder>& holders)
{
    std::string programs;
    for (const PosixSerial::PortHolder& holder : holders)
        programs += (programs.empty() ? "" : "、") + holder.Name + "(进程号" + std::to_string(holder.Pid) + ")";
    return "此串口正被程序" + programs + "占用!";
}

}  // namespace

PortRefusal ExaminePortRefusal(const std::string& portName, int error)
{
    PortRefusal refusal;
    refusal.error = error;
    if (IsPermissionDenied(error)) {
        refusal.user = PosixSerial::CurrentUserName();
        refusal.deviceGroup = PosixSerial::DeviceGroup(portName);
    } else if (IsBusy(error)) {
        refusal.holders = PosixSerial::ProcessesHolding(portName);
    }
    return refusal;
}

std::string PortOpenWarningText(const std::string& portName, const PortRefusal& refusal)
{
    const std::string first = "对不起,打开串口" + portName + "失败!可能此串口不存在或被其它软件占用!";
    if (IsPermissionDenied(refusal.error))
        return first + "\n" + PermissionLine(refusal);
    if (IsBusy(refusal.error) && !refusal.holders.empty())
        return first + "\n" + HoldersLine(refusal.holders);
    return first;
}

std::string PortOpenWarning(const std::string& portName, const std::exception& failure)
{
    const auto* comms = dynamic_cast<const ECommsError*>(&failure);
    return PortOpenWarningText(portName, ExaminePortRefusal(portName, comms ? comms->SystemError() : 0));
}
