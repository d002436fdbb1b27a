#pragma once
// A pseudo-terminal pair: the component opens the slave by its path and the
// test plays the switcher on the master.

#include <termios.h>

#include <chrono>
#include <cstdint>
#include <string>

class PtyPair {
public:
    PtyPair();  // throws std::runtime_error when no pty can be made
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    const std::string& SlavePath() const { return slavePath; }
    // The slave's settings, as the component left them.
    termios SlaveSettings() const;
    void SetSlaveSettings(const termios& Settings) const;
    // The slave's output rate in baud, also one without a B* constant.
    std::uint32_t SlaveBaudRate() const;

    // Sends bytes as the switcher would, all of them.
    void Write(const std::string& Bytes) const;
    // Reads what the component sent until Count bytes came or Limit passed.
    std::string Read(std::size_t Count, std::chrono::milliseconds Limit) const;
    // The switcher goes away.
    void CloseMaster();
    // Whether anyone holds the slave open: the master sees a hang-up from the
    // moment the last descriptor of the slave is closed (and before the first
    // is opened).
    bool SlaveOpen() const;

private:
    int master = -1;
    std::string slavePath;
};
