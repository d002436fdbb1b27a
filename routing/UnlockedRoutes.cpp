/*
 * Walks outputs 1 to the model's size, setting each locked one aside and making one
 * protocol::Route of mode 'M' for each free one. Route counts outputs from 0, hence output - 1.
 */
#include "UnlockedRoutes.h"

#include "RoutingModel.h"

#include "protocol/Commands.h"

namespace routing {

UnlockedRoutes RoutesToUnlocked(const RoutingModel& routing, int inputIndex)
{
    UnlockedRoutes routes;
    for (int output = 1; output <= routing.Size().outputs; ++output) {
        if (routing.IsLocked(output))
            routes.lockedOutputs.push_back(output);
        else
            routes.commands.push_back(protocol::Route(inputIndex, 'M', output - 1));
    }
    return routes;
}

}  // namespace routing
