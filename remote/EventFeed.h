#pragma once
// WATCH's events for one client: each change of the panel's routing, its
// locks and its line, as text lines in the order they happened. The changes
// of one command or one receive event come together from the event loop,
// one line for each output they changed, with its routes as they then stand:
// a route of audio and video is one line, not a line for each half.
// Main thread only.

#include "routing/Changes.h"

#include <QObject>

#include <functional>
#include <set>
#include <string>
#include <variant>
#include <vector>

class Panel;

namespace remote {

class EventFeed : public QObject {
    Q_OBJECT

public:
    // lines: one or more event lines, each ending in "\n".
    using Sink = std::function<void(const std::string& lines)>;

    // Tells sink from now on, for as long as the feed lives.
    EventFeed(Panel& panel, Sink sink, QObject* parent);

private:
    // An output whose routes changed (its line is made when told), or a line of its own.
    using Event = std::variant<int, std::string>;

    void Queue(Event event);
    void Tell();

    Panel& panel;
    Sink sink;
    routing::Subscription subscription;
    std::vector<Event> queued;
    std::set<int> queuedOutputs;  // outputs among queued
};

}  // namespace remote
