#pragma once
// A stand-in for the serial component in the window tests: no port, no
// threads. It records what the window hands over and opens or refuses on
// request; a test raises OnReceiveData itself.

#include <chrono>
#include <string>
#include <vector>

class TComm;

namespace fakecomm {

struct SentCommand {
    std::string bytes;
    std::chrono::steady_clock::time_point at;
};

struct Line {
    bool refuseOpen = false;              // OpenPort throws ECommsError (as for an empty name too);
                                          // an open line always refuses a second OpenPort
    int openError = 0;                    // the errno that refusal carries
    std::vector<std::string> openedNames;  // every OpenPort attempt
    std::vector<SentCommand> sent;         // every SendData call, accepted or not
    bool open = false;
    int closes = 0;                        // every ClosePort call
    // Accepted bytes count as written at once: OnSendDataEmpty follows from
    // the event loop, as from the real transmit thread. While held (a line
    // stopped by XOFF) nothing is written until ReleaseOutput.
    bool holdOutput = false;
    bool outputPending = false;
    TComm* component = nullptr;  // the one component, for ReleaseOutput
};

// The line of the one component under test; Reset before each window.
Line& TheLine();
void Reset();
// The bytes of every SendData call, in order.
std::vector<std::string> SentBytes();
// Lets the bytes held so far go: OnSendDataEmpty follows from the event
// loop. Later bytes are held again while holdOutput is set.
void ReleaseOutput();
// Posts OnSendDataEmpty of the component to the event loop.
void ReportWritten(TComm* component);

}  // namespace fakecomm
