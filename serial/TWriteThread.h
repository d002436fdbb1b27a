#pragma once
// The transmit thread: the port's only writer. It takes write requests from
// its own queue, one at a time in posting order, and tells the component
// when the queue has run dry.

#include "serial/TThread.h"
#include "serial/TTransmitQueue.h"

#include <atomic>
#include <cstdint>

class TNotifyWindow;
class TPortIo;

class TWriteThread : public TThread {
public:
    // Given by OpenPort while the thread is suspended; never changed after.
    TPortIo* PortHandle = nullptr;
    const PosixSerial::EventFd* StopEvent = nullptr;
    TNotifyWindow* NotifyWindow = nullptr;
    std::atomic<bool>* TransmitIdleFlag = nullptr;

    // SendData posts COMM_WRITE_REQUEST here.
    TTransmitQueue Queue;

protected:
    void Execute() override;

private:
    bool WriteRequest(const char* Data, std::uint32_t Count);
    void RequestHangup();
};
