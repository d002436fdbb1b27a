#pragma once
// TComm: one serial port, its line settings, and the two worker threads that
// read and write it while it is open.
//
// Every operation is called on the thread that constructed the component (the
// GUI thread). Events fire on that thread too, from its event loop, never on a
// worker. Only OpenPort throws; everything else answers through its result.

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

class TComm;
class TCommPrivate;

// Thrown by OpenPort only; carries one of its fixed English messages and,
// where a system call failed, its errno, so that the owner can tell the
// operator why (no permission, held by another program).
class ECommsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    ECommsError(const std::string& Message, int Error) : std::runtime_error(Message), systemError(Error) {}

    // The errno of the failed call; 0 when no system call failed.
    int SystemError() const noexcept { return systemError; }

private:
    int systemError = 0;
};

enum class TDtrControl : std::uint8_t { DtrEnable, DtrDisable, DtrHandshake };
enum class TRtsControl : std::uint8_t { RtsEnable, RtsDisable, RtsHandshake, RtsTransmissionAvailable };
enum class TByteSize : std::uint8_t { _5, _6, _7, _8 };
enum class TParity : std::uint8_t { None, Odd, Even, Mark, Space };
enum class TStopBits : std::uint8_t { _1, _1_5, _2 };

// Buffer is valid only during the call: the block is released when it returns.
using TReceiveDataEvent = std::function<void(TComm* Sender, const char* Buffer, std::uint16_t BufferLength)>;
// EventMask holds CE_* flags. Which errors a port can report depends on its
// driver: all of them where the kernel keeps error counters (UARTs, most USB
// adapters), only breaks (or, with ParityCheck, errors as CE_RXPARITY) where
// it keeps none, nothing on a pty; serial/posix/PosixSerial.h has the detail.
using TReceiveErrorEvent = std::function<void(TComm* Sender, std::uint32_t EventMask)>;
using TModemStateChangeEvent = std::function<void(TComm* Sender, std::uint32_t ModemEvent)>;
using TNotifyEvent = std::function<void(TComm* Sender)>;
using TSendDataEmptyEvent = std::function<void(TComm* Sender)>;

class TComm : public QObject {
public:
    // Owned like any component: destroyed with its owner (ClosePort first).
    explicit TComm(QObject* Owner);
    ~TComm() override;

    TComm(const TComm&) = delete;
    TComm& operator=(const TComm&) = delete;

    // Opens CommName with the current settings and starts both workers.
    // Throws ECommsError on failure.
    void OpenPort();
    // Stops both workers, purges and closes the port; nothing when closed.
    void ClosePort();
    // Queues a copy of the bytes for the transmit thread. False when the port
    // is closed, the transmit thread has ended, or DataSize is 0.
    bool SendData(const char* DataPtr, std::uint16_t DataSize);

    // Published properties. Setters of the line settings and time-outs compare
    // first; a different value is applied to an open port at once.
    const std::string& CommName() const;
    void SetCommName(const std::string& Value);
    std::uint32_t BaudRate() const;
    void SetBaudRate(std::uint32_t Value);
    bool ParityCheck() const;
    void SetParityCheck(bool Value);
    bool Outx_CtsFlow() const;
    void SetOutx_CtsFlow(bool Value);
    bool Outx_DsrFlow() const;
    void SetOutx_DsrFlow(bool Value);
    TDtrControl DtrControl() const;
    void SetDtrControl(TDtrControl Value);
    bool DsrSensitivity() const;
    void SetDsrSensitivity(bool Value);
    bool TxContinueOnXoff() const;
    void SetTxContinueOnXoff(bool Value);
    bool Outx_XonXoffFlow() const;
    void SetOutx_XonXoffFlow(bool Value);
    bool Inx_XonXoffFlow() const;
    void SetInx_XonXoffFlow(bool Value);
    bool ReplaceWhenParityError() const;
    void SetReplaceWhenParityError(bool Value);
    bool IgnoreNullChar() const;
    void SetIgnoreNullChar(bool Value);
    TRtsControl RtsControl() const;
    void SetRtsControl(TRtsControl Value);
    std::uint16_t XonLimit() const;
    void SetXonLimit(std::uint16_t Value);
    std::uint16_t XoffLimit() const;
    void SetXoffLimit(std::uint16_t Value);
    TByteSize ByteSize() const;
    void SetByteSize(TByteSize Value);
    TParity Parity() const;
    void SetParity(TParity Value);
    TStopBits StopBits() const;
    void SetStopBits(TStopBits Value);
    char XonChar() const;
    void SetXonChar(char Value);
    char XoffChar() const;
    void SetXoffChar(char Value);
    char ReplacedChar() const;
    void SetReplacedChar(char Value);
    std::uint32_t ReadIntervalTimeout() const;
    void SetReadIntervalTimeout(std::uint32_t Value);
    std::uint32_t ReadTotalTimeoutMultiplier() const;
    void SetReadTotalTimeoutMultiplier(std::uint32_t Value);
    std::uint32_t ReadTotalTimeoutConstant() const;
    void SetReadTotalTimeoutConstant(std::uint32_t Value);
    std::uint32_t WriteTotalTimeoutMultiplier() const;
    void SetWriteTotalTimeoutMultiplier(std::uint32_t Value);
    std::uint32_t WriteTotalTimeoutConstant() const;
    void SetWriteTotalTimeoutConstant(std::uint32_t Value);

    // Events: fired only when assigned.
    TReceiveDataEvent OnReceiveData;
    TReceiveErrorEvent OnReceiveError;
    TModemStateChangeEvent OnModemStateChange;
    TNotifyEvent OnRequestHangup;
    TSendDataEmptyEvent OnSendDataEmpty;

private:
    std::unique_ptr<TCommPrivate> d;
};
