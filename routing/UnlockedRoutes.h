#pragma once
// One input to every output the locks leave free. RouteToAll would move the
// locked outputs too, so instead one Route per unlocked output, audio and
// video as RouteToAll routes them; the all-outputs button and the remote ALL
// send these, paced, whenever a lock is set.

#include <string>
#include <vector>

namespace routing {

class RoutingModel;

struct UnlockedRoutes {
    std::vector<std::string> commands;  // in output order
    std::vector<int> lockedOutputs;     // of the matrix, in order: left out
};

// inputIndex counts from 0, as the input selector and protocol::Route do.
UnlockedRoutes RoutesToUnlocked(const RoutingModel& routing, int inputIndex);

}  // namespace routing
