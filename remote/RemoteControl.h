#pragma once
// Remote control of the panel: the server, started by --control PORT or by
// the stored settings, and the dialog that changes those settings.

#include "ControlServer.h"
#include "Performer.h"
#include "RemoteSettings.h"

#include "app/LaunchOptions.h"

#include <QObject>
#include <QString>

class TForm1;

namespace remote {

class RemoteControl : public QObject {
    Q_OBJECT

public:
    // A child of the window. Made before the window's start-up flow, so that
    // it sees every command; the server starts once the event loop runs,
    // when the settings file is open.
    // SCENE requests go to recall, the panel's one scene recall.
    RemoteControl(TForm1& window, const LaunchOptions& options, scenes::SceneRecall& recall,
                  const ServerLimits& limits = {});

    // The dialog of the tools menu; a confirmed dialog is saved and applied.
    void OpenDialog();

    ControlServer& Server() { return server; }
    // What runs now, in the operator's words.
    QString Status() const;

private:
    void Start();
    bool Run(const QString& bind, int port, const std::string& token, QString* reason);

    TForm1& window;
    LaunchOptions options;
    Performer performer;
    ControlServer server;
};

}  // namespace remote
