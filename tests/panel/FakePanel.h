#pragma once
// A panel without a window: it records each command with the path it took
// (routing command or other) and each batch of paced routes, feeds what the
// line took to its routing model as the window does, and answers as the test
// sets it up. Made with a size, it keeps a settings file of its own in a
// temporary folder, where its locks go too.

#include "SettingsFiles.h"

#include "panel/Panel.h"
#include "routing/RoutingModel.h"
#include "settings/SettingsStore.h"

#include <QMainWindow>
#include <QMenu>

#include <optional>
#include <string>
#include <vector>

class FakePanel : public Panel {
public:
    struct Sent {
        std::string bytes;
        bool asRoute = false;  // through SendRouteCommand, shown in the protocol label
        bool operator==(const Sent&) const = default;
    };
    struct Paced {
        QString name;
        std::vector<std::string> commands;
        bool operator==(const Paced&) const = default;
    };

    // No settings file (never opened) and a matrix of no channels.
    FakePanel();
    // A settings file of that size with names "in <n>" / "out <n>", the routing sized to it.
    FakePanel(int inputs, int outputs);
    ~FakePanel() override;

    void SendRouteCommand(const std::string& command) override { Hand({command, true}); }
    void SendCommand(const std::string& command) override { Hand({command, false}); }
    bool SendPacedRoutes(const QString& name, const std::vector<std::string>& commands) override;
    // The fake records paced routes itself.
    void SetRoutePacer(RoutePacer) override {}
    bool SetOutputLocked(int output, bool locked) override;

    routing::MatrixSize MatrixSize() const override { return routing.Size(); }
    std::vector<std::string> ChannelNames(Channels which) const override;
    std::string PortName() const override { return portName; }
    bool IsLineUp() const override { return lineUp; }
    const std::string& MachineId() const override { return machineId; }
    const routing::RoutingModel& Routing() const override { return routing; }
    routing::Subscription WatchRouting(routing::Listener listener) override;

    void AddToolsMenuAction(QAction* action) override { toolsMenu.addAction(action); }
    QWidget* Window() override { return &window; }
    SettingsStore& Settings() override { return store; }
    void ChannelNamesWritten(bool, bool) override { emit channelNamesShown(); }

    // One receive event from the switcher.
    void Receive(const std::string& bytes);
    // The settings file, when made with a size.
    std::string SettingsFile() const { return folder ? folder->SettingsFile() : std::string(); }

    std::optional<settings_test::TempFolder> folder;
    SettingsStore store;
    routing::RoutingModel routing;
    std::vector<std::string> inputNames;
    std::vector<std::string> outputNames;
    std::string portName = "COM1";
    bool lineUp = true;  // a line that is down refuses every command
    std::string machineId;
    std::vector<Sent> sent;
    std::vector<Paced> paced;
    bool pacingBusy = false;  // another recall runs: paced routes are refused
    QMainWindow window;
    QMenu toolsMenu;

private:
    void Hand(const Sent& command);
};
