#pragma once
// A pseudo-terminal pair whose line is raw at 9600 baud before anyone opens
// the slave, as a switcher's port is before the panel connects.

#include "UniqueFd.h"

#include <string>

namespace sim {

class PtyPair {
public:
    enum class Slave { Release, Hold };

    // Hold keeps one slave descriptor open so that the master never sees a
    // hang-up while the panel closes and reopens its end. Throws
    // std::system_error.
    explicit PtyPair(Slave slave = Slave::Hold);

    int MasterFd() const { return master_.Get(); }
    const std::string& SlavePath() const { return slavePath_; }
    // Closes the master: the slave's reader sees the line hang up.
    void CloseMaster() { master_.Reset(); }

private:
    UniqueFd master_;
    UniqueFd slave_;
    std::string slavePath_;
};

// Writes all the bytes, going on after signals; throws std::system_error.
void WriteAll(int fd, const void* bytes, std::size_t count);

}  // namespace sim
