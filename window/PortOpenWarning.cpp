/*
 * Turns a failed port open into the operator's warning. PortOpenWarning takes the errno from an
 * ECommsError, or 0 for any other exception. ExaminePortRefusal asks the system about that errno
 * at once, and PortOpenWarningText words the result. The wording depends only on the PortRefusal
 * it is given, so a refusal built by hand words the same way.
 */
#include "PortOpenWarning.h"

#include "serial/TComm.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <cerrno>

namespace {

// EACCES and EPERM both lead to the permission line, and only these two trigger the user and group
// lookups.
bool IsPermissionDenied(int error) { return error == EACCES || error == EPERM; }

// TIOCEXCL refuses a second opener with EBUSY; our own advisory lock, held
// by another panel, with EWOULDBLOCK.
bool IsBusy(int error) { return error == EBUSY || error == EWOULDBLOCK; }

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

std::string PermissionLine(const PortRefusal& refusal)
{
    // Without a known group the line can only say to join the device's group. With one, it names
    // the group and the usermod command, using %2 twice.
    if (refusal.deviceGroup.empty())
        return QCoreApplication::translate("PortOpenWarning", "当前用户%1无权使用此串口:请将该用户加入此串口设备所属的组,然后重新登录!")
            .arg(Text(refusal.user)).toStdString();
    return QCoreApplication::translate("PortOpenWarning", "当前用户%1无权使用此串口,该设备属于%2组:请将该用户加入%2组(sudo usermod -aG %2 %1),然后重新登录!")
        .arg(Text(refusal.user), Text(refusal.deviceGroup)).toStdString();
}

std::string HoldersLine(const std::vector<PosixSerial::PortHolder>& holders)
{
    QStringList programs;
    // Each holder becomes "name(pid)", and the entries are joined with the translated list
    // separator, so two holders give one line naming both.
    for (const PosixSerial::PortHolder& holder : holders)
        programs << QCoreApplication::translate("PortOpenWarning", "%1(进程号%2)").arg(Text(holder.Name)).arg(holder.Pid);
    return QCoreApplication::translate("PortOpenWarning", "此串口正被程序%1占用!")
        .arg(programs.join(QCoreApplication::translate("PortOpenWarning", "、"))).toStdString();
}

}  // namespace

PortRefusal ExaminePortRefusal(const std::string& portName, int error)
{
    PortRefusal refusal;
    refusal.error = error;
    // Only the lookups this error calls for are made; any other error, 0 included, leaves user,
    // group and holders empty.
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
    const std::string first =
        QCoreApplication::translate("PortOpenWarning", "对不起,打开串口%1失败!可能此串口不存在或被其它软件占用!")
            .arg(Text(portName)).toStdString();
    if (IsPermissionDenied(refusal.error))
        return first + "\n" + PermissionLine(refusal);
    // A busy port where no holder was found gets the first line alone, as any other error does.
    if (IsBusy(refusal.error) && !refusal.holders.empty())
        return first + "\n" + HoldersLine(refusal.holders);
    return first;
}

std::string PortOpenWarning(const std::string& portName, const std::exception& failure)
{
    // Any exception that is not an ECommsError gives error 0, which leads to the first line alone.
    const auto* comms = dynamic_cast<const ECommsError*>(&failure);
    return PortOpenWarningText(portName, ExaminePortRefusal(portName, comms ? comms->SystemError() : 0));
}
