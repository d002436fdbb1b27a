/*
 * Turns each parsed Request into panel actions and an Outcome: answer text plus a send number,
 * with 0 meaning nothing to wait for, so that a session can tell when its command has been written
 * by the port. Simple requests are answered at once through done. A query waits for the next
 * status shown after its command is written, and scenes and routes to unlocked outputs wait for
 * SceneRecall's finished. Each waiter is a QObject under the client's context, so it dies with
 * that client. The lateReply timer keeps a status that comes after a query timed out from
 * answering the next query.
 */
#include "Performer.h"

#include "RoutingLines.h"

#include "panel/Panel.h"
#include "protocol/Commands.h"
#include "routing/RoutingModel.h"
#include "routing/UnlockedRoutes.h"
#include "scenes/Scene.h"
#include "scenes/SceneRecall.h"
#include "scenes/SceneStore.h"
#include "settings/SettingsStore.h"

#include <QTimer>

#include <algorithm>
#include <memory>

namespace remote {

// A scene name of the most characters the store takes, each of four bytes, fits a request line.
static_assert(kMaxSceneNameBytes >= 4 * static_cast<std::size_t>(kNameChars));

namespace {

// With no text the line is a bare "OK"; otherwise the text is passed through OneLine.
std::string Ok(const std::string& text = {}) { return text.empty() ? "OK\n" : "OK " + OneLine(text) + "\n"; }

std::string Err(const std::string& reason) { return "ERR " + reason + "\n"; }


// The "OK <n>" line and n lines after it.
std::string Listing(const std::vector<std::string>& lines)
{
    // Example: two names give "OK 2\n" followed by two lines.
    std::string reply = "OK " + std::to_string(lines.size()) + "\n";
    for (const std::string& line : lines) reply += OneLine(line) + "\n";
    return reply;
}

}  // namespace

Performer::Performer(Panel& panel, std::chrono::milliseconds queryTimeout)
    : QObject(&panel), panel(panel), queryTimeout(queryTimeout)
{
    // Send reads lastAccepted straight after its call to the panel.
    connect(&panel, &Panel::commandSent, this, [this](const QByteArray&, bool accepted) {
        lastAccepted = accepted;
        // A refusal means the port holds no queue: nothing of ours is left in it.
        if (!accepted) MarkAllWritten();
    });
    // Every send made so far now counts as written.
    connect(&panel, &Panel::sendQueueEmpty, this, &Performer::MarkAllWritten);
    // A line that went down took its queue with it, and no late reply comes.
    connect(&panel, &Panel::linkStateChanged, this, [this](bool up) {
        if (up) return;
        MarkAllWritten();
        if (lateReply.isActive()) {
            lateReply.stop();
            emit queriesMayGo();
        }
    });
    // Runs for queryTimeout after a query times out; while it runs, new queries hold their command
    // back.
    lateReply.setSingleShot(true);
    connect(&lateReply, &QTimer::timeout, this, &Performer::queriesMayGo);
    // With no late reply awaited, a status goes to the queries; otherwise it is swallowed as that
    // late reply and the queries are released.
    connect(&panel, &Panel::statusShown, this, [this](const QStringList& lines) {
        if (!lateReply.isActive()) {
            emit statusForQueries(lines);
            return;
        }
        // The late reply of a query that timed out: it answers nobody.
        lateReply.stop();
        emit queriesMayGo();
    });
}

MatrixSize Performer::Size() const
{
    // A record that cannot be read leaves no channel to route.
    try {
        // Each count is held to 0..kMaxChannel; for example, a stored outputs of -3 gives 0.
        const MatrixSize stored = panel.MatrixSize();
        return {std::clamp(stored.inputs, 0, scenes::kMaxChannel), std::clamp(stored.outputs, 0, scenes::kMaxChannel)};
    } catch (const db::Error&) {
        return {};
    }
}

void Performer::MarkAllWritten()
{
    writtenUpTo = sends;
    // Sessions waiting on a send number can check it again.
    emit lineDrained();
}

std::uint64_t Performer::Send(const std::string& command, bool showInLabel)
{
    if (showInLabel) panel.SendRouteCommand(command);
    else panel.SendCommand(command);
    // Numbering starts at 1, so 0 never names a real send and means refused.
    if (!lastAccepted) return 0;
    return ++sends;
}

void Performer::Perform(const Request& request, QObject& context, Done done)
{
    if (const auto* route = std::get_if<RouteRequest>(&request)) {
        // A locked output is refused before anything is sent.
        if (panel.Routing().IsLocked(route->output)) return done({Err("locked"), 0});
        SendRoute(request, std::move(done));
    } else if (const auto* all = std::get_if<RouteToAllRequest>(&request)) {
        // With no locks at all, one ordinary command routes every output; otherwise the routes are
        // paced one by one.
        if (panel.Routing().Locks().empty()) return SendRoute(request, std::move(done));
        RouteToUnlocked(context, all->input, std::move(done));
    } else if (std::holds_alternative<QueryRequest>(request)) {
        Query(context, std::move(done));
    } else if (std::holds_alternative<IdRequest>(request)) {
        const std::string& id = panel.MachineId();
        // An empty machine id is answered as ERR unknown, not as an empty OK.
        done({id.empty() ? Err("unknown") : Ok(id), 0});
    } else if (const auto* names = std::get_if<NamesRequest>(&request)) {
        done({Names(names->outputs), 0});
    } else if (std::holds_alternative<StateRequest>(request)) {
        done({State(), 0});
    } else if (const auto* scene = std::get_if<SceneRequest>(&request)) {
        RecallScene(context, scene->name, std::move(done));
    } else if (std::holds_alternative<RoutesRequest>(request)) {
        done({Routes(), 0});
    } else if (const auto* lock = std::get_if<LockRequest>(&request)) {
        // The parser held the output to the settings' counts, as the routing is sized.
        const bool within = panel.SetOutputLocked(lock->output, lock->locked);
        // Example: with 16 outputs, a wrong output gets "ERR output must be 1 to 16".
        done({within ? Ok() : Err("output must be 1 to " + std::to_string(panel.Routing().Size().outputs)), 0});
    } else {
        done({Err("unknown request"), 0});
    }
}

void Performer::Watch(QObject& context, EventFeed::Sink sink)
{
    // The feed is a child of context, so it keeps sending until that client's context is
    // destroyed.
    new EventFeed(panel, std::move(sink), &context);
}

void Performer::SendRoute(const Request& request, Done done)
{
    // Not between a scene's paced routes: the scene is what was asked for.
    if (sceneRecall && sceneRecall->Running()) return done({Err("busy: a scene is being recalled"), 0});
    // Shown in the label like a route from the panel; the send number lets the session hold the OK
    // until the port has written it.
    const std::uint64_t send = Send(*LineCommand(request), true);
    done(send ? Outcome{Ok(), send} : Outcome{Err("line down"), 0});
}

void Performer::RouteToUnlocked(QObject& context, int input, Done done)
{
    // As the all-outputs button does with locks set: one route to each unlocked output, paced.
    if (!sceneRecall) return done({Err("locked"), 0});
    if (sceneRecall->Running()) return done({Err("busy: a scene is being recalled"), 0});
    // Requests count inputs from 1 and RoutesToUnlocked from 0; the locked outputs it reports are
    // named in the answer.
    routing::UnlockedRoutes routes = routing::RoutesToUnlocked(panel.Routing(), input - 1);
    if (routes.commands.empty()) return done({Err("locked: every output"), 0});
    sceneRecall->StartRoutes(QStringLiteral("ALL %1").arg(input), std::move(routes.commands));
    AwaitRecall(context, std::move(done), std::move(routes.lockedOutputs));
}

void Performer::Query(QObject& context, Done done)
{
    // The waiter dies with its client, and with it every connection below.
    auto* waiter = new QObject(&context);
    // The timer belongs to the waiter; finish and send are shared because the status handler, the
    // timeout and write each hold copies.
    auto* timer = new QTimer(waiter);
    auto finish = std::make_shared<Done>(std::move(done));
    auto send = std::make_shared<std::uint64_t>(0);
    const auto end = [this, waiter, timer, finish, send](std::string reply) {
        timer->stop();
        // Cuts every Performer connection to this waiter, so neither a later status nor the
        // timeout can answer a second time.
        disconnect(this, nullptr, waiter, nullptr);
        waiter->deleteLater();
        (*finish)({std::move(reply), *send});
    };
    const auto write = [this, waiter, timer, send, end] {
        // Dropped first, so a later queriesMayGo cannot write the query twice.
        disconnect(this, &Performer::queriesMayGo, waiter, nullptr);
        *send = Send(*LineCommand(QueryRequest{}), false);
        if (!*send) return end(Err("line down"));
        // The first status after our command was written answers, whoever asked for it.
        connect(this, &Performer::statusForQueries, waiter, [this, send, end](const QStringList& lines) {
            // A status shown while our send is still queued answers an earlier command and is
            // skipped.
            if (!Written(*send)) return;
            std::vector<std::string> text;
            for (const QString& line : lines) text.push_back(line.toStdString());
            end(Listing(text));
        });
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);  // a coarse timer may end 5 % early
        connect(timer, &QTimer::timeout, waiter, [this, end] {
            // The reply may still come; lateReply makes sure it is swallowed and not given to the
            // next query.
            lateReply.start(queryTimeout);
            end(Err("timeout"));
        });
        timer->start(queryTimeout);
    };
    // While a late reply is awaited, the command waits for queriesMayGo: a late status, line down,
    // or lateReply running out.
    if (lateReply.isActive()) connect(this, &Performer::queriesMayGo, waiter, write);
    else write();
}

void Performer::RecallScene(QObject& context, const std::string& name, Done done)
{
    if (!sceneRecall) return done({Err("scenes not available"), 0});
    // The name is looked up before the busy check, so an unknown scene is reported as such even
    // during a recall.
    const std::optional<scenes::Scene> scene = scenes::FindScene(panel.Settings(), name);
    if (!scene) return done({Err("no such scene"), 0});
    if (sceneRecall->Running()) return done({Err("busy: another scene is being recalled"), 0});
    sceneRecall->Start(*scene);
    // The locked outputs are captured now, as the recall starts, for the final answer.
    AwaitRecall(context, std::move(done), sceneRecall->LockedOutputs());
}

void Performer::AwaitRecall(QObject& context, Done done, std::vector<int> lockedOutputs)
{
    // Answered when the recall just started ends; a client gone meanwhile
    // leaves it running.
    auto* waiter = new QObject(&context);
    auto finish = std::make_shared<Done>(std::move(done));
    connect(sceneRecall, &scenes::SceneRecall::finished, waiter,
            [this, waiter, locked = std::move(lockedOutputs), finish](int sent, int total, bool,
                                                                     scenes::SceneRecall::End end) {
                // Only the first finished after this start answers; the answer carries send number
                // 0, so it is not held for writing.
                disconnect(sceneRecall, nullptr, waiter, nullptr);
                waiter->deleteLater();
                // Example: "12 of 16 routes sent, 2 outside the matrix skipped, locked outputs
                // left out: 3 5".
                std::string counts = std::to_string(sent) + " of " + std::to_string(total) + " routes sent";
                if (const int skipped = sceneRecall->Skipped(); skipped > 0)
                    counts += ", " + std::to_string(skipped) + " outside the matrix skipped";
                if (!locked.empty()) {
                    counts += ", locked outputs left out:";
                    for (const int output : locked) counts += " " + std::to_string(output);
                }
                switch (end) {
                case scenes::SceneRecall::End::Completed:
                    return (*finish)({Ok(counts), 0});
                case scenes::SceneRecall::End::Cancelled:
                    return (*finish)({Err("cancelled: " + counts), 0});
                case scenes::SceneRecall::End::LineDown:
                    return (*finish)({Err("line down: " + counts), 0});
                case scenes::SceneRecall::End::SettingsChanged:
                    return (*finish)({Err("stopped by settings change: " + counts), 0});
                }
            });
}

std::string Performer::Names(bool outputs) const
{
    const std::vector<std::string> names = panel.ChannelNames(outputs ? Panel::Channels::Outputs : Panel::Channels::Inputs);
    std::vector<std::string> lines;
    // The channel number is the row's place, as the selectors and commands count.
    for (std::size_t row = 0; row < names.size(); ++row) lines.push_back(std::to_string(row + 1) + " " + names[row]);
    return Listing(lines);
}

std::string Performer::Routes() const
{
    const routing::RoutingModel& routing = panel.Routing();
    std::string reply;
    // Unlike Listing, there is no count first: one line for each output from 1 up, then a closing
    // OK line.
    for (int output = 1; output <= routing.Size().outputs; ++output)
        reply += RoutesLine(output, routing.RoutesOf(output)) + "\n";
    return reply + Ok();
}

std::string Performer::State() const
{
    // Size is clamped and gives 0 for both counts when the stored record cannot be read.
    const MatrixSize size = Size();
    return "OK line=" + std::string(panel.IsLineUp() ? "up" : "down") + " inputs=" + std::to_string(size.inputs) +
           " outputs=" + std::to_string(size.outputs) + " port=" + OneLine(panel.PortName()) + "\n";
}

}  // namespace remote
