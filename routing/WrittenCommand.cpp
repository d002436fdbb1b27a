#include "WrittenCommand.h"

#include "protocol/Commands.h"

#include <string>

namespace routing {
namespace {

// A channel text's number; none unless it is all digits, and short enough
// that no channel could be longer (the builders then decide the exact form).
std::optional<int> ChannelNumber(std::string_view text)
{
    constexpr std::size_t kMostDigits = 9;
    if (text.empty() || text.size() > kMostDigits) return std::nullopt;
    int number = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + (c - '0');
    }
    return number;
}

// The selector index the builders take for a channel number.
int IndexOf(int channel) { return channel - 1; }

std::optional<WrittenRoute> ReadRouteToAll(std::string_view bytes)
{
    constexpr std::string_view head = "00VM";
    constexpr std::string_view tail = "TOALL";
    if (bytes.size() < head.size() + tail.size() || !bytes.starts_with(head) || !bytes.ends_with(tail))
        return std::nullopt;
    const auto input = ChannelNumber(bytes.substr(head.size(), bytes.size() - head.size() - tail.size()));
    if (!input || protocol::RouteToAll(IndexOf(*input)) != bytes) return std::nullopt;
    // The all-outputs command always routes audio and video.
    return WrittenRoute{*input, true, true, std::nullopt};
}

std::optional<WrittenRoute> ReadRoute(std::string_view bytes)
{
    constexpr std::string_view head = "00V";
    if (!bytes.starts_with(head)) return std::nullopt;
    const std::size_t mode = bytes.find_first_of("MVA", head.size());
    if (mode == std::string_view::npos) return std::nullopt;
    const auto input = ChannelNumber(bytes.substr(head.size(), mode - head.size()));
    const auto output = ChannelNumber(bytes.substr(mode + 1));
    const char letter = bytes[mode];
    if (!input || !output || protocol::Route(IndexOf(*input), letter, IndexOf(*output)) != bytes)
        return std::nullopt;
    return WrittenRoute{*input, letter != 'A', letter != 'V', *output};
}

}  // namespace

std::optional<WrittenRoute> ReadWrittenRoute(std::string_view bytes)
{
    if (auto toAll = ReadRouteToAll(bytes)) return toAll;
    return ReadRoute(bytes);
}

bool IsStatusQuery(std::string_view bytes) { return bytes == protocol::QueryStatus(); }

}  // namespace routing
