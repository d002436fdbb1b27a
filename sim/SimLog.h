#pragma once
// The commissioning log: every command and reply with the time it passed.

#include <cstdio>
#include <string_view>

namespace sim {

class SimLog {
public:
    explicit SimLog(bool enabled, std::FILE* out = stdout) : enabled_(enabled), out_(out) {}

    // "12:04:05.123 < 00V03V05  output 5 video from input 3": direction '<'
    // for bytes from the panel, '>' for bytes to it, '?' for ignored bytes.
    void Line(char direction, std::string_view bytes, std::string_view note = {}) const;

private:
    bool enabled_;
    std::FILE* out_;
};

// Printable ASCII as it is, every other byte as \xNN.
std::string Escaped(std::string_view bytes);

}  // namespace sim
