#pragma once
// A panel for the grid's tests: records the commands a tool sends (and
// feeds them to its routing model, as the window feeds its own), takes
// status replies as receive events, and keeps a settings file of its own in
// a temporary folder.

#include "SettingsFiles.h"

#include "panel/Panel.h"
#include "routing/RoutingModel.h"
#include "settings/SettingsStore.h"

#include <QMainWindow>
#include <QMenu>

#include <memory>
#include <string>
#include <vector>

class FakePanel : public Panel {
public:
    struct Sent {
        std::string bytes;
        bool asRoute = false;  // through SendRouteCommand, as the routing buttons send
        bool operator==(const Sent&) const = default;
    };

    // A settings file with that size and names "in <n>" / "out <n>".
    FakePanel(int inputs, int outputs);
    ~FakePanel() override;

    void SendRouteCommand(const std::string& command) override;
    void SendCommand(const std::string& command) override;
    routing::MatrixSize MatrixSize() const override { return routing.Size(); }
    std::vector<std::string> ChannelNames(Channels which) const override;
    std::string PortName() const override { return "COM1"; }
    bool IsLineUp() const override { return true; }
    const std::string& MachineId() const override { return machineId; }
    const routing::RoutingModel& Routing() const override { return routing; }
    routing::Subscription WatchRouting(routing::Listener listener) override;
    void AddToolsMenuAction(QAction* action) override { toolsMenu.addAction(action); }
    QWidget* Window() override { return &window; }
    SettingsStore& Settings() override { return store; }
    void WriteChannelNames(const std::function<void(SettingsStore&)>& write, bool, bool) override { write(store); }

    // One receive event from the switcher.
    void Receive(const std::string& bytes);

    settings_test::TempFolder folder{"velmora-grid"};
    SettingsStore store;
    routing::RoutingModel routing;
    std::vector<std::string> inputNames;
    std::vector<std::string> outputNames;
    std::vector<Sent> sent;
    std::string machineId;
    QMainWindow window;
    QMenu toolsMenu;
};
