// The transmit side: a write that goes on under poll until every byte is
// taken by the driver, the write time-out runs out, or the stop event is set.

#include "serial/posix/IoErrors.h"
#include "serial/posix/PollTimeout.h"
#include "serial/posix/PosixSerial.h"

#include <unistd.h>

namespace PosixSerial {

TIoStatus SerialPort::PushOutput()
{
    while (write.Written < write.Size) {
        const ssize_t put = ::write(fd.Get(), write.Data + write.Written, write.Size - write.Written);
        if (put > 0) {
            write.Written += static_cast<std::uint32_t>(put);
            continue;
        }
        if (put < 0 && errno == EINTR)
            continue;
        // A tty stopped by XOFF or a full driver queue takes nothing now.
        return put == 0 ? TIoStatus::Pending : IoStatusFromErrno(errno);
    }
    return TIoStatus::Completed;
}

TIoStatus SerialPort::StartWrite(const char* Data, std::uint32_t Size, std::uint32_t& Written)
{
    write = WriteState{};
    write.Data = Data;
    write.Size = Size;
    const TIoStatus pushed = PushOutput();
    if (pushed != TIoStatus::Pending) {
        Written = write.Written;
        return pushed;
    }
    write.Deadline = TotalTimeoutDeadline(Clock::now(), writeTotalMultiplier, Size, writeTotalConstant);
    write.Outcome = TIoStatus::Pending;
    return TIoStatus::Pending;
}

TWriteWait SerialPort::WaitForWrite(const EventFd& StopEvent)
{
    for (;;) {
        const StopPoll polled = PollWithStop(StopEvent, fd.Get(), POLLOUT, write.Deadline);
        if (polled.Result == StopPoll::Failed)
            return TWriteWait::Failed;
        if (polled.Result == StopPoll::Stop)
            return TWriteWait::Stop;

        const short device = polled.DeviceEvents;
        if (device & POLLNVAL) {
            write.Outcome = TIoStatus::InvalidHandle;
            return TWriteWait::WriteFinished;
        }
        if (device != 0) {
            const std::uint32_t before = write.Written;
            const TIoStatus pushed = PushOutput();
            if (pushed != TIoStatus::Pending) {
                write.Outcome = pushed;
                return TWriteWait::WriteFinished;
            }
            // An error or hang-up that takes no byte would wake us for ever.
            if (write.Written == before && (device & (POLLERR | POLLHUP))) {
                write.Outcome = TIoStatus::Failed;
                return TWriteWait::WriteFinished;
            }
        }
        // The write time-out ends the write with what was taken so far.
        if (write.Deadline && Clock::now() >= *write.Deadline) {
            write.Outcome = TIoStatus::Completed;
            return TWriteWait::WriteFinished;
        }
    }
}

TIoStatus SerialPort::FinishWrite(std::uint32_t& Written)
{
    Written = write.Written;
    return write.Outcome;
}

}  // namespace PosixSerial
