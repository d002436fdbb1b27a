#include "EventFeed.h"

#include "RoutingLines.h"

#include "panel/Panel.h"
#include "routing/RoutingModel.h"

#include <QTimer>

namespace remote {

EventFeed::EventFeed(Panel& panel, Sink sink, QObject* parent) : QObject(parent), panel(panel), sink(std::move(sink))
{
    subscription = panel.WatchRouting([this](const routing::Change& change) {
        if (const auto* route = std::get_if<routing::RouteChange>(&change)) {
            if (!queuedOutputs.contains(route->output)) Queue(route->output);
        } else if (const auto* lock = std::get_if<routing::LockChange>(&change)) {
            Queue(LockEvent(lock->output, lock->locked));
        } else if (const auto* size = std::get_if<routing::SizeChange>(&change)) {
            Queue(SizeEvent(size->size));
        }
    });
    connect(&panel, &Panel::linkStateChanged, this, [this](bool up) { Queue(LineEvent(up)); });
}

void EventFeed::Queue(Event event)
{
    // The model tells the halves of one route one after the other: the line
    // is made once the whole command or receive event has been taken in.
    if (queued.empty()) QTimer::singleShot(0, this, &EventFeed::Tell);
    if (const int* output = std::get_if<int>(&event)) queuedOutputs.insert(*output);
    queued.push_back(std::move(event));
}

void EventFeed::Tell()
{
    const routing::RoutingModel& routing = panel.Routing();
    std::string lines;
    for (const Event& event : queued) {
        if (const int* output = std::get_if<int>(&event)) {
            // An output a smaller matrix has dropped meanwhile has no routes to tell.
            if (*output <= routing.Size().outputs) lines += RouteEvent(*output, routing.RoutesOf(*output)) + "\n";
        } else {
            lines += std::get<std::string>(event) + "\n";
        }
    }
    queued.clear();
    queuedOutputs.clear();
    if (!lines.empty()) sink(lines);
}

}  // namespace remote
