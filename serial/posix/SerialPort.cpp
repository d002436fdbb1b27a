// Opening, configuring, purging and closing the device.

#include "serial/posix/PosixSerial.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace PosixSerial {

SerialPort::SerialPort(UniqueFd Fd) : fd(std::move(Fd)) {}

std::unique_ptr<SerialPort> SerialPort::Open(const std::string& Path, OpenFailure& Failure, int* Error)
{
    Failure = OpenFailure::CannotOpen;
    // The errno of a failed call, read before anything can change it.
    const auto failedCall = [Error] {
        if (Error)
            *Error = errno;
        return nullptr;
    };
    if (Error)
        *Error = 0;
    // Everything is decided from the node first: opening some devices acts
    // (a watchdog arms), and nothing may be changed on a device we refuse.
    struct stat named {};
    if (::stat(Path.c_str(), &named) != 0)
        return failedCall();
    if (!S_ISCHR(named.st_mode)) {
        Failure = OpenFailure::NotCharacterDevice;
        return nullptr;
    }
    switch (KindOfDevice(Path, named.st_rdev)) {
    case DeviceKind::OperatorsTerminal:
        errno = EACCES;
        return nullptr;
    case DeviceKind::NotTerminal:
        Failure = OpenFailure::NotTerminal;
        errno = ENOTTY;
        return nullptr;
    default:
        break;
    }

    // O_NONBLOCK: every wait is our own poll that also watches the stop
    // event; O_NOCTTY: a serial port must never become our controlling tty.
    UniqueFd opened(::open(Path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (!opened.Valid())
        return failedCall();
    // The node judged above is the device opened, not one put in its place.
    struct stat info {};
    if (::fstat(opened.Get(), &info) != 0 || !S_ISCHR(info.st_mode) || info.st_rdev != named.st_rdev)
        return nullptr;
    termios present{};
    if (::tcgetattr(opened.Get(), &present) != 0) {
        Failure = OpenFailure::NotTerminal;
        return nullptr;
    }
    // Exclusive use. TIOCEXCL below keeps other openers out, but root ignores
    // it; the advisory lock also stops a second opener running as root.
    if (::flock(opened.Get(), LOCK_EX | LOCK_NB) != 0)
        return failedCall();
    if (::ioctl(opened.Get(), TIOCEXCL) != 0) {
        Failure = OpenFailure::NotTerminal;
        return nullptr;
    }
    Failure = OpenFailure::None;
    return std::unique_ptr<SerialPort>(new SerialPort(std::move(opened)));
}

SerialPort::~SerialPort()
{
    // A pty slave's tty outlives our close while its master is open, and the
    // exclusive flag would refuse the next opener.
    ::ioctl(fd.Get(), TIOCNXCL);
    // close() of a tty waits up to the driver's closing wait (30 s) for
    // output held back by flow control; drop it instead.
    ::tcflush(fd.Get(), TCIOFLUSH);
}

void SerialPort::ApplyLineSettings(const LineSettings& Settings)
{
    termios tio{};
    if (::tcgetattr(fd.Get(), &tio) != 0)
        return;
    // A frame the port cannot do is not reported; the rest still applies.
    BuildTermios(tio, Settings);
    if (::tcsetattr(fd.Get(), TCSANOW, &tio) != 0)
        return;
    // What the reader does with the bytes changes with the line, not before.
    parityCheck = Settings.ParityCheck;
    replaceErrorChar = Settings.ReplaceErrorChar;
    errorChar = Settings.ErrorChar;
    discardNull = Settings.DiscardNull;
    if (!StandardSpeed(Settings.BaudRate))
        ApplyCustomBaudRate(fd.Get(), Settings.BaudRate);
    // Ptys have no modem lines and refuse these; that is not a failure.
    const ModemLineChange lines = ModemLinesFor(Settings);
    if (lines.Raise != 0)
        ::ioctl(fd.Get(), TIOCMBIS, &lines.Raise);
    if (lines.Drop != 0)
        ::ioctl(fd.Get(), TIOCMBIC, &lines.Drop);
}

void SerialPort::ApplyTimeouts(const Timeouts& Values)
{
    readInterval = Values.ReadInterval;
    readTotalMultiplier = Values.ReadTotalMultiplier;
    readTotalConstant = Values.ReadTotalConstant;
    writeTotalMultiplier = Values.WriteTotalMultiplier;
    writeTotalConstant = Values.WriteTotalConstant;
}

void SerialPort::PurgeAll()
{
    ::tcflush(fd.Get(), TCIOFLUSH);
    ++inputPurges;
}

void SerialPort::PurgeInput()
{
    ::tcflush(fd.Get(), TCIFLUSH);
    ++inputPurges;
}

void SerialPort::PurgeOutput()
{
    ::tcflush(fd.Get(), TCOFLUSH);
}

ReceiveOptions SerialPort::LoadReceiveOptions() const
{
    return ReceiveOptions{parityCheck.load(), replaceErrorChar.load(), errorChar.load(), discardNull.load()};
}

}  // namespace PosixSerial
