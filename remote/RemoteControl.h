#pragma once
// Remote control of the panel: the server, started by --control PORT or by
// the stored settings, and the dialog that changes those settings.

#include "ControlServer.h"
#include "Performer.h"
#include "RemoteSettings.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>

class Panel;

namespace remote {

// What the command line asks of remote control.
struct ControlOptions {
    // --control PORT: listen on this TCP port, whatever the stored settings say.
    std::optional<std::uint16_t> controlPort;
    // --control-bind ADDRESS: where it listens (loopback when empty).
    QString controlBind;
};

class RemoteControl : public QObject {
    Q_OBJECT

public:
    // A child of the panel; adds "远程控制..." to the tools menu. Made before
    // the window's start-up flow, so that it sees every command; the server
    // starts once the event loop runs, when the settings file is open.
    // SCENE requests go to recall, the panel's one scene recall.
    RemoteControl(Panel& panel, const ControlOptions& options, scenes::SceneRecall& recall,
                  const ServerLimits& limits = {});

    // The dialog of the tools menu; a confirmed dialog is saved and applied.
    void OpenDialog();

    ControlServer& Server() { return server; }
    // What runs now, in the operator's words.
    QString Status() const;

signals:
    // A client refused (a web page, wrong tokens), at most one of a kind a
    // minute; also said on stderr.
    void notice(const QString& text);

private:
    void Start();
    bool Run(const QString& bind, int port, const std::string& token, QString* reason);

    Panel& panel;
    ControlOptions options;
    Performer performer;
    ControlServer server;
};

}  // namespace remote
