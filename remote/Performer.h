#pragma once
// Performs remote requests on the panel, through the window's own paths: the
// routing commands as the buttons send them (and shown in the protocol
// label), the status query answered by the status box's next refill, the ID
// and names as the window holds them. Main thread only.

#include "EventFeed.h"
#include "Request.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Panel;

namespace scenes {
class SceneRecall;
}

namespace remote {

// What one request came to.
struct Outcome {
    std::string reply;  // one or more lines, each ending in "\n"
    // Nonzero when the request handed bytes to the port: its number among the
    // remote sends, for Written().
    std::uint64_t send = 0;
};

class Performer : public QObject {
    Q_OBJECT

public:
    using Done = std::function<void(Outcome)>;

    // A QUERY without a status reply within queryTimeout answers "ERR timeout";
    // its reply may still come late, up to queryTimeout more, and answers
    // nobody: until it has come or that time has passed, no QUERY is written.
    explicit Performer(Panel& panel, std::chrono::milliseconds queryTimeout = std::chrono::seconds(2));

    // SCENE recalls through the panel's one scene recall; without it SCENE
    // is refused.
    void UseScenes(scenes::SceneRecall& recall) { sceneRecall = &recall; }

    // The configured counts, as far as the settings can be read.
    MatrixSize Size() const;

    // Performs the request. done runs once: before Perform returns for most
    // requests, later for those that wait for the switcher or a scene. A wait
    // ends without done when context is destroyed (its client went away; a
    // scene's recall goes on). AUTH is the session's own business and is not
    // taken here. Throws db::Error when the settings file cannot be read.
    void Perform(const Request& request, QObject& context, Done done);

    // WATCH: the routing's events to sink, for as long as context lives.
    void Watch(QObject& context, EventFeed::Sink sink);

    // Whether the port has written (or dropped) the bytes of that send: the
    // transmit queue has run dry since, the port refused a command or the
    // line hung up. Send 0 counts as written.
    bool Written(std::uint64_t send) const { return send <= writtenUpTo; }

signals:
    // Something may have been written: check Written() again.
    void lineDrained();
    // A status reply that answers the queries written before it.
    void statusForQueries(const QStringList& lines);
    // No late reply is awaited any more: queries may be written.
    void queriesMayGo();

private:
    // Hands a command to the port; its send number, or 0 when the port refused.
    std::uint64_t Send(const std::string& command, bool showInLabel);
    void SendRoute(const Request& request, Done done);
    void RouteToUnlocked(QObject& context, int input, Done done);
    void Query(QObject& context, Done done);
    void RecallScene(QObject& context, const std::string& name, Done done);
    // Answers done when the recall just started ends; lockedOutputs: those it left out.
    void AwaitRecall(QObject& context, Done done, std::vector<int> lockedOutputs);
    void MarkAllWritten();
    std::string Names(bool outputs) const;
    std::string Routes() const;
    std::string State() const;

    Panel& panel;
    std::chrono::milliseconds queryTimeout;
    scenes::SceneRecall* sceneRecall = nullptr;
    std::uint64_t sends = 0;
    std::uint64_t writtenUpTo = 0;
    bool lastAccepted = false;  // what the port said to the last command
    QTimer lateReply;           // runs while a timed-out query's reply may still come
};

}  // namespace remote
