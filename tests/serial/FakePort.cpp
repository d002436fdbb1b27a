/*
 * Each call pops the next entry of its public script through TakeFront, and an empty script falls
 * back to a default: an empty read, a zero event mask, a write that takes everything, or sleeping
 * until the stop event. StartRead and StartWrite keep the caller's buffer or data so that
 * FinishRead and FinishWrite can fill or record it, so each Finish call relies on the Start call
 * before it.
 */
#include "FakePort.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

// The next entry of a script, if any is left.
template <class T>
std::optional<T> TakeFront(std::deque<T>& Script)
{
    // An empty script gives nullopt, which lets each caller pick its own default with value_or.
    if (Script.empty())
        return std::nullopt;
    T next = std::move(Script.front());
    Script.pop_front();
    return next;
}

}  // namespace

bool FakePort::SetLineEventMask(std::uint32_t)
{
    return true;
}

TIoStatus FakePort::StartRead(char* Buffer, std::uint32_t, std::uint32_t&)
{
    // Only the pointer is kept; FinishRead copies the next Reads entry into it without using the
    // size passed here, so each scripted read has to fit the caller's buffer.
    readBuffer = Buffer;
    return ReadStartStatus;
}

TIoStatus FakePort::FinishRead(std::uint32_t& Count)
{
    // With no Reads left the read completes with zero bytes.
    const std::string bytes = TakeFront(Reads).value_or(std::string());
    std::memcpy(readBuffer, bytes.data(), bytes.size());
    Count = static_cast<std::uint32_t>(bytes.size());
    return TIoStatus::Completed;
}

TIoStatus FakePort::StartLineWait(std::uint32_t& EventMask)
{
    const std::optional<std::uint32_t> events = TakeFront(ImmediateLineEvents);
    // With no immediate event the line wait stays pending, and FinishLineWait later answers it
    // from PendingLineEvents, or 0.
    if (!events)
        return TIoStatus::Pending;
    EventMask = *events;
    return TIoStatus::Completed;
}

TIoStatus FakePort::FinishLineWait(std::uint32_t& EventMask)
{
    EventMask = TakeFront(PendingLineEvents).value_or(0);
    return TIoStatus::Completed;
}

TIoStatus FakePort::ClearErrors(std::uint32_t& Flags)
{
    Flags = Errors;
    return ClearErrorsStatus;
}

void FakePort::SleepUntilStopped(const PosixSerial::EventFd& StopEvent)
{
    // Nothing signals never, so this returns only once StopEvent is signalled.
    PosixSerial::WaitForEither(StopEvent, never);
}

TReceiveWait FakePort::WaitForReceive(const PosixSerial::EventFd& StopEvent)
{
    if (const std::optional<TReceiveWait> next = TakeFront(ReceiveWaits))
        return *next;
    SleepUntilStopped(StopEvent);
    return TReceiveWait::Stop;
}

TIoStatus FakePort::StartWrite(const char* Data, std::uint32_t Size, std::uint32_t& Accepted)
{
    ++WritesStarted;
    // With no step left the write completes and accepts all Size bytes.
    const WriteStep step = TakeFront(WriteSteps).value_or(WriteStep{TIoStatus::Completed, Size});
    if (step.Status == TIoStatus::Pending) {
        // The data is only pointed at; it must stay valid until FinishWrite, which appends all
        // pendingSize bytes.
        pendingData = Data;
        pendingSize = Size;
    }
    if (step.Status == TIoStatus::Completed) {
        // Accepted is clamped to Size: a step accepting 4 of a 9-byte write records 4 bytes and
        // leaves 5 to the caller. Any other status leaves Accepted and Written untouched.
        Accepted = std::min(step.Accepted, Size);
        Written.append(Data, Accepted);
    }
    return step.Status;
}

TWriteWait FakePort::WaitForWrite(const PosixSerial::EventFd& StopEvent)
{
    if (const std::optional<TWriteWait> next = TakeFront(WriteWaits))
        return *next;
    SleepUntilStopped(StopEvent);
    return TWriteWait::Stop;
}

TIoStatus FakePort::FinishWrite(std::uint32_t& Accepted)
{
    Written.append(pendingData, pendingSize);
    Accepted = pendingSize;
    return TIoStatus::Completed;
}
