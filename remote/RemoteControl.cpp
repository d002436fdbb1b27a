/*
 * Wires remote control into the panel and starts or restarts its server. The constructor builds
 * the Performer and the ControlServer, adds the dialog action to the tools menu, passes server
 * notices both to stderr and to the notice signal, and defers Start to the first turn of the event
 * loop. Start reads the stored settings, replaces a token kept in clear with its hash, and picks
 * the port and bind, with the command line taking precedence. OpenDialog reads the settings afresh
 * each time; only when something changed, or listening is wanted but not running, does it save
 * them and then stop the server or make it listen again.
 */
#include "RemoteControl.h"

#include "RemoteDialog.h"
#include "Token.h"

#include "modal/ErrorDisplay.h"
#include "modal/ModalSeam.h"
#include "panel/Panel.h"

#include <QAction>
#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

namespace remote {
namespace {

// Every start-up message and server notice ends up here, one line each on stderr.
void Say(const QString& text) { std::fprintf(stderr, "%s\n", qPrintable(text)); }

QString Where(const QString& bind, int port)
{
    return QCoreApplication::translate("RemoteControl", "%1 端口 %2").arg(bind).arg(port);
}

}  // namespace

// server is built from performer, so performer must stay declared before server in the class:
// members are initialised in declaration order, not in the order of this list.
RemoteControl::RemoteControl(Panel& panel, const ControlOptions& options, scenes::SceneRecall& recall,
                             const ServerLimits& limits)
    : QObject(&panel), panel(panel), options(options), performer(panel), server(performer, this, limits)
{
    // Scenes are wired here, before Start can make the server listen, so no request reaches the
    // performer without them.
    performer.UseScenes(recall);
    auto* open = new QAction(QCoreApplication::translate("RemoteControl", "远程控制..."), this);
    connect(open, &QAction::triggered, this, &RemoteControl::OpenDialog);
    panel.AddToolsMenuAction(open);
    // Where the operator looks when the panel runs unattended.
    connect(&server, &ControlServer::notice, this, &Say);
    connect(&server, &ControlServer::notice, this, &RemoteControl::notice);
    // Run on a zero timer, once the event loop turns: the settings file is only read from then on.
    QTimer::singleShot(0, this, &RemoteControl::Start);
}

void RemoteControl::Start()
{
    // Keeps its defaults (off, default port, loopback, no token) when the read below throws.
    RemoteSettings stored;
    try {
        stored = ReadRemoteSettings(panel.Settings().ADOConnection1);
    } catch (const db::Error& error) {
        // Without the file the command line still works, with no token.
        if (!options.controlPort) return;
        // With a port from the command line the failure is reported, and start-up goes on with the
        // defaults.
        Say(QCoreApplication::translate("RemoteControl", "远程控制:读取设置失败:%1").arg(modal::ErrorMessage(error)));
    }
    // A token an earlier version kept in clear is hashed in place; it works
    // all the same when the file cannot be written.
    if (!stored.storedToken.empty() && !IsTokenHash(stored.storedToken)) {
        // Copied before storedToken is overwritten; from here on the hash is what Run passes to
        // the server, whether or not the save succeeds.
        const std::string clear = stored.storedToken;
        stored.storedToken = HashToken(clear);
        try {
            SaveRemoteSettings(panel.Settings().ADOConnection1, stored);
        } catch (const db::Error& error) {
            Say(QCoreApplication::translate("RemoteControl", "远程控制:令牌仍以明文保存,无法改为散列:%1").arg(modal::ErrorMessage(error)));
        }
    }
    // The command line wins over the stored settings; its bind over theirs.
    const bool wanted = options.controlPort.has_value() || stored.enabled;
    if (!wanted) return;
    // --control 5000 with a stored port of 9870 listens on 5000.
    const int port = options.controlPort ? *options.controlPort : stored.port;
    // Bind order: --control-bind when given; else loopback when the port came from the command
    // line; the stored bind only when the stored settings alone started the server.
    const QString bind = !options.controlBind.isEmpty() ? options.controlBind
                         : options.controlPort         ? QString::fromLatin1(kLoopback)
                                                       : QString::fromStdString(stored.bind);
    QString reason;
    // reason is only read when Run fails; Run or the server fills it.
    if (Run(bind, port, stored.storedToken, &reason)) Say(QCoreApplication::translate("RemoteControl", "远程控制:正在监听 %1").arg(Where(bind, port)));
    else Say(QCoreApplication::translate("RemoteControl", "远程控制无法在 %1 上监听:%2").arg(Where(bind, port), reason));
}

bool RemoteControl::Run(const QString& bind, int port, const std::string& token, QString* reason)
{
    const std::optional<QHostAddress> address = BindAddress(bind);
    if (!address) {
        // An unusable bind stops whatever was running before it reports the failure.
        server.Stop();
        *reason = QCoreApplication::translate("RemoteControl", "监听地址无效");
        return false;
    }
    return server.Listen(*address, static_cast<quint16>(port), QString::fromStdString(token), reason);
}

QString RemoteControl::Status() const
{
    // Read once when the dialog opens; the dialog's status line is not refreshed while it is up.
    if (!server.IsListening()) return QCoreApplication::translate("RemoteControl", "当前未开启。");
    return QCoreApplication::translate("RemoteControl", "当前正在监听 %1,已连接 %2 个客户端。")
        .arg(Where(server.Address().toString(), server.Port()))
        .arg(server.ClientCount());
}

void RemoteControl::OpenDialog()
{
    // Reading and saving throw db::Error; the lambda lets it propagate instead of handling it.
    modal::RunShowingErrors(panel.Window(), [this] {
        db::Connection& connection = panel.Settings().ADOConnection1;
        const RemoteSettings before = ReadRemoteSettings(connection);
        RemoteDialog dialog(panel.Window(), before, Status());
        if (modal::ExecDialog(dialog) != QDialog::Accepted) return;
        const RemoteSettings values = dialog.Values();
        // Unchanged: what runs goes on, its clients with it.
        if (values == before && (!values.enabled || server.IsListening())) return;
        // Saved before the server is touched, so the file holds the new values even when listening
        // then fails and the next start tries them again.
        SaveRemoteSettings(connection, values);
        if (!values.enabled) {
            // The text given to Stop is the reason given for closing.
            server.Stop("ERR closed: remote control switched off");
            return;
        }
        // Listening anew tells each client it closes why.
        const QString bind = QString::fromStdString(values.bind);
        QString reason;
        // A failure to listen is only shown to the operator; the saved values stay as confirmed.
        if (!Run(bind, values.port, values.storedToken, &reason))
            modal::ShowMessage(panel.Window(), modal::Icon::Warning, QCoreApplication::translate("RemoteControl", "提示"),
                               QCoreApplication::translate("RemoteControl", "远程控制无法在 %1 上监听:%2").arg(Where(bind, values.port), reason));
    });
}

}  // namespace remote
