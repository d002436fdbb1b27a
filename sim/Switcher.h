#pragma once
// The switcher's behaviour: its routing, its ID and its answers.
//
// Status text: one entry per output, "A" + output + "->V" + video input +
// ":A" + audio input + ";", channels written as in commands ("05", "12",
// "100"). 32 outputs give "A01->V01:A01;A02->V02:A02;...A32->V32:A32;"; the
// panel cuts it at every ";A" into one line per output.

#include "Command.h"

#include <optional>
#include <string>
#include <vector>

namespace sim {

struct Outcome {
    std::string reply;                  // empty: the switcher stays silent
    std::optional<std::string> storeId;  // an ID to keep for the next power-up
    std::string note;                   // what happened, for the log
};

class Switcher {
public:
    // At power-up output n takes input n (wrapping round the inputs), both
    // video and audio.
    Switcher(int inputs, int outputs, std::string id);

    Outcome Handle(const Command& command);
    std::string StatusText() const;
    int VideoSource(int output) const { return video_.at(output - 1); }
    int AudioSource(int output) const { return audio_.at(output - 1); }

private:
    std::string Route(int input, int output, char mode);

    int inputs_;
    std::string id_;
    std::vector<int> video_;
    std::vector<int> audio_;
};

// "0" + n below 10, n in decimal from 10 on: the channel form of the commands.
std::string ChannelDigits(int n);

}  // namespace sim
