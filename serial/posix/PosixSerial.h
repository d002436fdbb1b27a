#pragma once
// The serial component's platform layer on Linux: termios, the modem-control
// ioctls, eventfd and poll. Nothing outside serial/posix/ calls the platform.
//
// Line settings are built as small pure functions on a termios value so they
// can be checked without a device; SerialPort applies them and runs the
// workers' reads, writes and line-event waits with poll and deadlines.

#include "serial/TPortIo.h"

#include <termios.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <cstdint>
#include <optional>
#include <string>

namespace PosixSerial {

// --- descriptors and events -------------------------------------------------

// Owns one file descriptor.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int Fd) : fd(Fd) {}
    UniqueFd(UniqueFd&& Other) noexcept : fd(Other.Release()) {}
    UniqueFd& operator=(UniqueFd&& Other) noexcept;
    ~UniqueFd();

    int Get() const { return fd; }
    bool Valid() const { return fd >= 0; }
    int Release();

private:
    int fd = -1;
};

// An eventfd used as an event. As a manual-reset event (the stop event) it
// stays readable once set, so every poll that includes it returns at once.
class EventFd {
public:
    EventFd();  // throws std::system_error when the kernel refuses one
    void Set() const;
    void Reset() const;  // for auto-reset use: consume what Set left
    bool IsSet() const;  // a zero-time wait
    int Descriptor() const { return fd.Get(); }

private:
    UniqueFd fd;
};

enum class WakeReason : std::uint8_t { First, Second, Failed };
// Sleeps without a time-out until one of the two events is set; First wins
// when both are.
WakeReason WaitForEither(const EventFd& First, const EventFd& Second);

// Raises or lowers the calling thread by Steps levels of niceness. Raising
// needs CAP_SYS_NICE; without it the thread keeps its level.
void ApplyThreadPriority(int Steps);

// --- device path and opening -----------------------------------------------

// "COM<n>" (any case, n >= 1) names /dev/ttyS<n-1>; a path starting with '/'
// is used as it is; any other name is taken under /dev/. None for a name
// without a leading '/' that holds a '/' or "..": it would leave /dev.
std::optional<std::string> DevicePathFor(const std::string& CommName);

// Why Open gave no port. CannotOpen also stands for a device refused because
// it is the operator's terminal (/dev/tty, the controlling terminal under
// its own name) or the system console; NotTerminal for a character device
// that is no tty, found from its node before it is opened.
enum class OpenFailure : std::uint8_t { None, CannotOpen, NotCharacterDevice, NotTerminal };

// What the node Path (already known to be a character device Device) may
// be, decided without opening it: a tty is in sysfs's tty class, or lives on
// a devpts file system.
enum class DeviceKind : std::uint8_t { Port, OperatorsTerminal, NotTerminal };
DeviceKind KindOfDevice(const std::string& Path, dev_t Device);

// --- line settings -----------------------------------------------------------

// How a control line (DTR, RTS) is driven, numbered as the settings store it.
enum class LineControl : std::uint8_t { Disable = 0, Enable = 1, Handshake = 2, Toggle = 3 };

// Every line setting of the component. termios has nothing for DSR
// handshake and sensitivity, for stopping our output after we sent XOFF
// (TxContinueOnXoff false) or for the XON/XOFF thresholds (the line
// discipline keeps its own); those values travel along unused.
struct LineSettings {
    std::uint32_t BaudRate = 9600;
    bool ParityCheck = false;
    bool OutxCtsFlow = false;
    bool OutxDsrFlow = false;
    LineControl DtrControl = LineControl::Enable;
    bool DsrSensitivity = false;
    bool TxContinueOnXoff = true;
    bool OutX = true;
    bool InX = true;
    bool ReplaceErrorChar = false;
    bool DiscardNull = false;
    LineControl RtsControl = LineControl::Enable;
    std::uint16_t XonLimit = 500;
    std::uint16_t XoffLimit = 500;
    std::uint8_t ByteSize = 8;  // 5 to 8
    std::uint8_t Parity = 0;    // 0 none, 1 odd, 2 even, 3 mark, 4 space
    std::uint8_t StopBits = 0;  // 0 one, 1 one and a half, 2 two
    char XonChar = 17;
    char XoffChar = 19;
    char ErrorChar = 0;
};

// Pure builders, one per concern.
void MakeRawBase(termios& Tio);
// False for combinations a UART cannot do: 1.5 stop bits exist only with 5
// data bits, and 2 stop bits not with 5. The part that cannot be done keeps
// its present value; the data bits are set whenever they are 5 to 8.
bool SetFrame(termios& Tio, std::uint8_t ByteSize, std::uint8_t StopBits);
void SetParityBits(termios& Tio, std::uint8_t Parity);
void SetInputMarking(termios& Tio, bool ParityCheck);
void SetSoftwareFlow(termios& Tio, bool OutX, bool InX, char XonChar, char XoffChar);
void SetHardwareFlow(termios& Tio, bool CtsFlow, LineControl Rts);
// The B* constant of a standard rate; none for a rate only BOTHER can set.
std::optional<speed_t> StandardSpeed(std::uint32_t BaudRate);
// All of the above on the port's present settings. Everything that can be
// done is built, also when the frame cannot; false then.
bool BuildTermios(termios& Tio, const LineSettings& Settings);

struct ModemLineChange {
    int Raise = 0;  // TIOCM_* bits for TIOCMBIS
    int Drop = 0;   // TIOCM_* bits for TIOCMBIC
};
ModemLineChange ModemLinesFor(const LineSettings& Settings);
// Sets a rate that has no B* constant on an open tty (termios2, BOTHER).
void ApplyCustomBaudRate(int Fd, std::uint32_t BaudRate);

struct Timeouts {
    std::uint32_t ReadInterval = 100;
    std::uint32_t ReadTotalMultiplier = 0;
    std::uint32_t ReadTotalConstant = 0;
    std::uint32_t WriteTotalMultiplier = 0;
    std::uint32_t WriteTotalConstant = 0;
};

// What the reader does with the bytes the line discipline hands it.
struct ReceiveOptions {
    bool ParityCheck = false;
    bool ReplaceErrorChar = false;
    char ErrorChar = 0;
    bool DiscardNull = false;
};

// Undoes PARMRK marking: "\377\377" is a literal 0xFF, "\377\0c" marks byte c
// as received with an error ("\377\0\0" without parity checking is a break).
// A 0xFF before any other byte is dropped (see Decode's source for why).
// Keeps its state between reads, since a mark may be split across two.
class MarkedInputDecoder {
public:
    // Decodes In into Out (room for at least InCount bytes); answers the
    // number of data bytes written, never more than InCount, and adds CE_*
    // flags for marks found. Whatever the input, cutting it into several
    // calls gives the same bytes and flags as one call.
    std::size_t Decode(const unsigned char* In, std::size_t InCount, char* Out, const ReceiveOptions& Options,
                       std::uint32_t& Errors);
    // Forgets a mark begun in bytes that a purge has since discarded.
    void Reset();

private:
    enum class State : std::uint8_t { Plain, AfterEscape, AfterMark };
    State state = State::Plain;
};

// --- the open port -----------------------------------------------------------

// One open serial device and the workers' I/O on it. Owned by the component;
// the receive side is used by the receive thread only, the transmit side by
// the transmit thread only, and the settings travel as atomics.
class SerialPort final : public TPortIo {
public:
    // Opens Path for exclusive use; Failure says why when none is returned.
    static std::unique_ptr<SerialPort> Open(const std::string& Path, OpenFailure& Failure);
    ~SerialPort() override;  // purges output and closes

    void ApplyLineSettings(const LineSettings& Settings);
    void ApplyTimeouts(const Timeouts& Values);
    void PurgeAll();
    bool SetLineEventMask(std::uint32_t Mask) override;
    TIoStatus StartRead(char* Buffer, std::uint32_t Size, std::uint32_t& Count) override;
    TIoStatus FinishRead(std::uint32_t& Count) override;
    TIoStatus StartLineWait(std::uint32_t& EventMask) override;
    TIoStatus FinishLineWait(std::uint32_t& EventMask) override;
    TIoStatus ClearErrors(std::uint32_t& Errors) override;
    TReceiveWait WaitForReceive(const EventFd& StopEvent) override;
    void PurgeInput() override;

    TIoStatus StartWrite(const char* Data, std::uint32_t Size, std::uint32_t& Written) override;
    TWriteWait WaitForWrite(const EventFd& StopEvent) override;
    TIoStatus FinishWrite(std::uint32_t& Written) override;
    void PurgeOutput() override;

private:
    using Clock = std::chrono::steady_clock;
    explicit SerialPort(UniqueFd Fd);

    // The driver's counters that become line events.
    struct LineCounters {
        int Rng = 0, Dcd = 0, Frame = 0, Overrun = 0, Parity = 0, Brk = 0, BufOverrun = 0;
    };
    std::optional<LineCounters> ReadLineCounters() const;  // none where the driver keeps none

    ReceiveOptions LoadReceiveOptions() const;
    TIoStatus PullInput();
    bool ReadComplete() const;
    void ArmReadDeadlines(Clock::time_point Now);
    std::uint32_t SampleLineCounters();  // answers the CE_* flags it found
    std::uint32_t PendingLineEvents() const;
    TIoStatus PushOutput();

    UniqueFd fd;

    // Settings written by the component's thread, read by the workers.
    std::atomic<std::uint32_t> readInterval{100};
    std::atomic<std::uint32_t> readTotalMultiplier{0};
    std::atomic<std::uint32_t> readTotalConstant{0};
    std::atomic<std::uint32_t> writeTotalMultiplier{0};
    std::atomic<std::uint32_t> writeTotalConstant{0};
    std::atomic<bool> parityCheck{false};
    std::atomic<bool> replaceErrorChar{false};
    std::atomic<char> errorChar{0};
    std::atomic<bool> discardNull{false};

    // Receive side (receive thread only).
    struct ReadState {
        char* Buffer = nullptr;
        std::uint32_t Size = 0;
        std::uint32_t Count = 0;
        std::optional<Clock::time_point> LastArrival;
        std::optional<Clock::time_point> IntervalDeadline;
        std::optional<Clock::time_point> TotalDeadline;
    } read;
    MarkedInputDecoder decoder;
    // Purges of input, counted by whichever thread purges; the reader resets
    // its decoder when the count has moved since it last looked.
    std::atomic<std::uint32_t> inputPurges{0};
    std::uint32_t inputPurgesSeen = 0;
    std::optional<TIoStatus> deviceLost;  // sticky: the device failed or went away
    Clock::time_point nextCounterSample;
    std::uint32_t eventMask = 0;
    bool watchPending = false;
    bool countersAvailable = false;
    std::uint32_t pendingErrors = 0;
    std::uint32_t pendingModem = 0;
    LineCounters lastCounters;

    // Transmit side (transmit thread only).
    struct WriteState {
        const char* Data = nullptr;
        std::uint32_t Size = 0;
        std::uint32_t Written = 0;
        TIoStatus Outcome = TIoStatus::Pending;
        std::optional<Clock::time_point> Deadline;
    } write;
};

}  // namespace PosixSerial
