#pragma once
// The command texts the panel sends to the switcher. Plain ASCII except the
// two machine-ID bytes, which travel as the operator typed them (code page 936).

#include <optional>
#include <string>
#include <string_view>

namespace protocol {

// A channel as written in a command, from the selector's selected index
// (0-based; -1 when the selector is empty, which names channel 0): two digits
// up to 9, plain decimal from 10 on.
std::string ChannelText(int selectedIndex);

// 'M' audio and video, 'V' video only, 'A' audio only; the checks are taken
// in this order, so 'A' is what is left when neither of the first two is set.
char ModeLetter(bool audioVideoChecked, bool videoChecked);

std::string QueryId();      // "GETID": the switcher answers with MSWIDnn
std::string QueryStatus();  // "00QUERY00": the switcher answers with its routes
std::string Route(int inputIndex, char modeLetter, int outputIndex);
std::string RouteToAll(int inputIndex);  // always "VM": the mode does not enter it

// "DYT" + the first two bytes of the ID text (code page 936) once every byte
// of 0x20 or less is gone from both ends. Nothing for a blank text: the
// switcher would take a bare "DYT" as a garbled command.
std::optional<std::string> SetMachineId(std::string_view idTextCp936);

}  // namespace protocol
