/*
 * Builds the switcher's ASCII command texts from selector indexes and check boxes; Route and
 * RouteToAll write their channels through ChannelText.
 */
#include "Commands.h"

#include "Bytes.h"

namespace protocol {

std::string ChannelText(int selectedIndex)
{
    // Widened first: the text has no upper limit, so the last index has one too.
    const long long channel = selectedIndex < 0 ? 0 : static_cast<long long>(selectedIndex) + 1;
    std::string digits = std::to_string(channel);
    return channel < 10 ? "0" + digits : digits;
}

char ModeLetter(bool audioVideoChecked, bool videoChecked)
{
    if (audioVideoChecked) return 'M';
    if (videoChecked) return 'V';
    return 'A';
}

std::string QueryId() { return "GETID"; }

std::string QueryStatus() { return "00QUERY00"; }

std::string Route(int inputIndex, char modeLetter, int outputIndex)
{
    // Example: Route(0, 'V', 11) gives "00V01V12".
    return "00V" + ChannelText(inputIndex) + modeLetter + ChannelText(outputIndex);
}

std::string RouteToAll(int inputIndex) { return "00VM" + ChannelText(inputIndex) + "TOALL"; }

std::optional<std::string> SetMachineId(std::string_view idTextCp936)
{
    const std::string_view id = TrimBlankBytes(idTextCp936);
    if (id.empty()) return std::nullopt;
    // substr counts bytes, not characters, and an ID of one byte keeps just that byte.
    return "DYT" + std::string(id.substr(0, 2));
}

}  // namespace protocol
