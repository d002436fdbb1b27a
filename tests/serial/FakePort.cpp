#include "FakePort.h"

#include <algorithm>
#include <cstring>

bool FakePort::SetLineEventMask(std::uint32_t)
{
    return true;
}

TIoStatus FakePort::StartRead(char* Buffer, std::uint32_t, std::uint32_t&)
{
    readBuffer = Buffer;
    return ReadStartStatus;
}

TIoStatus FakePort::FinishRead(std::uint32_t& Count)
{
    const std::string bytes = Reads.empty() ? std::string() : Reads.front();
    if (!Reads.empty())
        Reads.pop_front();
    std::memcpy(readBuffer, bytes.data(), bytes.size());
    Count = static_cast<std::uint32_t>(bytes.size());
    return TIoStatus::Completed;
}

TIoStatus FakePort::StartLineWait(std::uint32_t& EventMask)
{
    if (ImmediateLineEvents.empty())
        return TIoStatus::Pending;
    EventMask = ImmediateLineEvents.front();
    ImmediateLineEvents.pop_front();
    return TIoStatus::Completed;
}

TIoStatus FakePort::FinishLineWait(std::uint32_t& EventMask)
{
    EventMask = PendingLineEvents.empty() ? 0 : PendingLineEvents.front();
    if (!PendingLineEvents.empty())
        PendingLineEvents.pop_front();
    return TIoStatus::Completed;
}

TIoStatus FakePort::ClearErrors(std::uint32_t& Flags)
{
    Flags = Errors;
    return ClearErrorsStatus;
}

void FakePort::SleepUntilStopped(const PosixSerial::EventFd& StopEvent)
{
    PosixSerial::WaitForEither(StopEvent, never);
}

TReceiveWait FakePort::WaitForReceive(const PosixSerial::EventFd& StopEvent)
{
    if (ReceiveWaits.empty()) {
        SleepUntilStopped(StopEvent);
        return TReceiveWait::Stop;
    }
    const TReceiveWait next = ReceiveWaits.front();
    ReceiveWaits.pop_front();
    return next;
}

TIoStatus FakePort::StartWrite(const char* Data, std::uint32_t Size, std::uint32_t& Accepted)
{
    ++WritesStarted;
    WriteStep step{TIoStatus::Completed, Size};
    if (!WriteSteps.empty()) {
        step = WriteSteps.front();
        WriteSteps.pop_front();
    }
    if (step.Status == TIoStatus::Pending) {
        pendingData = Data;
        pendingSize = Size;
    }
    if (step.Status == TIoStatus::Completed) {
        Accepted = std::min(step.Accepted, Size);
        Written.append(Data, Accepted);
    }
    return step.Status;
}

TWriteWait FakePort::WaitForWrite(const PosixSerial::EventFd& StopEvent)
{
    if (WriteWaits.empty()) {
        SleepUntilStopped(StopEvent);
        return TWriteWait::Stop;
    }
    const TWriteWait next = WriteWaits.front();
    WriteWaits.pop_front();
    return next;
}

TIoStatus FakePort::FinishWrite(std::uint32_t& Accepted)
{
    Written.append(pendingData, pendingSize);
    Accepted = pendingSize;
    return TIoStatus::Completed;
}
