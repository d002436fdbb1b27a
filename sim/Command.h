#pragma once
// One command as the switcher received it from the panel.

#include <string>

namespace sim {

enum class CommandKind { QueryId, QueryStatus, Route, RouteToAll, SetMachineId };

struct Command {
    CommandKind kind = CommandKind::QueryId;
    std::string text;  // the bytes exactly as they came
    int input = 0;     // Route, RouteToAll
    int output = 0;    // Route
    char mode = 0;     // Route: 'M' audio and video, 'V' video, 'A' audio
    std::string id;    // SetMachineId: the one or two ID bytes
};

}  // namespace sim
