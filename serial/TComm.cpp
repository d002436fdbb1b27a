/*
 * Drives one serial port through a private part that holds the settings, the port, a stop event
 * and two worker threads. OpenPort opens and prepares the port, then builds the stop event and
 * both workers, gives them raw pointers to the port, the stop event and the notification window,
 * and resumes them only after both are ready. The workers post notifications to that window, and
 * DispatchNotification turns each one into the matching assigned event. SendData queues a copy of
 * the bytes for the transmit worker and clears TransmitIdle, a flag the worker also holds a
 * pointer to. ClosePort stops the workers before it releases the objects they point to.
 */
#include "serial/TComm.h"

#include "serial/CommNotifications.h"
#include "serial/TComm_p.h"

#include <chrono>
#include <exception>

namespace {

// How long ClosePort waits for each worker before it sets the terminate
// request (and then waits on).
constexpr std::chrono::milliseconds WorkerStopWait{10000};

// Any value other than DtrDisable or DtrHandshake, DtrEnable included, becomes Enable.
PosixSerial::LineControl DtrLine(TDtrControl Value)
{
    switch (Value) {
    case TDtrControl::DtrDisable:
        return PosixSerial::LineControl::Disable;
    case TDtrControl::DtrHandshake:
        return PosixSerial::LineControl::Handshake;
    default:
        return PosixSerial::LineControl::Enable;
    }
}

// RtsTransmissionAvailable maps to Toggle; RtsEnable and any other value fall through to Enable.
PosixSerial::LineControl RtsLine(TRtsControl Value)
{
    switch (Value) {
    case TRtsControl::RtsDisable:
        return PosixSerial::LineControl::Disable;
    case TRtsControl::RtsHandshake:
        return PosixSerial::LineControl::Handshake;
    case TRtsControl::RtsTransmissionAvailable:
        return PosixSerial::LineControl::Toggle;
    default:
        return PosixSerial::LineControl::Enable;
    }
}

}  // namespace

TCommPrivate::TCommPrivate(TComm* Owner) : q(Owner) {}

// Rebuilds the whole settings record from every stored field on each call. Any line setter
// therefore also resends values that were only stored, Parity among them.
void TCommPrivate::ApplyLineSettings()
{
    PosixSerial::LineSettings settings;
    settings.BaudRate = BaudRate;
    settings.ParityCheck = ParityCheck;
    settings.OutxCtsFlow = Outx_CtsFlow;
    settings.OutxDsrFlow = Outx_DsrFlow;
    settings.DtrControl = DtrLine(DtrControl);
    settings.DsrSensitivity = DsrSensitivity;
    settings.TxContinueOnXoff = TxContinueOnXoff;
    settings.OutX = Outx_XonXoffFlow;
    settings.InX = Inx_XonXoffFlow;
    settings.ReplaceErrorChar = ReplaceWhenParityError;
    settings.DiscardNull = IgnoreNullChar;
    settings.RtsControl = RtsLine(RtsControl);
    settings.XonLimit = XonLimit;
    settings.XoffLimit = XoffLimit;
    // TByteSize counts from 0 for five bits, so adding 5 gives the data bits: _7 is 2, which gives
    // 7.
    settings.ByteSize = static_cast<std::uint8_t>(static_cast<int>(ByteSize) + 5);
    // Parity and StopBits pass as their enum ordinals: Even gives 2 and _1_5 gives 1.
    settings.Parity = static_cast<std::uint8_t>(Parity);
    settings.StopBits = static_cast<std::uint8_t>(StopBits);
    settings.XonChar = XonChar;
    settings.XoffChar = XoffChar;
    settings.ErrorChar = ReplacedChar;
    // Dereferences PortHandle, so the port must be open: OpenPort calls this only after it has
    // stored the handle.
    PortHandle->ApplyLineSettings(settings);
}

void TCommPrivate::ApplyTimeouts()
{
    // The five time-outs go in the order of the Timeouts fields: the three read values first, then
    // the two write values.
    PortHandle->ApplyTimeouts(PosixSerial::Timeouts{ReadIntervalTimeout, ReadTotalTimeoutMultiplier,
                                                    ReadTotalTimeoutConstant, WriteTotalTimeoutMultiplier,
                                                    WriteTotalTimeoutConstant});
}

namespace {

// The one stop procedure of both workers; only the purge differs.
template <class TWorker, class TPurge>
void StopWorker(TThreadPtr<TWorker>& Worker, const PosixSerial::EventFd& StopEvent, TPurge Purge)
{
    // Does nothing for a worker that was never made or is already stopped, so a second close is
    // harmless.
    if (!Worker)
        return;
    // The stop event is set first so the worker leaves its wait, and the purge then discards the
    // bytes still pending on the port.
    StopEvent.Set();
    Purge();
    if (!Worker->WaitFor(WorkerStopWait))
        Worker->Terminate();
    Worker.reset();  // waits for the end
}

}  // namespace

void TCommPrivate::StopReceiveThread()
{
    StopWorker(ReceiveThread, *StopEvent, [this] { PortHandle->PurgeInput(); });
}

void TCommPrivate::StopTransmitThread()
{
    StopWorker(TransmitThread, *StopEvent, [this] {
        PortHandle->PurgeOutput();
        // The purge drops queued output, so the port counts as idle again.
        TransmitIdle = true;
    });
}

void TCommPrivate::ClosePort()
{
    if (!PortHandle)
        return;
    // The workers must end before the stop event and the port are released, because they hold raw
    // pointers to both.
    StopReceiveThread();
    StopTransmitThread();
    StopEvent.reset();
    PortHandle.reset();  // purges output and closes
}

void TCommPrivate::DispatchNotification(const TNotification& Notification)
{
    switch (Notification.Message) {
    case COMM_DATA_RECEIVED:
        if (q->OnReceiveData)
            q->OnReceiveData(q, Notification.Block.Data(), static_cast<std::uint16_t>(Notification.WParam & 0xFFFF));
        break;
    case COMM_RECEIVE_ERROR:
        if (q->OnReceiveError)
            q->OnReceiveError(q, static_cast<std::uint32_t>(Notification.LParam));
        break;
    case COMM_REQUEST_HANGUP:
        if (q->OnRequestHangup)
            q->OnRequestHangup(q);
        break;
    case COMM_MODEM_STATE_CHANGE:
        if (q->OnModemStateChange)
            q->OnModemStateChange(q, static_cast<std::uint32_t>(Notification.LParam));
        break;
    case COMM_SEND_DATA_EMPTY:
        if (q->OnSendDataEmpty)
            q->OnSendDataEmpty(q);
        break;
    // Unknown numbers are ignored. COMM_WRITE_REQUEST shares its number with COMM_DATA_RECEIVED,
    // but it never reaches this window.
    default:
        break;
    }
}

TComm::TComm(QObject* Owner) : QObject(Owner), d(std::make_unique<TCommPrivate>(this))
{
    // The notification window is made once here and outlives every open and close, so the workers
    // of each open post to the same window.
    d->NotifyWindow =
        std::make_unique<TNotifyWindow>([this](const TNotification& Notification) { d->DispatchNotification(Notification); });
}

// The workers hold the port, the stop event and the window: they end first.
TComm::~TComm()
{
    d->ClosePort();
}

void TComm::OpenPort()
{
    // A second open throws instead of reopening the port, which leaves the open port untouched.
    if (d->PortHandle)
        throw ECommsError("This serial port already opened");

    // A name that is refused outright fails as a device that cannot be opened.
    PosixSerial::OpenFailure failure = PosixSerial::OpenFailure::CannotOpen;
    int error = 0;
    std::unique_ptr<PosixSerial::SerialPort> port;
    // A name with no device path leaves port null, failure at CannotOpen and error at 0. The
    // default case then throws with SystemError 0.
    if (const auto path = PosixSerial::DevicePathFor(d->CommName))
        port = PosixSerial::SerialPort::Open(*path, failure, &error);
    switch (failure) {
    case PosixSerial::OpenFailure::None:
        break;
    case PosixSerial::OpenFailure::NotCharacterDevice:
        throw ECommsError("File handle is not a comm handle ");
    case PosixSerial::OpenFailure::NotTerminal:
        throw ECommsError("Cannot setup comm buffer");
    default:
        throw ECommsError("Error opening serial port", error);
    }

    d->PortHandle = std::move(port);
    // Both buffers are purged before the settings are applied, and TransmitIdle starts true
    // because nothing is queued yet.
    d->PortHandle->PurgeAll();
    d->TransmitIdle = true;
    d->ApplyTimeouts();
    d->ApplyLineSettings();

    // Each failed creation step releases what came before it in reverse order. PortHandle is left
    // null, so a later OpenPort can try again.
    try {
        d->StopEvent = std::make_unique<PosixSerial::EventFd>();
    } catch (const std::exception&) {
        d->PortHandle.reset();
        throw ECommsError("Unable to create event");
    }

    try {
        d->ReceiveThread.reset(new TReadThread);
    } catch (const std::exception&) {
        d->StopEvent.reset();
        d->PortHandle.reset();
        throw ECommsError("Unable to create read thread");
    }
    // The worker receives pointers only and owns none of these objects; they stay valid until
    // ClosePort has stopped it.
    d->ReceiveThread->PortHandle = d->PortHandle.get();
    d->ReceiveThread->StopEvent = d->StopEvent.get();
    d->ReceiveThread->NotifyWindow = d->NotifyWindow.get();
    d->ReceiveThread->SetPriority(THREAD_PRIORITY_HIGHEST);

    try {
        d->TransmitThread.reset(new TWriteThread);
    } catch (const std::exception&) {
        d->StopReceiveThread();  // never started: released without its body
        d->StopEvent.reset();
        d->PortHandle.reset();
        throw ECommsError("Unable to create write thread");
    }
    d->TransmitThread->PortHandle = d->PortHandle.get();
    d->TransmitThread->StopEvent = d->StopEvent.get();
    d->TransmitThread->NotifyWindow = d->NotifyWindow.get();
    // The flag lives in the private part, so SendData and the transmit worker share one
    // TransmitIdle.
    d->TransmitThread->TransmitIdleFlag = &d->TransmitIdle;
    d->TransmitThread->SetPriority(THREAD_PRIORITY_ABOVE_NORMAL);

    // Resumed only now, after both workers hold all their pointers, so neither runs half set up.
    d->ReceiveThread->Resume();
    d->TransmitThread->Resume();
}

void TComm::ClosePort()
{
    d->ClosePort();
}

bool TComm::SendData(const char* DataPtr, std::uint16_t DataSize)
{
    // TransmitThread is null after ClosePort or a failed OpenPort, so a send on a closed port
    // returns false.
    if (!d->TransmitThread || DataSize == 0)
        return false;
    // The bytes are copied, so the caller may reuse its buffer once this returns; a failed copy
    // leaves the block empty.
    TDataBlock block = TDataBlock::CopyOf(DataPtr, DataSize);
    if (!block)
        return false;
    // A refused post releases the block with the message.
    if (!d->TransmitThread->Queue.Post(TThreadMessage{COMM_WRITE_REQUEST, DataSize, std::move(block)}))
        return false;
    // Cleared only after a successful post, so a refused send does not mark the port busy.
    d->TransmitIdle = false;
    return true;
}

// --- published properties ---------------------------------------------------

const std::string& TComm::CommName() const { return d->CommName; }
// Stored only: OpenPort reads CommName, so a new name takes effect at the next open.
void TComm::SetCommName(const std::string& Value) { d->CommName = Value; }
std::uint32_t TComm::BaudRate() const { return d->BaudRate; }
// Each line setter passes ApplyLineSettings to Change, so one changed field resends the whole
// line-settings record.
void TComm::SetBaudRate(std::uint32_t Value) { d->Change(d->BaudRate, Value, &TCommPrivate::ApplyLineSettings); }
bool TComm::ParityCheck() const { return d->ParityCheck; }
void TComm::SetParityCheck(bool Value) { d->Change(d->ParityCheck, Value, &TCommPrivate::ApplyLineSettings); }
bool TComm::Outx_CtsFlow() const { return d->Outx_CtsFlow; }
void TComm::SetOutx_CtsFlow(bool Value) { d->Change(d->Outx_CtsFlow, Value, &TCommPrivate::ApplyLineSettings); }
bool TComm::Outx_DsrFlow() const { return d->Outx_DsrFlow; }
void TComm::SetOutx_DsrFlow(bool Value) { d->Change(d->Outx_DsrFlow, Value, &TCommPrivate::ApplyLineSettings); }
TDtrControl TComm::DtrControl() const { return d->DtrControl; }
void TComm::SetDtrControl(TDtrControl Value) { d->Change(d->DtrControl, Value, &TCommPrivate::ApplyLineSettings); }
bool TComm::DsrSensitivity() const { return d->DsrSensitivity; }
void TComm::SetDsrSensitivity(bool Value) { d->Change(d->DsrSensitivity, Value, &TCommPrivate::ApplyLineSettings); }
bool TComm::TxContinueOnXoff() const { return d->TxContinueOnXoff; }
void TComm::SetTxContinueOnXoff(bool Value) { d->Change(d->TxContinueOnXoff, Value, &TCommPrivate::ApplyLineSettings); }
bool TComm::Outx_XonXoffFlow() const { return d->Outx_XonXoffFlow; }
void TComm::SetOutx_XonXoffFlow(bool Value) { d->Change(d->Outx_XonXoffFlow, Value, &TCommPrivate::ApplyLineSettings); }
bool TComm::Inx_XonXoffFlow() const { return d->Inx_XonXoffFlow; }
void TComm::SetInx_XonXoffFlow(bool Value) { d->Change(d->Inx_XonXoffFlow, Value, &TCommPrivate::ApplyLineSettings); }
bool TComm::ReplaceWhenParityError() const { return d->ReplaceWhenParityError; }
void TComm::SetReplaceWhenParityError(bool Value)
{
    d->Change(d->ReplaceWhenParityError, Value, &TCommPrivate::ApplyLineSettings);
}
bool TComm::IgnoreNullChar() const { return d->IgnoreNullChar; }
void TComm::SetIgnoreNullChar(bool Value) { d->Change(d->IgnoreNullChar, Value, &TCommPrivate::ApplyLineSettings); }
TRtsControl TComm::RtsControl() const { return d->RtsControl; }
void TComm::SetRtsControl(TRtsControl Value) { d->Change(d->RtsControl, Value, &TCommPrivate::ApplyLineSettings); }
std::uint16_t TComm::XonLimit() const { return d->XonLimit; }
void TComm::SetXonLimit(std::uint16_t Value) { d->Change(d->XonLimit, Value, &TCommPrivate::ApplyLineSettings); }
std::uint16_t TComm::XoffLimit() const { return d->XoffLimit; }
void TComm::SetXoffLimit(std::uint16_t Value) { d->Change(d->XoffLimit, Value, &TCommPrivate::ApplyLineSettings); }
TByteSize TComm::ByteSize() const { return d->ByteSize; }
void TComm::SetByteSize(TByteSize Value) { d->Change(d->ByteSize, Value, &TCommPrivate::ApplyLineSettings); }
TParity TComm::Parity() const { return d->Parity; }
// Stored only: reaches the port with the next application of the line settings.
void TComm::SetParity(TParity Value) { d->Parity = Value; }
TStopBits TComm::StopBits() const { return d->StopBits; }
void TComm::SetStopBits(TStopBits Value) { d->Change(d->StopBits, Value, &TCommPrivate::ApplyLineSettings); }
char TComm::XonChar() const { return d->XonChar; }
void TComm::SetXonChar(char Value) { d->Change(d->XonChar, Value, &TCommPrivate::ApplyLineSettings); }
char TComm::XoffChar() const { return d->XoffChar; }
void TComm::SetXoffChar(char Value) { d->Change(d->XoffChar, Value, &TCommPrivate::ApplyLineSettings); }
char TComm::ReplacedChar() const { return d->ReplacedChar; }
void TComm::SetReplacedChar(char Value) { d->Change(d->ReplacedChar, Value, &TCommPrivate::ApplyLineSettings); }
std::uint32_t TComm::ReadIntervalTimeout() const { return d->ReadIntervalTimeout; }
void TComm::SetReadIntervalTimeout(std::uint32_t Value)
{
    // The time-out setters pass ApplyTimeouts instead, which resends only the five time-outs and
    // leaves the line settings as they are.
    d->Change(d->ReadIntervalTimeout, Value, &TCommPrivate::ApplyTimeouts);
}
std::uint32_t TComm::ReadTotalTimeoutMultiplier() const { return d->ReadTotalTimeoutMultiplier; }
void TComm::SetReadTotalTimeoutMultiplier(std::uint32_t Value)
{
    d->Change(d->ReadTotalTimeoutMultiplier, Value, &TCommPrivate::ApplyTimeouts);
}
std::uint32_t TComm::ReadTotalTimeoutConstant() const { return d->ReadTotalTimeoutConstant; }
void TComm::SetReadTotalTimeoutConstant(std::uint32_t Value)
{
    d->Change(d->ReadTotalTimeoutConstant, Value, &TCommPrivate::ApplyTimeouts);
}
std::uint32_t TComm::WriteTotalTimeoutMultiplier() const { return d->WriteTotalTimeoutMultiplier; }
void TComm::SetWriteTotalTimeoutMultiplier(std::uint32_t Value)
{
    d->Change(d->WriteTotalTimeoutMultiplier, Value, &TCommPrivate::ApplyTimeouts);
}
std::uint32_t TComm::WriteTotalTimeoutConstant() const { return d->WriteTotalTimeoutConstant; }
void TComm::SetWriteTotalTimeoutConstant(std::uint32_t Value)
{
    d->Change(d->WriteTotalTimeoutConstant, Value, &TCommPrivate::ApplyTimeouts);
}
