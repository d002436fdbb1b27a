/*
 * Builds the protocol's routing text from the model's values. OriginWord ranks both signals'
 * origins through Sureness and names the lower one. OutputRoutesText joins the output number, both
 * inputs and that word, and RoutesLine and RouteEvent only prefix it. The lock, line and size
 * events are formatted on their own.
 */
#include "RoutingLines.h"

#include <algorithm>

namespace remote {
namespace {

// Ordered from the least sure.
int Sureness(routing::Origin origin)
{
    // The enum declares ReadBack before Sent, so its order is not sureness; this map gives Unknown
    // 0, Sent 1 and ReadBack 2 for the minimum in OriginWord.
    switch (origin) {
    case routing::Origin::Unknown:
        return 0;
    case routing::Origin::Sent:
        return 1;
    case routing::Origin::ReadBack:
        return 2;
    }
    // A value matching no enumerator ranks as unknown.
    return 0;
}

std::string InputText(const routing::Crosspoint& crosspoint)
{
    return crosspoint.input ? std::to_string(*crosspoint.input) : "-";
}

}  // namespace

std::string_view OriginWord(const routing::OutputRoutes& routes)
{
    // The less sure signal decides: video read back and audio only sent gives min(2, 1) = 1,
    // "sent".
    switch (std::min(Sureness(routes.video.origin), Sureness(routes.audio.origin))) {
    case 2:
        return "read";
    case 1:
        return "sent";
    default:
        return "unknown";
    }
}

std::string OutputRoutesText(int output, const routing::OutputRoutes& routes)
{
    return std::to_string(output) + " V " + InputText(routes.video) + " A " + InputText(routes.audio) + " " +
           std::string(OriginWord(routes));
}

std::string RoutesLine(int output, const routing::OutputRoutes& routes)
{
    return "OUT " + OutputRoutesText(output, routes);
}

std::string RouteEvent(int output, const routing::OutputRoutes& routes)
{
    return "ROUTE " + OutputRoutesText(output, routes);
}

std::string LockEvent(int output, bool locked) { return (locked ? "LOCK " : "UNLOCK ") + std::to_string(output); }

std::string LineEvent(bool up) { return up ? "LINE up" : "LINE down"; }

std::string SizeEvent(const routing::MatrixSize& size)
{
    return "SIZE " + std::to_string(size.inputs) + " " + std::to_string(size.outputs);
}

}  // namespace remote
