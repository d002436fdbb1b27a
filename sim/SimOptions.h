#pragma once
// The command line of velmora-sim.

#include "SimServer.h"

#include <string>
#include <vector>

namespace sim {

struct SimOptions {
    int inputs = 32;
    int outputs = 32;
    std::string id = "01";
    std::string statePath;  // empty: DYT is forgotten at exit
    std::string linkPath;   // empty: no symlink
    bool log = false;
    bool help = false;
    LineFaults faults;
};

// Throws std::invalid_argument with a message for the user.
SimOptions ParseOptions(const std::vector<std::string>& args);
const char* HelpText();

}  // namespace sim
