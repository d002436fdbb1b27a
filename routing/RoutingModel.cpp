/*
 * Keeps one OutputRoutes per output plus a set of locks, fed by two streams. CommandWritten parses
 * bytes the panel sent and marks routes Sent; Received reads status replies and marks routes
 * ReadBack. Both go through Update, which stamps each crosspoint with the clock and tells
 * listeners only when input or origin changed. SetSize resizes the routes, tells the new size,
 * then clears routes whose input now falls outside the matrix and drops locks beyond it. A route
 * line split across receive events waits in unfinishedLine_ for the next event.
 */
#include "RoutingModel.h"

#include "StatusLine.h"
#include "WrittenCommand.h"

#include "protocol/Bytes.h"
#include "protocol/Replies.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace routing {
namespace {

Crosspoint& Of(OutputRoutes& routes, Signal signal) { return signal == Signal::Video ? routes.video : routes.audio; }

}  // namespace

RoutingModel::RoutingModel(Clock clock) : clock_(std::move(clock)) {}

void RoutingModel::SetSize(MatrixSize size)
{
    if (size == size_) return;
    // Negative counts become 0, so the vector size below is never negative.
    size_ = {std::max(size.inputs, 0), std::max(size.outputs, 0)};
    // Entries of outputs that remain are kept; added outputs start unknown.
    routes_.resize(static_cast<std::size_t>(size_.outputs));
    listeners_.Tell(SizeChange{size_});
    for (int output = 1; output <= size_.outputs; ++output) {
        for (const Signal signal : {Signal::Video, Signal::Audio}) {
            Crosspoint& crosspoint = Of(routes_[output - 1], signal);
            // Shrinking inputs from 8 to 4 turns a route from input 6 into an unknown crosspoint
            // and tells it; routes already unknown or still within the inputs are left alone.
            if (!crosspoint.input || WithinInputs(*crosspoint.input)) continue;
            crosspoint = {};
            listeners_.Tell(RouteChange{output, signal, crosspoint});
        }
    }
    // With locks {2, 5, 9} and 6 outputs, upper_bound points at 9. The dropped locks are copied
    // before the erase and told after it, so listeners already see them gone.
    const auto beyond = locks_.upper_bound(size_.outputs);
    const std::vector<int> dropped(beyond, locks_.end());
    locks_.erase(beyond, locks_.end());
    for (const int output : dropped) listeners_.Tell(LockChange{output, false});
}

const OutputRoutes& RoutingModel::RoutesOf(int output) const
{
    if (!WithinOutputs(output)) throw std::out_of_range("no output " + std::to_string(output));
    return routes_[output - 1];
}

void RoutingModel::CommandWritten(std::string_view bytes)
{
    if (IsStatusQuery(bytes)) {
        // A new query starts a new reply, so a leftover line start from the previous one must not
        // be joined to it.
        unfinishedLine_.clear();
        return;
    }
    const std::optional<WrittenRoute> route = ReadWrittenRoute(bytes);
    // The switcher ignores an input or output it does not have.
    if (!route || !WithinInputs(route->input) || (route->output && !WithinOutputs(*route->output))) return;
    // With no output named, the range is 1 to Size().outputs, each output updated on its own.
    const int first = route->output.value_or(1);
    const int last = route->output.value_or(size_.outputs);
    for (int output = first; output <= last; ++output) {
        if (route->video) Update(output, Signal::Video, route->input, Origin::Sent);
        if (route->audio) Update(output, Signal::Audio, route->input, Origin::Sent);
    }
}

void RoutingModel::Received(std::string_view bytes)
{
    // Trimmed as the status box trims, but the whole event: a reply of many
    // outputs is longer than the status box's window.
    std::string text(protocol::TrimBlankBytes(bytes));
    if (!unfinishedLine_.empty()) {
        // Joined only when this event goes on with the line; else it begins
        // something new and the line is lost.
        std::string joined = unfinishedLine_ + text;
        // Only the first line of the joined text decides: "A12->V3:A4" followed by "5;" reads as a
        // route, so the join is kept.
        if (ReadStatusLine(protocol::StatusLines(joined).front()).kind != StatusLineReading::Kind::Other)
            text = std::move(joined);
        // Cleared either way; the loop below sets it again if this event also ends mid-line.
        unfinishedLine_.clear();
    }
    // The whole event is skipped, even route lines inside it.
    if (protocol::ClassifyReply(text) == protocol::ReplyKind::IdReply) return;

    const std::vector<std::string> lines = protocol::StatusLines(text);
    for (const std::string& line : lines) {
        const StatusLineReading reading = ReadStatusLine(line);
        if (reading.kind == StatusLineReading::Kind::Unfinished) {
            unfinishedLine_ = line;  // only ever the last: every other line ends with ';'
            continue;
        }
        if (reading.kind != StatusLineReading::Kind::Route) continue;
        const StatusRoute& route = reading.route;
        // One channel outside the matrix drops the whole line, so video and audio are updated
        // together or not at all.
        if (!WithinOutputs(route.output) || !WithinInputs(route.video) || !WithinInputs(route.audio)) continue;
        Update(route.output, Signal::Video, route.video, Origin::ReadBack);
        Update(route.output, Signal::Audio, route.audio, Origin::ReadBack);
    }
}

void RoutingModel::Update(int output, Signal signal, int input, Origin origin)
{
    if (!WithinOutputs(output)) return;  // a listener made the matrix smaller meanwhile
    Crosspoint& crosspoint = Of(routes_[output - 1], signal);
    // The stamp is always renewed, but a repeated read-back of the same route tells nothing.
    const bool changed = crosspoint.input != input || crosspoint.origin != origin;
    crosspoint = {input, origin, clock_()};
    if (changed) listeners_.Tell(RouteChange{output, signal, crosspoint});
}

bool RoutingModel::Lock(int output)
{
    if (!WithinOutputs(output)) return false;
    // An output already locked sends no event but still answers true.
    if (locks_.insert(output).second) listeners_.Tell(LockChange{output, true});
    return true;
}

bool RoutingModel::Unlock(int output)
{
    if (!WithinOutputs(output)) return false;
    if (locks_.erase(output) > 0) listeners_.Tell(LockChange{output, false});
    return true;
}

void RoutingModel::SetLocks(const std::set<int>& outputs)
{
    std::vector<int> dropped;
    // Collected first because Unlock erases from locks_, which would break iterating over it; Lock
    // below refuses outputs beyond the matrix.
    std::ranges::copy_if(locks_, std::back_inserter(dropped), [&](int output) { return !outputs.contains(output); });
    for (const int output : dropped) Unlock(output);
    for (const int output : outputs) Lock(output);
}

Subscription RoutingModel::Subscribe(Listener listener) { return listeners_.Add(std::move(listener)); }

}  // namespace routing
