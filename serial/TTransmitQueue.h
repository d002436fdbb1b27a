#pragma once
// The transmit thread's own message queue. It exists from the moment the
// thread object is made, so a request posted right after OpenPort is taken;
// it refuses requests once the thread has ended, and releases every block it
// still holds.

#include "serial/TDataBlock.h"
#include "serial/posix/PosixSerial.h"

#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>

struct TThreadMessage {
    std::uint32_t Message = 0;
    std::uintptr_t WParam = 0;
    TDataBlock Block;
};

enum class TQueueWait : std::uint8_t { Stop, Input, Failed };

class TTransmitQueue {
public:
    // Any thread. False, with the block released, once the queue is closed.
    bool Post(TThreadMessage Message);
    // Removes and answers the oldest message, if any.
    std::optional<TThreadMessage> Take();
    // Sleeps until the stop event is set or a message may have arrived.
    TQueueWait WaitForInput(const PosixSerial::EventFd& StopEvent);
    // Refuses further posts and releases what is left.
    void Close();

private:
    std::mutex lock;
    std::deque<TThreadMessage> messages;
    bool closed = false;
    PosixSerial::EventFd arrived;  // auto-reset: consumed by WaitForInput
};
