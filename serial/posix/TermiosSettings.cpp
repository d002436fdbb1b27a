// Line settings as termios bits. Pure functions: no device is touched here.

#include "serial/posix/PosixSerial.h"

#include <sys/ioctl.h>

#include <array>
#include <utility>

namespace PosixSerial {

void MakeRawBase(termios& Tio)
{
    ::cfmakeraw(&Tio);
    // No modem control of the port's life (CLOCAL) and a working receiver.
    Tio.c_cflag |= CLOCAL | CREAD;
    // A non-blocking read then answers EAGAIN when nothing is there, so a
    // read of 0 bytes can only mean that the device hung up. Time-outs are
    // kept by the reader with poll, never with VMIN/VTIME.
    Tio.c_cc[VMIN] = 1;
    Tio.c_cc[VTIME] = 0;
}

bool SetFrame(termios& Tio, std::uint8_t ByteSize, std::uint8_t StopBits)
{
    static constexpr std::array<tcflag_t, 4> sizes{CS5, CS6, CS7, CS8};
    bool accepted = true;
    if (ByteSize >= 5 && ByteSize <= 8)
        Tio.c_cflag = (Tio.c_cflag & ~CSIZE) | sizes[ByteSize - 5];
    else
        accepted = false;
    // An 8250-style UART sends 1.5 stop bits for CSTOPB with 5 data bits and
    // has no 2 stop bits there; 1.5 with more data bits does not exist.
    const bool fiveBits = (Tio.c_cflag & CSIZE) == CS5;
    if (StopBits == 0)
        Tio.c_cflag &= ~CSTOPB;
    else if ((StopBits == 1 && fiveBits) || (StopBits == 2 && !fiveBits))
        Tio.c_cflag |= CSTOPB;
    else
        accepted = false;
    return accepted;
}

void SetParityBits(termios& Tio, std::uint8_t Parity)
{
    Tio.c_cflag &= ~(PARENB | PARODD | CMSPAR);
    switch (Parity) {
    case 1:  // odd
        Tio.c_cflag |= PARENB | PARODD;
        break;
    case 2:  // even
        Tio.c_cflag |= PARENB;
        break;
    case 3:  // mark: the parity bit is always 1
        Tio.c_cflag |= PARENB | CMSPAR | PARODD;
        break;
    case 4:  // space: the parity bit is always 0
        Tio.c_cflag |= PARENB | CMSPAR;
        break;
    default:
        break;
    }
}

void SetInputMarking(termios& Tio, bool ParityCheck)
{
    // Errors and breaks arrive marked in the byte stream (PARMRK) so that
    // the reader can report them where they happened; a break must neither
    // be dropped (IGNBRK) nor raise a signal (BRKINT). A literal 0xFF then
    // arrives doubled, which the reader undoes.
    Tio.c_iflag &= ~(IGNBRK | BRKINT | IGNPAR | ISTRIP | INPCK);
    Tio.c_iflag |= PARMRK;
    if (ParityCheck)
        Tio.c_iflag |= INPCK;
}

void SetSoftwareFlow(termios& Tio, bool OutX, bool InX, char XonChar, char XoffChar)
{
    // Never IXANY: with it any byte from the switcher would restart our
    // output after it sent XOFF.
    Tio.c_iflag &= ~(IXON | IXOFF | IXANY);
    if (OutX)
        Tio.c_iflag |= IXON;
    if (InX)
        Tio.c_iflag |= IXOFF;
    Tio.c_cc[VSTART] = static_cast<cc_t>(XonChar);
    Tio.c_cc[VSTOP] = static_cast<cc_t>(XoffChar);
}

void SetHardwareFlow(termios& Tio, bool CtsFlow, LineControl Rts)
{
    // Linux has one flag for both directions of RTS/CTS handshake.
    if (CtsFlow || Rts == LineControl::Handshake)
        Tio.c_cflag |= CRTSCTS;
    else
        Tio.c_cflag &= ~CRTSCTS;
}

std::optional<speed_t> StandardSpeed(std::uint32_t BaudRate)
{
    static constexpr std::array<std::pair<std::uint32_t, speed_t>, 31> rates{{
        {50, B50},         {75, B75},         {110, B110},       {134, B134},       {150, B150},
        {200, B200},       {300, B300},       {600, B600},       {1200, B1200},     {1800, B1800},
        {2400, B2400},     {4800, B4800},     {9600, B9600},     {19200, B19200},   {38400, B38400},
        {57600, B57600},   {115200, B115200}, {230400, B230400}, {460800, B460800}, {500000, B500000},
        {576000, B576000}, {921600, B921600}, {1000000, B1000000}, {1152000, B1152000}, {1500000, B1500000},
        {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000}, {3500000, B3500000}, {4000000, B4000000},
        {0, B0},
    }};
    for (const auto& [rate, code] : rates)
        if (rate == BaudRate)
            return code;
    return std::nullopt;
}

bool BuildTermios(termios& Tio, const LineSettings& Settings)
{
    // A frame the UART cannot do must not leave the rest of the line as it
    // was: on a fresh tty that is cooked mode with echo.
    MakeRawBase(Tio);
    const bool frameAccepted = SetFrame(Tio, Settings.ByteSize, Settings.StopBits);
    SetParityBits(Tio, Settings.Parity);
    SetInputMarking(Tio, Settings.ParityCheck);
    SetSoftwareFlow(Tio, Settings.OutX, Settings.InX, Settings.XonChar, Settings.XoffChar);
    SetHardwareFlow(Tio, Settings.OutxCtsFlow, Settings.RtsControl);
    // A rate without a B* constant is set afterwards through termios2.
    if (const auto speed = StandardSpeed(Settings.BaudRate)) {
        ::cfsetispeed(&Tio, *speed);
        ::cfsetospeed(&Tio, *speed);
    }
    return frameAccepted;
}

ModemLineChange ModemLinesFor(const LineSettings& Settings)
{
    ModemLineChange change;
    // termios has no DTR handshake: DTR stays raised, as when enabled.
    if (Settings.DtrControl == LineControl::Disable)
        change.Drop |= TIOCM_DTR;
    else
        change.Raise |= TIOCM_DTR;
    // Under RTS handshake the driver lowers RTS while its input is full, but
    // turning on CRTSCTS does not raise it: coming from RtsDisable it would
    // stay low, so it is raised here. RTS toggling around each transmission
    // has no termios equivalent: RTS is simply raised.
    if (Settings.RtsControl == LineControl::Disable)
        change.Drop |= TIOCM_RTS;
    else
        change.Raise |= TIOCM_RTS;
    return change;
}

}  // namespace PosixSerial
