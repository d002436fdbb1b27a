#include "serial/TWriteThread.h"

#include "serial/CommNotifications.h"
#include "serial/TNotifyWindow.h"
#include "serial/TPortIo.h"

void TWriteThread::Execute()
{
    // Set at start so the component hears once that the thread is ready,
    // then again after each run of successful writes that empties the queue.
    bool announce = true;
    for (;;) {
        std::optional<TThreadMessage> message = Queue.Take();
        if (!message) {
            *TransmitIdleFlag = true;
            if (announce && !NotifyWindow->Post(COMM_SEND_DATA_EMPTY, 0, 0)) {
                RequestHangup();
                break;
            }
            announce = false;
            const TQueueWait woken = Queue.WaitForInput(*StopEvent);
            if (woken == TQueueWait::Stop)
                break;
            if (woken == TQueueWait::Failed) {
                RequestHangup();
                break;
            }
            continue;
        }
        // A request taken after the stop is not written; its block goes with it.
        if (StopEvent->IsSet())
            break;
        if (message->Message != COMM_WRITE_REQUEST)
            continue;
        if (!WriteRequest(message->Block.Data(), static_cast<std::uint32_t>(message->WParam)))
            break;
        announce = true;
    }
    // Refuse requests from now on and release those nobody will write.
    Queue.Close();
    PortHandle->PurgeOutput();
    *TransmitIdleFlag = true;
}

bool TWriteThread::WriteRequest(const char* Data, std::uint32_t Count)
{
    std::uint32_t remaining = Count;
    std::uint32_t offset = 0;
    while (remaining > 0) {
        std::uint32_t written = 0;
        TIoStatus status = PortHandle->StartWrite(Data + offset, remaining, written);
        if (status == TIoStatus::Pending) {
            switch (PortHandle->WaitForWrite(*StopEvent)) {
            case TWriteWait::Stop:
                return false;  // the end steps purge what is pending
            case TWriteWait::WriteFinished:
                status = PortHandle->FinishWrite(written);
                break;
            default:
                RequestHangup();
                return false;
            }
        }
        if (status == TIoStatus::InvalidHandle)
            return false;
        if (status != TIoStatus::Completed) {
            RequestHangup();
            return false;
        }
        // A write cut short by the write time-out goes on from the first
        // byte not yet written.
        remaining -= written;
        offset += written;
    }
    return true;
}

void TWriteThread::RequestHangup()
{
    NotifyWindow->Post(COMM_REQUEST_HANGUP, 0, 0);
}
