#pragma once
// TPortIo: what the two workers ask of an open port. Reads, line-event waits
// and writes are started, may stay pending, and are collected after a wait
// that also ends on the stop event. The receive side is used only by the
// receive thread and the transmit side only by the transmit thread, so the
// two sides share no state. Tests put a fake device behind this interface.

#include <cstdint>

namespace PosixSerial {
class EventFd;
}

enum class TIoStatus : std::uint8_t {
    Completed,      // done now; counts and masks are filled in
    Pending,        // goes on; collect it after the next wait reports it
    InvalidHandle,  // the port was closed under the worker: end quietly
    Failed          // the device failed or went away: end with a hang-up
};

// Outcome of the receive thread's main wait, in order of precedence.
enum class TReceiveWait : std::uint8_t { Stop, LineEvent, ReadFinished, Failed };

enum class TWriteWait : std::uint8_t { Stop, WriteFinished, Failed };

class TPortIo {
public:
    virtual ~TPortIo() = default;

    // Receive side.
    virtual bool SetLineEventMask(std::uint32_t Mask) = 0;
    virtual TIoStatus StartRead(char* Buffer, std::uint32_t Size, std::uint32_t& Count) = 0;
    virtual TIoStatus FinishRead(std::uint32_t& Count) = 0;
    virtual TIoStatus StartLineWait(std::uint32_t& EventMask) = 0;
    virtual TIoStatus FinishLineWait(std::uint32_t& EventMask) = 0;
    // Hands over and clears the accumulated CE_* error flags.
    virtual TIoStatus ClearErrors(std::uint32_t& Errors) = 0;
    // Sleeps until the stop event, a line event or the end of the pending read.
    virtual TReceiveWait WaitForReceive(const PosixSerial::EventFd& StopEvent) = 0;
    // Discards input the driver holds; callable from any thread.
    virtual void PurgeInput() = 0;

    // Transmit side.
    virtual TIoStatus StartWrite(const char* Data, std::uint32_t Size, std::uint32_t& Written) = 0;
    virtual TWriteWait WaitForWrite(const PosixSerial::EventFd& StopEvent) = 0;
    virtual TIoStatus FinishWrite(std::uint32_t& Written) = 0;
    // Discards output the driver still holds; callable from any thread.
    virtual void PurgeOutput() = 0;
};
