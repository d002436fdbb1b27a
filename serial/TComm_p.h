/*
 * Holds the component's current settings with their defaults, next to the open port, the stop
 * event, the hidden window and the two worker threads. Setters go through Change, which stores
 * only a value that differs and, while PortHandle is set, reapplies the whole group through the
 * given member. With the port closed, the value is just kept. TransmitIdle is atomic so that it
 * can be written from a worker thread.
 */
#pragma once
// TCommPrivate: the component's fields and internal operations.

#include "serial/TComm.h"
#include "serial/TNotifyWindow.h"
#include "serial/TReadThread.h"
#include "serial/TWriteThread.h"
#include "serial/posix/PosixSerial.h"

#include <atomic>
#include <memory>
#include <string>

class TCommPrivate {
public:
    explicit TCommPrivate(TComm* Owner);

    void ApplyLineSettings();
    void ApplyTimeouts();
    void StopReceiveThread();
    void StopTransmitThread();
    void DispatchNotification(const TNotification& Notification);
    void ClosePort();

    // A different value is stored and, on an open port, its group applied.
    template <class T>
    void Change(T& Field, const T& Value, void (TCommPrivate::*Apply)())
    {
        // An equal value returns here, so setting a field to what it already holds never reapplies
        // its group; for instance, 9600 passed for a BaudRate of 9600 does nothing.
        if (Field == Value)
            return;
        Field = Value;
        // A closed port only keeps the new value.
        if (PortHandle)
            (this->*Apply)();
    }

    // The owning component, fixed for this object's lifetime.
    TComm* const q;

    // Released through TThreadRelease, which joins a started thread and ends a never-resumed one
    // without its body.
    TThreadPtr<TReadThread> ReceiveThread;
    TThreadPtr<TWriteThread> TransmitThread;
    std::unique_ptr<PosixSerial::SerialPort> PortHandle;
    std::unique_ptr<PosixSerial::EventFd> StopEvent;
    std::unique_ptr<TNotifyWindow> NotifyWindow;
    std::atomic<bool> TransmitIdle{true};

    // DevicePathFor maps a name of this form to a /dev/ttyS node, here /dev/ttyS1.
    std::string CommName = "COM2";
    std::uint32_t BaudRate = 9600;
    bool ParityCheck = false;
    bool Outx_CtsFlow = false;
    bool Outx_DsrFlow = false;
    TDtrControl DtrControl = TDtrControl::DtrEnable;
    bool DsrSensitivity = false;
    bool TxContinueOnXoff = true;
    bool Outx_XonXoffFlow = true;
    bool Inx_XonXoffFlow = true;
    bool ReplaceWhenParityError = false;
    bool IgnoreNullChar = false;
    TRtsControl RtsControl = TRtsControl::RtsEnable;
    std::uint16_t XonLimit = 500;
    std::uint16_t XoffLimit = 500;
    TByteSize ByteSize = TByteSize::_8;
    TParity Parity = TParity::None;
    TStopBits StopBits = TStopBits::_1;
    char XonChar = 17;
    char XoffChar = 19;
    char ReplacedChar = 0;
    std::uint32_t ReadIntervalTimeout = 100;
    std::uint32_t ReadTotalTimeoutMultiplier = 0;
    std::uint32_t ReadTotalTimeoutConstant = 0;
    std::uint32_t WriteTotalTimeoutMultiplier = 0;
    std::uint32_t WriteTotalTimeoutConstant = 0;
};
