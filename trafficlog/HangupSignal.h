#pragma once
// SIGHUP as a readable descriptor, the way logrotate asks a program to reopen
// its log: the handler only writes a byte to a pipe (about all a handler may
// do), and the thread that polls the read end acts on it. One at a time in a
// process; the earlier handling of SIGHUP comes back when it is destroyed.

#include "sim/UniqueFd.h"

#include <signal.h>

class HangupSignal {
public:
    HangupSignal();  // throws std::system_error when no pipe can be made
    ~HangupSignal();
    HangupSignal(const HangupSignal&) = delete;
    HangupSignal& operator=(const HangupSignal&) = delete;

    // Readable once SIGHUP has arrived, until Consume.
    int Descriptor() const { return readEnd.Get(); }
    // Empties the pipe; true when at least one SIGHUP had arrived.
    bool Consume() const;

private:
    sim::UniqueFd readEnd;
    sim::UniqueFd writeEnd;
    struct sigaction earlier {};
};
