#pragma once
// The main window's side of the panel interface. The window hands over the
// parts a tool may see and its own paths for what a tool may ask (the
// buttons' send, the selectors' refill); the panel reaches nothing else of it.

#include "panel/Panel.h"

#include <functional>

class QMenu;
class TComm;

// What of the window its panel reaches, owned by the window.
struct WindowParts {
    QWidget& window;
    QMenu& toolsMenu;
    SettingsStore& settings;
    const TComm& comm;
    routing::RoutingModel& routing;
    const std::string& machineId;  // UTF-8, empty until the switcher said it
    std::function<void(const std::string& command)> sendRouteCommand;
    std::function<void(const std::string& command)> sendCommand;
    std::function<bool()> isLineUp;
    std::function<void(bool inputsChanged, bool outputsChanged)> refillSelectors;
};

class WindowPanel : public Panel {
    Q_OBJECT

public:
    // A child of parts.window.
    explicit WindowPanel(WindowParts parts);

    void SendRouteCommand(const std::string& command) override;
    void SendCommand(const std::string& command) override;
    bool SendPacedRoutes(const QString& name, const std::vector<std::string>& commands) override;
    void SetRoutePacer(RoutePacer pacer) override;
    bool SetOutputLocked(int output, bool locked) override;

    routing::MatrixSize MatrixSize() const override;
    std::vector<std::string> ChannelNames(Channels which) const override;
    std::string PortName() const override;
    bool IsLineUp() const override;
    const std::string& MachineId() const override;
    const routing::RoutingModel& Routing() const override;
    routing::Subscription WatchRouting(routing::Listener listener) override;

    void AddToolsMenuAction(QAction* action) override;
    QWidget* Window() override;
    SettingsStore& Settings() override;
    void ChannelNamesWritten(bool inputsChanged, bool outputsChanged) override;

private:
    WindowParts parts;
    RoutePacer pacer;
};
