#include "WindowPanel.h"

#include "TForm1.h"
#include "ui_TForm1.h"

#include "routing/LockStore.h"

WindowPanel::WindowPanel(TForm1& window) : Panel(&window), window(window) {}

void WindowPanel::SendRouteCommand(const std::string& command) { window.SendRouteCommand(command); }

void WindowPanel::SendCommand(const std::string& command) { window.SendCommand(command); }

bool WindowPanel::SendPacedRoutes(const QString& name, const std::vector<std::string>& commands)
{
    return pacer && pacer(name, commands);
}

void WindowPanel::SetRoutePacer(RoutePacer routePacer) { pacer = std::move(routePacer); }

bool WindowPanel::SetOutputLocked(int output, bool locked)
{
    return routing::SetOutputLocked(window.settings.ADOConnection1, window.routing, output, locked);
}

routing::MatrixSize WindowPanel::MatrixSize() const
{
    db::Query& swset = window.settings.ADOQuery1;
    return {swset.FieldByName("incount").AsInteger(), swset.FieldByName("outcount").AsInteger()};
}

std::vector<std::string> WindowPanel::ChannelNames(Channels which) const
{
    // Read in place: moving the query's current row would post a name
    // editor's unfinished edit.
    db::Query& names = which == Channels::Outputs ? window.settings.ADOQuery3 : window.settings.ADOQuery2;
    int nameColumn = -1;
    for (int column = 0; column < names.FieldCount(); ++column)
        if (names.Fields(column).FieldName() == "cap") nameColumn = column;
    std::vector<std::string> result;
    for (int row = 0; row < names.RecordCount(); ++row) result.push_back(names.CellText(row, nameColumn));
    return result;
}

std::string WindowPanel::PortName() const { return window.Comm1->CommName(); }

bool WindowPanel::IsLineUp() const { return window.IsLineUp(); }

const std::string& WindowPanel::MachineId() const { return window.GetMatrixId(); }

const routing::RoutingModel& WindowPanel::Routing() const { return window.routing; }

routing::Subscription WindowPanel::WatchRouting(routing::Listener listener)
{
    return window.routing.Subscribe(std::move(listener));
}

void WindowPanel::AddToolsMenuAction(QAction* action) { window.form->toolsMenu->addAction(action); }

QWidget* WindowPanel::Window() { return &window; }

SettingsStore& WindowPanel::Settings() { return window.settings; }

void WindowPanel::ChannelNamesWritten(bool inputsChanged, bool outputsChanged)
{
    if (inputsChanged) window.FillInputList();
    if (outputsChanged) window.FillOutputList();
}
