#pragma once
// The one place that knows how the switcher writes a route in its status
// reply. Another switcher's status format is a change of ReadStatusLine alone.

#include <string_view>

namespace routing {

// What one status line says, as the switcher numbers channels (from 1).
struct StatusRoute {
    int output = 0;
    int video = 0;
    int audio = 0;
};

struct StatusLineReading {
    enum class Kind {
        Route,       // a whole route line: route holds it
        Unfinished,  // the start of a route line whose end has not come yet
        Other,       // no route line: it updates nothing
    };
    Kind kind = Kind::Other;
    StatusRoute route;
};

// Reads one line as the status box cuts it (each line but the last ends
// with ';'). A route line is "A<out>->V<in>:A<in>;": 1 to 3 digits each, any
// number of them leading zeros, and the ';' that ends every route, the last
// one too. Without its ';' a line that so far follows the form is Unfinished:
// the reply was cut by the end of a receive event and its next event
// completes it ("A12->V3:A4" may still become "A12->V3:A45;"). A line that
// leaves the form anywhere is Other.
StatusLineReading ReadStatusLine(std::string_view line);

}  // namespace routing
