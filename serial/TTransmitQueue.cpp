/*
 * Keeps messages in a mutex-guarded deque; each post also sets the arrived event, and WaitForInput
 * consumes that event. Take never blocks. Close marks the queue closed and swaps out what remains,
 * all under the lock.
 */
#include "serial/TTransmitQueue.h"

bool TTransmitQueue::Post(TThreadMessage Message)
{
    {
        std::lock_guard guard(lock);
        if (closed)
            return false;
        messages.push_back(std::move(Message));
    }
    // Set after the lock is released. The event only says the queue may be non-empty, so the taker
    // calls Take until it answers nothing.
    arrived.Set();
    return true;
}

std::optional<TThreadMessage> TTransmitQueue::Take()
{
    std::lock_guard guard(lock);
    if (messages.empty())
        return std::nullopt;
    TThreadMessage next = std::move(messages.front());
    messages.pop_front();
    return next;
}

TQueueWait TTransmitQueue::WaitForInput(const PosixSerial::EventFd& StopEvent)
{
    switch (PosixSerial::WaitForEither(StopEvent, arrived)) {
    case PosixSerial::WakeReason::First:
        return TQueueWait::Stop;
    case PosixSerial::WakeReason::Second:
        // Consumed before the queue is looked at again, so a post after this
        // point wakes the next wait.
        arrived.Reset();
        return TQueueWait::Input;
    default:
        return TQueueWait::Failed;
    }
}

void TTransmitQueue::Close()
{
    // Declared before the guard, so the abandoned blocks are released after the lock is dropped.
    std::deque<TThreadMessage> abandoned;
    std::lock_guard guard(lock);
    closed = true;
    abandoned.swap(messages);
}
