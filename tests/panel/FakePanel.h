#pragma once
// A panel without a window: it records each command with the path it took
// (routing command or other) and answers as the test sets it up.

#include "panel/Panel.h"
#include "routing/RoutingModel.h"

#include <QWidget>

#include <string>
#include <vector>

class FakePanel : public Panel {
public:
    struct Sent {
        std::string bytes;
        bool asRoute = false;  // through SendRouteCommand, shown in the protocol label
        bool operator==(const Sent&) const = default;
    };

    FakePanel() : Panel(nullptr) {}

    void SendRouteCommand(const std::string& command) override { Hand({command, true}); }
    void SendCommand(const std::string& command) override { Hand({command, false}); }

    routing::MatrixSize MatrixSize() const override { return size; }
    std::vector<std::string> ChannelNames(Channels) const override { return {}; }
    std::string PortName() const override { return portName; }
    bool IsLineUp() const override { return lineUp; }
    const std::string& MachineId() const override { return machineId; }
    const routing::RoutingModel& Routing() const override { return routes; }
    routing::Subscription WatchRouting(routing::Listener listener) override { return routes.Subscribe(listener); }

    void AddToolsMenuAction(QAction*) override {}
    QWidget* Window() override { return &window; }
    SettingsStore& Settings() override { return settings; }
    void ChannelNamesWritten(bool, bool) override {}

    routing::MatrixSize size;
    std::string portName = "COM1";
    bool lineUp = true;  // a line that is down refuses every command
    std::string machineId;
    std::vector<Sent> sent;

private:
    void Hand(const Sent& command)
    {
        sent.push_back(command);
        emit commandSent(QByteArray::fromStdString(command.bytes), lineUp);
    }

    routing::RoutingModel routes;
    QWidget window;
    SettingsStore settings;  // never opened
};
