#pragma once
// The routing in the remote-control protocol's words: an output's routes
// as ROUTES lists them and WATCH tells their changes, and WATCH's other
// event lines. Plain text, one line each, without its LF.

#include "routing/Changes.h"

#include <string>
#include <string_view>

namespace remote {

// How sure the panel is of both of an output's signals: the less sure of
// the two, unknown below sent below read. A client that lights a button on
// "read" is never misled by a signal that was only sent.
std::string_view OriginWord(const routing::OutputRoutes& routes);

// "<n> V <in|-> A <in|-> <read|sent|unknown>": "-" for an unknown input.
std::string OutputRoutesText(int output, const routing::OutputRoutes& routes);

// ROUTES: "OUT " and the output's routes.
std::string RoutesLine(int output, const routing::OutputRoutes& routes);

// WATCH's events.
std::string RouteEvent(int output, const routing::OutputRoutes& routes);  // "ROUTE " and the routes
std::string LockEvent(int output, bool locked);                           // "LOCK <n>", "UNLOCK <n>"
std::string LineEvent(bool up);                                           // "LINE up", "LINE down"
std::string SizeEvent(const routing::MatrixSize& size);                   // "SIZE <inputs> <outputs>"

}  // namespace remote
