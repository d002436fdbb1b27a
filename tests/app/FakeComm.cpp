// The members of TComm that the main window uses, over fakecomm::TheLine().

#include "FakeComm.h"

#include "serial/TComm.h"

#include <QMetaObject>

// Holds only the port name. That is all the members defined here read through d.
class TCommPrivate {
public:
    std::string commName;
};

namespace fakecomm {

// A function-local static, so there is one Line for the whole process, built on first use.
Line& TheLine()
{
    static Line line;
    return line;
}

// Wipes every recorded list, count and flag, but keeps the component pointer. The live TComm
// registered itself in its constructor, and ReleaseOutput still needs it after a reset.
void Reset()
{
    TComm* component = TheLine().component;
    TheLine() = Line{};
    TheLine().component = component;
}

void ReportWritten(TComm* component)
{
    // Queued, so OnSendDataEmpty runs later from the event loop and never inside SendData itself.
    // The handler is only called if one is set.
    QMetaObject::invokeMethod(
        component, [component] { if (component->OnSendDataEmpty) component->OnSendDataEmpty(component); },
        Qt::QueuedConnection);
}

void ReleaseOutput()
{
    Line& line = TheLine();
    // Posts only when bytes were held and a component exists. The pending flag is cleared either
    // way.
    if (line.outputPending && line.component) ReportWritten(line.component);
    line.outputPending = false;
}

std::vector<std::string> SentBytes()
{
    std::vector<std::string> bytes;
    for (const auto& command : TheLine().sent) bytes.push_back(command.bytes);
    return bytes;
}

}  // namespace fakecomm

// Each new component registers itself, so the most recently constructed one is the one the line
// reports to.
TComm::TComm(QObject* Owner) : QObject(Owner), d(std::make_unique<TCommPrivate>()) { fakecomm::TheLine().component = this; }

TComm::~TComm()
{
    ClosePort();
    // Clears the registration only if it is still this component, so a newer component's
    // registration survives this destructor.
    if (fakecomm::TheLine().component == this) fakecomm::TheLine().component = nullptr;
}

void TComm::OpenPort()
{
    fakecomm::Line& line = fakecomm::TheLine();
    // Recorded before any check, so refused attempts appear in openedNames too.
    line.openedNames.push_back(d->commName);
    // As the real component: a second open without a close is refused.
    if (line.open) throw ECommsError("This serial port already opened");
    if (line.refuseOpen || d->commName.empty()) throw ECommsError("Error opening serial port", line.openError);
    line.open = true;
}

void TComm::ClosePort()
{
    fakecomm::TheLine().open = false;
    ++fakecomm::TheLine().closes;
}

bool TComm::SendData(const char* DataPtr, std::uint16_t DataSize)
{
    fakecomm::Line& line = fakecomm::TheLine();
    // Logged before the accept check, so sends that are refused or empty are recorded too.
    line.sent.push_back({std::string(DataPtr, DataSize), std::chrono::steady_clock::now()});
    const bool accepted = line.open && DataSize > 0;
    if (accepted) {
        if (line.holdOutput) line.outputPending = true;
        else fakecomm::ReportWritten(this);
    }
    return accepted;
}

const std::string& TComm::CommName() const { return d->commName; }

void TComm::SetCommName(const std::string& Value) { d->commName = Value; }
