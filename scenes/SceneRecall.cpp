#include "SceneRecall.h"

#include "SceneStore.h"

#include "panel/Panel.h"
#include "protocol/Commands.h"
#include "routing/RoutingModel.h"

#include <QCoreApplication>
#include <QStringList>

#include <set>

namespace scenes {
namespace {

// The gap is the switcher's quiet time between two commands. The port reports
// a command written once the driver has taken it; a UART may still hold it,
// and on the line it ends only after its bytes have gone out at the line's
// fixed 9600 baud, ten bits a byte (start, eight data bits, stop). Gap 0
// sends back to back.
int WireMs(std::size_t bytes)
{
    constexpr std::size_t kBitsPerSecond = 9600;
    return static_cast<int>((bytes * 10 * 1000 + kBitsPerSecond - 1) / kBitsPerSecond);
}

}  // namespace


SceneRecall::SceneRecall(Panel& panel, QObject* parent) : QObject(parent), panel(panel)
{
    // A coarse timer may fire early; the switcher needs at least the gap.
    pacing.setTimerType(Qt::PreciseTimer);
    pacing.setSingleShot(true);
    connect(&pacing, &QTimer::timeout, this, &SceneRecall::SendNext);
    connect(&panel, &Panel::commandSent, this, [this](const QByteArray&, bool accepted) {
        if (!accepted) Stop(End::LineDown);
    });
    connect(&panel, &Panel::lineHungUp, this, [this] { Stop(End::LineDown); });
    connect(&panel, &Panel::linkStateChanged, this, [this](bool up) {
        if (!up) Stop(End::LineDown);
    });
    connect(&panel, &Panel::sendQueueEmpty, this, &SceneRecall::Written);
    connect(&panel, &Panel::portReopening, this, [this] { Stop(End::SettingsChanged); });
}

bool SceneRecall::Start(const Scene& scene)
{
    if (running) return false;
    const MatrixSize size = panel.MatrixSize();
    std::vector<std::string> routeCommands;
    std::set<int> locked;
    int outside = 0;
    for (const SceneRoute& route : scene.routes) {
        if (!FitsMatrix(route, size))
            ++outside;
        else if (panel.Routing().IsLocked(route.output))
            locked.insert(route.output);
        else
            routeCommands.push_back(RouteCommand(route));
    }
    return Begin(QString::fromStdString(scene.name), scene.gapMs, std::move(routeCommands), outside,
                 {locked.begin(), locked.end()});
}

bool SceneRecall::StartRoutes(const QString& sceneName, std::vector<std::string> routeCommands)
{
    if (running) return false;
    return Begin(sceneName, kDefaultGapMs, std::move(routeCommands), 0, {});
}

bool SceneRecall::Begin(const QString& sceneName, int gap, std::vector<std::string> routeCommands, int outside,
                        std::vector<int> locked)
{
    commands = std::move(routeCommands);
    name = sceneName;
    gapMs = gap;
    sent = 0;
    awaitingWrite = false;
    running = true;
    skipped = outside;
    lockedOutputs = std::move(locked);
    emit started(name, static_cast<int>(commands.size()), skipped);
    pacing.start(0);
    return true;
}

void SceneRecall::Cancel()
{
    if (!running) return;
    const bool handedOver = sent > 0 || awaitingWrite;
    Stop(End::Cancelled);
    // Show what the routes sent so far did.
    if (handedOver) panel.SendCommand(protocol::QueryStatus());
}

void SceneRecall::SendNext()
{
    const int total = static_cast<int>(commands.size());
    if (sent == total) {
        // The last route has had its gap: ask for the routing it left.
        if (total > 0) panel.SendCommand(protocol::QueryStatus());
        if (running) Finish(End::Completed);
        return;
    }
    // A refusal or hang-up reported while sending ends the recall (Stop).
    awaitingWrite = true;
    panel.SendRouteCommand(commands[static_cast<std::size_t>(sent)]);
}

void SceneRecall::Written()
{
    if (!running || !awaitingWrite) return;
    awaitingWrite = false;
    const std::string& command = commands[static_cast<std::size_t>(sent)];
    ++sent;
    emit progress(sent, static_cast<int>(commands.size()));
    pacing.start(gapMs == 0 ? 0 : gapMs + WireMs(command.size()));
}

void SceneRecall::Stop(End end)
{
    if (!running) return;
    pacing.stop();
    awaitingWrite = false;
    Finish(end);
}

void SceneRecall::Finish(End end)
{
    running = false;
    emit finished(sent, static_cast<int>(commands.size()), end == End::Completed, end);
}

namespace {

QString EndOnly(const QString& name, const QString& counts, SceneRecall::End end)
{
    switch (end) {
    case SceneRecall::End::Completed:
        return QCoreApplication::translate("SceneRecall", "场景“%1”调用完成,已发送%2条路由").arg(name, counts);
    case SceneRecall::End::Cancelled:
        return QCoreApplication::translate("SceneRecall", "场景“%1”已取消,已发送%2条路由").arg(name, counts);
    case SceneRecall::End::LineDown:
        return QCoreApplication::translate("SceneRecall", "通讯中断,场景“%1”已停止,已发送%2条路由").arg(name, counts);
    case SceneRecall::End::SettingsChanged:
        return QCoreApplication::translate("SceneRecall", "设置已更改,端口已重新打开,场景“%1”已停止,已发送%2条路由").arg(name, counts);
    }
    return {};
}

}  // namespace

QString EndText(const QString& name, int sent, int total, SceneRecall::End end, const std::vector<int>& lockedOutputs)
{
    QString text = EndOnly(name, QStringLiteral("%1/%2").arg(sent).arg(total), end);
    if (lockedOutputs.empty()) return text;
    QStringList outputs;
    for (const int output : lockedOutputs) outputs << QString::number(output);
    return text + QCoreApplication::translate("SceneRecall", ";输出%1已锁定,未切换")
                      .arg(outputs.join(QCoreApplication::translate("SceneRecall", "、", "between output numbers")));
}

}  // namespace scenes
