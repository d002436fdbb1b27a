#pragma once
// What the panel knows of the switcher's routing: for each output its video
// and audio input, each read back from a status reply or sent by this panel
// and not yet read back, and the outputs locked against change. Fed with the
// commands the panel wrote and with every receive event; tells its
// subscribers each change as it happens. Pure C++: no window, no port.

#include "Changes.h"

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace routing {

class RoutingModel {
public:
    using Clock = std::function<TimePoint()>;

    // Every route unknown, no output locked, a matrix of no channels until
    // SetSize. The clock stamps each route (the system clock by default).
    explicit RoutingModel(Clock clock = [] { return std::chrono::system_clock::now(); });

    // The counts of the settings. Outputs and locks within the new size stay;
    // a route from an input beyond the new inputs becomes unknown.
    void SetSize(MatrixSize size);
    MatrixSize Size() const { return size_; }

    // Output 1 to Size().outputs; throws std::out_of_range otherwise.
    const OutputRoutes& RoutesOf(int output) const;

    // The exact bytes of one command the panel wrote to the line. A Route or
    // RouteToAll within the matrix marks its routes sent; the status query
    // drops what was left of an earlier reply.
    void CommandWritten(std::string_view bytes);

    // The whole of one receive event, every byte of it. Its status lines
    // (cut as the status box cuts them) each update their output; the event
    // of a reply with its ID, like the status box, updates nothing. A route
    // line the event's end cut short waits for the next event to finish it.
    void Received(std::string_view bytes);

    // Each answers whether the output is within the matrix.
    bool Lock(int output);
    bool Unlock(int output);
    bool IsLocked(int output) const { return locks_.contains(output); }
    const std::set<int>& Locks() const { return locks_; }
    // Exactly these locks (as loaded from the file); those beyond the matrix are left out.
    void SetLocks(const std::set<int>& outputs);

    // Calls listener with each change until the subscription ends.
    [[nodiscard]] Subscription Subscribe(Listener listener);

private:
    void Update(int output, Signal signal, int input, Origin origin);
    bool WithinOutputs(int output) const { return output >= 1 && output <= size_.outputs; }
    bool WithinInputs(int input) const { return input >= 1 && input <= size_.inputs; }

    Clock clock_;
    MatrixSize size_;
    std::vector<OutputRoutes> routes_;  // output n at n - 1
    std::set<int> locks_;
    std::string unfinishedLine_;        // the start of a route line, from the end of the last event
    Listeners listeners_;
};

}  // namespace routing
