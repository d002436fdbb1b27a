#pragma once
// A stand-in for the serial component in the window tests: no port, no
// threads. It records what the window hands over and opens or refuses on
// request; a test raises OnReceiveData itself.

#include <chrono>
#include <string>
#include <vector>

namespace fakecomm {

struct SentCommand {
    std::string bytes;
    std::chrono::steady_clock::time_point at;
};

struct Line {
    bool refuseOpen = false;              // OpenPort throws ECommsError (as for an empty name too)
    std::vector<std::string> openedNames;  // every OpenPort attempt
    std::vector<SentCommand> sent;         // every SendData call, accepted or not
    bool open = false;
};

// The line of the one component under test; Reset before each window.
Line& TheLine();
void Reset();
// The bytes of every SendData call, in order.
std::vector<std::string> SentBytes();

}  // namespace fakecomm
