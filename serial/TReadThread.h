#pragma once
// The receive thread: the port's only reader. It keeps one read and one
// line-event wait outstanding and posts what they bring to NotifyWindow.

#include "serial/CommNotifications.h"
#include "serial/TDataBlock.h"
#include "serial/TPortIo.h"
#include "serial/TThread.h"

#include <array>
#include <cstdint>

class TNotifyWindow;
namespace PosixSerial {
class EventFd;
}

class TReadThread : public TThread {
public:
    // Given by OpenPort while the thread is suspended; never changed after.
    TPortIo* PortHandle = nullptr;
    const PosixSerial::EventFd* StopEvent = nullptr;
    TNotifyWindow* NotifyWindow = nullptr;

protected:
    void Execute() override;

private:
    bool StopRequested() const;
    bool Outstanding(TIoStatus Status);
    bool Collected(TIoStatus Status);
    bool StartReading();
    bool FinishRead();
    bool DeliverBytes(std::uint32_t Count);
    bool StartLineWatch();
    bool EvaluateLineEvents(bool Pending);
    bool PostOrHangup(std::uint32_t Message, std::uintptr_t WParam, std::uintptr_t LParam, TDataBlock Block = {});
    void RequestHangup();

    std::array<char, ReceiveBufferSize> ReceiveBuffer{};
    std::uint32_t ReadCount = 0;
    std::uint32_t EventMask = 0;
};
