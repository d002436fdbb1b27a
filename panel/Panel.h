#pragma once
// All a tool sees of the main window: the commands it may send, what it may
// read of the panel and of the switcher's routing, the events that pass
// through the window, the tools menu, a parent for its windows and the
// settings file for its own tables. The window implements it; a tool is made
// with a Panel& and never with the window, its form or its serial component.
// Main thread only.

#include "routing/Changes.h"
#include "settings/SettingsStore.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

class QAction;
class QWidget;

namespace routing {
class RoutingModel;
}

class Panel : public QObject {
    Q_OBJECT

public:
    enum class Channels { Inputs, Outputs };

    // Commands: the bytes of one command (code page 936, as protocol/Commands.h
    // builds them), handed to the port in one call. A refusal (port not open)
    // is not thrown: commandSent tells it, and the command is lost.
    //
    // A routing command as the switch and all-outputs buttons send it: to the
    // port, then shown in the window's protocol label.
    virtual void SendRouteCommand(const std::string& command) = 0;
    // Any other command (the status query, the ID query): to the port only.
    virtual void SendCommand(const std::string& command) = 0;
    // Routing commands sent one at a time as a scene recall sends them (its
    // pacing, its progress window, the status query after the last), under a
    // name the progress shows. False, nothing sent, while a recall runs or
    // when no tool paces routes.
    virtual bool SendPacedRoutes(const QString& name, const std::vector<std::string>& commands) = 0;
    using RoutePacer = std::function<bool(const QString& name, const std::vector<std::string>& commands)>;
    // The tool that paces routes offers its pacing here, for the window and the other tools.
    virtual void SetRoutePacer(RoutePacer pacer) = 0;

    // Locks or unlocks an output: on the settings file first (its lock table
    // is made by the first lock), then in Routing(), whose subscribers hear
    // it. False, nothing written, for an output outside the matrix. Throws
    // db::Error when the file refuses; Routing() is then unchanged.
    virtual bool SetOutputLocked(int output, bool locked) = 0;

    // Reads.
    // The counts of the settings record (incount, outcount), as stored.
    // Throws db::Error when the record cannot be read.
    virtual routing::MatrixSize MatrixSize() const = 0;
    // The names of the name table, channel n at n - 1, read in place (a name
    // editor may have the table open with an unfinished edit).
    virtual std::vector<std::string> ChannelNames(Channels which) const = 0;
    // The serial port's name as the window last connected to it.
    virtual std::string PortName() const = 0;
    // True while the port is open and has not hung up.
    virtual bool IsLineUp() const = 0;
    // The machine ID of the switcher's last ID reply (UTF-8); empty until one came.
    virtual const std::string& MachineId() const = 0;
    // What the panel knows of the switcher's routes, fed with the commands
    // the window wrote and every receive event, sized from the settings.
    virtual const routing::RoutingModel& Routing() const = 0;
    // Calls listener with each change of Routing() until the subscription ends.
    [[nodiscard]] virtual routing::Subscription WatchRouting(routing::Listener listener) = 0;

    // The tool's place in the window.
    // Appends the action to the tools menu "工具(&T)", in the order tools add theirs.
    virtual void AddToolsMenuAction(QAction* action) = 0;
    // The main window: parent of a tool's windows and owner of its message boxes.
    virtual QWidget* Window() = 0;
    // The open settings file: its connection for a tool's own tables and the
    // window's queries of the settings record and the name tables (reads).
    virtual SettingsStore& Settings() = 0;
    // Tells the window that the tool has written the name tables through
    // Settings(): the selectors of the changed tables show the new names, as
    // after the name editors.
    virtual void ChannelNamesWritten(bool inputsChanged, bool outputsChanged) = 0;

signals:
    // Every command handed to the port; accepted is false when the port refused it.
    void commandSent(const QByteArray& bytes, bool accepted);
    // Every receive event of the port, as delivered, before any trimming.
    void dataReceived(const QByteArray& bytes);
    void receiveError(quint32 eventMask);
    void modemStateChanged(quint32 modemEvent);
    void lineHungUp();
    // Confirmed settings are about to close the port and open it again.
    void portReopening();
    // The port's transmit queue has run dry: what was handed over has been
    // written (also once when the port opens).
    void sendQueueEmpty();
    // The line came up (port opened, also by the quiet reconnect) or went
    // down (hang-up, port closed or not opened); only on a change.
    void linkStateChanged(bool up);
    // The status box was refilled from a status reply; the lines it shows.
    void statusShown(const QStringList& lines);
    // The selectors were refilled from the name tables (start-up, the settings
    // and name dialogs, ChannelNamesWritten): ChannelNames() may differ.
    void channelNamesShown();
    // The switcher reported its machine ID (UTF-8 text).
    void machineIdShown(const QString& id);

protected:
    explicit Panel(QObject* parent) : QObject(parent) {}
};
