/*
 * Runs the receive side of an open port. It sets the line-event mask, then keeps one read and one
 * line-event wait started, and after each WaitForReceive collects whichever finished and starts it
 * again. Operations that complete at once are handled inline, in loops that go on until one stays
 * pending. Received bytes are copied into a TDataBlock and posted as COMM_DATA_RECEIVED, and
 * error, carrier and ring events become notifications too. A failure posts COMM_REQUEST_HANGUP, an
 * invalid handle ends quietly, and every exit purges input.
 */
#include "serial/TReadThread.h"

#include "serial/TNotifyWindow.h"
#include "serial/TPortIo.h"
#include "serial/posix/PosixSerial.h"

void TReadThread::Execute()
{
    // Without the mask no line wait can report anything, so the thread asks for a hang-up and
    // starts nothing.
    if (!PortHandle->SetLineEventMask(WatchedLineEvents)) {
        RequestHangup();
    } else if (StartLineWatch() && StartReading()) {
        for (bool running = true; running;) {
            switch (PortHandle->WaitForReceive(*StopEvent)) {
            case TReceiveWait::Stop:
                running = false;
                break;
            case TReceiveWait::LineEvent:
                // Goes on only when the collected events produced at least one notification and a
                // new wait is outstanding again.
                running = EvaluateLineEvents(true) && StartLineWatch();
                break;
            case TReceiveWait::ReadFinished:
                running = FinishRead() && StartReading();
                break;
            default:
                RequestHangup();
                running = false;
                break;
            }
        }
    }
    // Reached on every path out, stop and failure alike.
    PortHandle->PurgeInput();
}

bool TReadThread::StopRequested() const
{
    // Polls without consuming the event, so later checks and the next wait still see the stop.
    return StopEvent->IsSet();
}

// A started operation that did not complete: Pending goes on; an invalid
// handle ends the thread quietly; any other failure ends it with a hang-up.
bool TReadThread::Outstanding(TIoStatus Status)
{
    if (Status == TIoStatus::Pending)
        return true;
    if (Status == TIoStatus::Failed)
        RequestHangup();
    return false;
}

// A collected result: anything but Completed ends the thread, quietly only
// for an invalid handle.
bool TReadThread::Collected(TIoStatus Status)
{
    if (Status == TIoStatus::Completed)
        return true;
    if (Status != TIoStatus::InvalidHandle)
        RequestHangup();
    return false;
}

bool TReadThread::StartReading()
{
    for (;;) {
        if (StopRequested())
            return false;
        // A read completing at once is delivered and another one issued. The stop check above
        // keeps a steady stream of immediate reads from outliving the stop.
        const TIoStatus status = PortHandle->StartRead(ReceiveBuffer.data(), ReceiveBufferSize, ReadCount);
        if (status != TIoStatus::Completed)
            return Outstanding(status);
        if (!DeliverBytes(ReadCount))
            return false;
    }
}

bool TReadThread::FinishRead()
{
    // Bytes are delivered only after the pending read has completed; ReadCount is the member that
    // read was started with.
    return Collected(PortHandle->FinishRead(ReadCount)) && DeliverBytes(ReadCount);
}

bool TReadThread::DeliverBytes(std::uint32_t Count)
{
    // An empty read carries nothing to deliver; the next read is issued.
    if (Count == 0)
        return true;
    // Copied because ReceiveBuffer is reused by the next read.
    TDataBlock block = TDataBlock::CopyOf(ReceiveBuffer.data(), Count);
    if (!block) {
        RequestHangup();
        return false;
    }
    // WParam carries the byte count: a 12-byte read posts WParam 12.
    return PostOrHangup(COMM_DATA_RECEIVED, Count, 0, std::move(block));
}

bool TReadThread::StartLineWatch()
{
    for (;;) {
        if (StopRequested())
            return false;
        const TIoStatus status = PortHandle->StartLineWait(EventMask);
        if (status != TIoStatus::Completed)
            return Outstanding(status);
        // The mask was filled in by StartLineWait itself, so there is nothing to collect.
        if (!EvaluateLineEvents(false))
            return false;
    }
}

bool TReadThread::EvaluateLineEvents(bool Pending)
{
    bool answer = false;
    if (Pending && !Collected(PortHandle->FinishLineWait(EventMask)))
        return false;
    if (EventMask & EV_ERR) {
        std::uint32_t errors = 0;
        // The cleared CE_* flags travel in LParam.
        if (!Collected(PortHandle->ClearErrors(errors)))
            return false;
        if (!PostOrHangup(COMM_RECEIVE_ERROR, 0, errors))
            return false;
        answer = true;
    }
    std::uint32_t modemEvent = 0;
    // EV_RLSD and EV_RING together post one notification with LParam ModemCarrierChanged |
    // ModemRing.
    if (EventMask & EV_RLSD)
        modemEvent |= ModemCarrierChanged;
    if (EventMask & EV_RING)
        modemEvent |= ModemRing;
    if (modemEvent != 0) {
        if (!PostOrHangup(COMM_MODEM_STATE_CHANGE, 0, modemEvent))
            return false;
        answer = true;
    }
    if ((EventMask & WatchedLineEvents) == 0)
        RequestHangup();
    return answer;
}

// A notification the window refuses ends the thread with a hang-up.
bool TReadThread::PostOrHangup(std::uint32_t Message, std::uintptr_t WParam, std::uintptr_t LParam, TDataBlock Block)
{
    // The block is handed to Post whether or not it succeeds.
    if (NotifyWindow->Post(Message, WParam, LParam, std::move(Block)))
        return true;
    RequestHangup();
    return false;
}

void TReadThread::RequestHangup()
{
    // The result is ignored: a refused hang-up request has no further way to be reported.
    NotifyWindow->Post(COMM_REQUEST_HANGUP, 0, 0);
}
