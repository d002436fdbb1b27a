#pragma once
// A scripted device behind the workers' port interface, for the rules a
// pseudo-terminal cannot show (line errors, modem lines, refused handles,
// partial writes). Scripts are filled before the worker is resumed and read
// back after it is released.

#include "serial/TPortIo.h"
#include "serial/posix/PosixSerial.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <string>

class FakePort final : public TPortIo {
public:
    struct WriteStep {
        TIoStatus Status = TIoStatus::Completed;
        std::uint32_t Accepted = 0;  // bytes taken when Completed
    };

    // Receive script. Each main wait takes the next entry; with none left it
    // sleeps until the stop event, like an idle line.
    std::deque<TReceiveWait> ReceiveWaits;
    std::deque<std::uint32_t> ImmediateLineEvents;  // line waits that complete at once
    std::deque<std::uint32_t> PendingLineEvents;    // collected after a LineEvent wait
    std::deque<std::string> Reads;                  // collected after a ReadFinished wait
    TIoStatus ReadStartStatus = TIoStatus::Pending;
    TIoStatus ClearErrorsStatus = TIoStatus::Completed;
    std::uint32_t Errors = 0;

    // Transmit script: each StartWrite takes the next step; with none left a
    // write takes everything. A pending write is ended by the next entry of
    // WriteWaits, or sleeps until the stop event.
    std::deque<WriteStep> WriteSteps;
    std::deque<TWriteWait> WriteWaits;
    std::string Written;
    std::atomic<int> WritesStarted{0};

    std::atomic<int> InputPurges{0};
    std::atomic<int> OutputPurges{0};

    bool SetLineEventMask(std::uint32_t Mask) override;
    TIoStatus StartRead(char* Buffer, std::uint32_t Size, std::uint32_t& Count) override;
    TIoStatus FinishRead(std::uint32_t& Count) override;
    TIoStatus StartLineWait(std::uint32_t& EventMask) override;
    TIoStatus FinishLineWait(std::uint32_t& EventMask) override;
    TIoStatus ClearErrors(std::uint32_t& Errors) override;
    TReceiveWait WaitForReceive(const PosixSerial::EventFd& StopEvent) override;
    void PurgeInput() override { ++InputPurges; }

    TIoStatus StartWrite(const char* Data, std::uint32_t Size, std::uint32_t& Written) override;
    TWriteWait WaitForWrite(const PosixSerial::EventFd& StopEvent) override;
    TIoStatus FinishWrite(std::uint32_t& Written) override;
    void PurgeOutput() override { ++OutputPurges; }

private:
    void SleepUntilStopped(const PosixSerial::EventFd& StopEvent);

    PosixSerial::EventFd never;
    char* readBuffer = nullptr;
    const char* pendingData = nullptr;
    std::uint32_t pendingSize = 0;
};
