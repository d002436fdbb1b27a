/*
 * Implements the panel interface by forwarding each request to the window's parts. Sends, line
 * state and selector refills go through the window's function objects; locks go through
 * routing::SetOutputLocked on the settings connection; matrix size and channel names are read from
 * the settings store's queries. Paced routes go to a pacer that is set separately, so they fail
 * until one is set.
 */
#include "WindowPanel.h"

#include "routing/LockStore.h"
#include "routing/RoutingModel.h"
#include "serial/TComm.h"

#include <QMenu>

// The panel is parented to the window before the parts are moved into the member.
WindowPanel::WindowPanel(WindowParts windowParts) : Panel(&windowParts.window), parts(std::move(windowParts)) {}

void WindowPanel::SendRouteCommand(const std::string& command) { parts.sendRouteCommand(command); }

void WindowPanel::SendCommand(const std::string& command) { parts.sendCommand(command); }

bool WindowPanel::SendPacedRoutes(const QString& name, const std::vector<std::string>& commands)
{
    // With no pacer set, this returns false without trying to send.
    return pacer && pacer(name, commands);
}

void WindowPanel::SetRoutePacer(RoutePacer routePacer) { pacer = std::move(routePacer); }

bool WindowPanel::SetOutputLocked(int output, bool locked)
{
    return routing::SetOutputLocked(parts.settings.ADOConnection1, parts.routing, output, locked);
}

routing::MatrixSize WindowPanel::MatrixSize() const
{
    db::Query& swset = parts.settings.ADOQuery1;
    // Read from the current row of the switcher settings query.
    return {swset.FieldByName("incount").AsInteger(), swset.FieldByName("outcount").AsInteger()};
}

std::vector<std::string> WindowPanel::ChannelNames(Channels which) const
{
    // Read in place: moving the query's current row would post a name
    // editor's unfinished edit.
    db::Query& names = which == Channels::Outputs ? parts.settings.ADOQuery3 : parts.settings.ADOQuery2;
    int nameColumn = -1;
    // If several fields are named "cap", the last one is used.
    for (int column = 0; column < names.FieldCount(); ++column)
        if (names.Fields(column).FieldName() == "cap") nameColumn = column;
    std::vector<std::string> result;
    // One name per record, in row order, read by cell so the query's current row stays put.
    for (int row = 0; row < names.RecordCount(); ++row) result.push_back(names.CellText(row, nameColumn));
    return result;
}

std::string WindowPanel::PortName() const { return parts.comm.CommName(); }

bool WindowPanel::IsLineUp() const { return parts.isLineUp(); }

const std::string& WindowPanel::MachineId() const { return parts.machineId; }

const routing::RoutingModel& WindowPanel::Routing() const { return parts.routing; }

routing::Subscription WindowPanel::WatchRouting(routing::Listener listener)
{
    return parts.routing.Subscribe(std::move(listener));
}

void WindowPanel::AddToolsMenuAction(QAction* action) { parts.toolsMenu.addAction(action); }

QWidget* WindowPanel::Window() { return &parts.window; }

SettingsStore& WindowPanel::Settings() { return parts.settings; }

void WindowPanel::ChannelNamesWritten(bool inputsChanged, bool outputsChanged)
{
    parts.refillSelectors(inputsChanged, outputsChanged);
}
