// The receive side: a read with the port's time-outs kept by poll deadlines,
// and the line-event watch.

#include "serial/CommNotifications.h"
#include "serial/posix/IoErrors.h"
#include "serial/posix/PollTimeout.h"
#include "serial/posix/PosixSerial.h"

#include <linux/serial.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <limits>

namespace PosixSerial {

namespace {

constexpr std::uint32_t NoInterval = std::numeric_limits<std::uint32_t>::max();

// The counters that some drivers keep (see LineEventLedger) cannot be waited
// on together with the stop event (TIOCMIWAIT ignores it), so they are
// sampled at this pace while a line-event wait is pending, and after every
// read.
constexpr std::chrono::milliseconds CounterSamplePeriod{200};

std::optional<std::chrono::steady_clock::time_point> Earliest(
    std::optional<std::chrono::steady_clock::time_point> A, std::optional<std::chrono::steady_clock::time_point> B)
{
    if (!A)
        return B;
    if (!B)
        return A;
    return std::min(*A, *B);
}

}  // namespace

std::optional<LineCounters> SerialPort::ReadLineCounters() const
{
    serial_icounter_struct counters{};
    if (::ioctl(fd.Get(), TIOCGICOUNT, &counters) != 0)
        return std::nullopt;
    return LineCounters{counters.rng, counters.dcd, counters.frame, counters.overrun,
                        counters.parity, counters.brk, counters.buf_overrun};
}

bool SerialPort::SetLineEventMask(std::uint32_t Mask)
{
    eventMask = Mask;
    lineEvents.Start(ReadLineCounters());
    return true;
}

void SerialPort::SampleLineCounters()
{
    if (const std::optional<LineCounters> sampled = ReadLineCounters())
        lineEvents.CountersSampled(*sampled);
}

std::uint32_t SerialPort::PendingLineEvents() const
{
    return lineEvents.Pending(eventMask);
}

TIoStatus SerialPort::PullInput()
{
    const ReceiveOptions options = LoadReceiveOptions();
    unsigned char raw[ReceiveBufferSize];
    bool arrived = false;
    std::uint32_t markedErrors = 0;
    TIoStatus status = TIoStatus::Completed;
    while (read.Count < read.Size) {
        const std::size_t room = std::min<std::size_t>(read.Size - read.Count, sizeof raw);
        const ssize_t got = ::read(fd.Get(), raw, room);
        if (got > 0) {
            // Looked at after the read: bytes that came after a purge never
            // complete a mark begun before it.
            if (const std::uint32_t purges = inputPurges; purges != inputPurgesSeen) {
                inputPurgesSeen = purges;
                decoder.Reset();
            }
            read.Count += static_cast<std::uint32_t>(
                decoder.Decode(raw, static_cast<std::size_t>(got), read.Buffer + read.Count, options, markedErrors));
            arrived = true;
            continue;
        }
        if (got == 0) {  // a hung-up tty reads as end of file
            status = TIoStatus::Failed;
            break;
        }
        if (errno == EINTR)
            continue;
        const TIoStatus reason = IoStatusFromErrno(errno);
        if (reason != TIoStatus::Pending)
            status = reason;
        break;
    }
    if (arrived) {
        read.LastArrival = Clock::now();
        if (lineEvents.HasCounters())
            SampleLineCounters();
        lineEvents.MarksDecoded(markedErrors);
    }
    if (status != TIoStatus::Completed)
        deviceLost = status;
    return status;
}

void SerialPort::ArmReadDeadlines(Clock::time_point Now)
{
    const std::uint32_t interval = readInterval;
    read.IntervalDeadline.reset();
    if (read.Count > 0 && interval != 0 && interval != NoInterval && read.LastArrival)
        read.IntervalDeadline = *read.LastArrival + std::chrono::milliseconds(interval);
    if (!read.TotalDeadline)
        read.TotalDeadline = TotalTimeoutDeadline(Now, readTotalMultiplier, read.Size, readTotalConstant);
}

// A read ends when its buffer is full, when the device is lost, when bytes
// are there and no interval is wanted (all ones), or at a deadline that finds
// bytes. A read never ends empty: a total time-out without bytes starts the
// next one, which keeps the receive thread from spinning on empty reads.
bool SerialPort::ReadComplete() const
{
    if (deviceLost || read.Count == read.Size)
        return true;
    if (read.Count == 0)
        return false;
    if (readInterval == NoInterval)
        return true;
    const auto now = Clock::now();
    return (read.IntervalDeadline && now >= *read.IntervalDeadline) || (read.TotalDeadline && now >= *read.TotalDeadline);
}

TIoStatus SerialPort::StartRead(char* Buffer, std::uint32_t Size, std::uint32_t& Count)
{
    if (deviceLost)
        return *deviceLost;
    read = ReadState{};
    read.Buffer = Buffer;
    read.Size = Size;
    const TIoStatus pulled = PullInput();
    if (pulled != TIoStatus::Completed && read.Count == 0)
        return pulled;
    ArmReadDeadlines(Clock::now());
    if (!ReadComplete())
        return TIoStatus::Pending;
    Count = read.Count;
    return TIoStatus::Completed;
}

TIoStatus SerialPort::FinishRead(std::uint32_t& Count)
{
    // Bytes that came before a hang-up are delivered first; the next read
    // reports the loss.
    if (read.Count == 0 && deviceLost)
        return *deviceLost;
    Count = read.Count;
    return TIoStatus::Completed;
}

TIoStatus SerialPort::StartLineWait(std::uint32_t& EventMask)
{
    if (PendingLineEvents() != 0)
        return FinishLineWait(EventMask);
    watchPending = true;
    nextCounterSample = Clock::now() + CounterSamplePeriod;
    return TIoStatus::Pending;
}

TIoStatus SerialPort::FinishLineWait(std::uint32_t& EventMask)
{
    EventMask = PendingLineEvents();
    // Modem changes are reported once; errors stay until ClearErrors.
    lineEvents.ModemReported();
    watchPending = false;
    return TIoStatus::Completed;
}

TIoStatus SerialPort::ClearErrors(std::uint32_t& Errors)
{
    Errors = lineEvents.TakeErrors();
    return TIoStatus::Completed;
}

TReceiveWait SerialPort::WaitForReceive(const EventFd& StopEvent)
{
    for (;;) {
        const bool readDone = ReadComplete();
        // A finished read still polls (without waiting) so the stop event wins.
        std::optional<Clock::time_point> wake = Clock::now();
        if (!readDone) {
            wake = Earliest(read.IntervalDeadline, read.TotalDeadline);
            if (watchPending && lineEvents.HasCounters())
                wake = Earliest(wake, nextCounterSample);
        }
        const StopPoll polled =
            PollWithStop(StopEvent, fd.Get(), static_cast<short>(readDone || deviceLost ? 0 : POLLIN), wake);
        if (polled.Result == StopPoll::Failed)
            return TReceiveWait::Failed;
        if (polled.Result == StopPoll::Stop)
            return TReceiveWait::Stop;

        const short device = polled.DeviceEvents;
        if (device & POLLNVAL) {
            deviceLost = TIoStatus::InvalidHandle;
        } else if (device != 0 && !deviceLost) {
            const std::uint32_t before = read.Count;
            const TIoStatus pulled = PullInput();
            // A device that reports an error or hang-up but yields nothing
            // would wake us for ever: it is lost.
            if (pulled == TIoStatus::Completed && read.Count == before && (device & (POLLERR | POLLHUP)))
                deviceLost = TIoStatus::Failed;
            ArmReadDeadlines(Clock::now());
        }
        if (watchPending && lineEvents.HasCounters() && Clock::now() >= nextCounterSample) {
            SampleLineCounters();
            nextCounterSample = Clock::now() + CounterSamplePeriod;
        }
        if (read.Count == 0 && read.TotalDeadline && Clock::now() >= *read.TotalDeadline) {
            read.TotalDeadline.reset();
            ArmReadDeadlines(Clock::now());
        }
        // A line event is reported before a read that ended at the same time.
        if (watchPending && PendingLineEvents() != 0)
            return TReceiveWait::LineEvent;
        if (ReadComplete())
            return TReceiveWait::ReadFinished;
    }
}

}  // namespace PosixSerial
