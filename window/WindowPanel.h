#pragma once
// The main window's side of the panel interface: each call goes to the
// window's own path (the buttons' send, the selectors' refill, its queries).

#include "panel/Panel.h"

class TForm1;

class WindowPanel : public Panel {
    Q_OBJECT

public:
    // A child of the window.
    explicit WindowPanel(TForm1& window);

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
    TForm1& window;
    RoutePacer pacer;
};
