#pragma once
// What a command the panel wrote to the line asks of the routing, read back
// from its exact bytes.

#include <optional>
#include <string_view>

namespace routing {

struct WrittenRoute {
    int input = 0;              // channel number as the command names it (0 for "00")
    bool video = false;
    bool audio = false;
    std::optional<int> output;  // none: every output
};

// A Route ("00V" input mode output) or RouteToAll ("00VM" input "TOALL"),
// exactly as the command builders write them; anything else is none.
std::optional<WrittenRoute> ReadWrittenRoute(std::string_view bytes);

// Whether the bytes are the status query, after which a new status reply comes.
bool IsStatusQuery(std::string_view bytes);

}  // namespace routing
