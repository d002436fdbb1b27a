/*
 * Holds one video source and one audio source per output and turns each Command into an Outcome: a
 * reply for the queries, a changed route for the routing commands, or an ID to store.
 */
#include "Switcher.h"

#include <utility>

namespace sim {

std::string ChannelDigits(int n)
{
    return n < 10 ? "0" + std::to_string(n) : std::to_string(n);
}

Switcher::Switcher(int inputs, int outputs, std::string id)
    : inputs_(inputs), id_(std::move(id)), video_(outputs), audio_(outputs)
{
    for (int out = 0; out < outputs; ++out)
        video_[out] = audio_[out] = out % inputs + 1;
}

std::string Switcher::StatusText() const
{
    std::string text;
    for (std::size_t out = 0; out < video_.size(); ++out)
        text += "A" + ChannelDigits(int(out) + 1) + "->V" + ChannelDigits(video_[out]) + ":A" +
                ChannelDigits(audio_[out]) + ";";
    return text;
}

std::string Switcher::Route(int input, int output, char mode)
{
    // An out-of-range channel changes nothing and returns the reason as the note; an empty string
    // means the route was made.
    if (input < 1 || input > inputs_)
        return "ignored: no input " + std::to_string(input);
    if (output < 1 || output > int(video_.size()))
        return "ignored: no output " + std::to_string(output);
    // 'M' passes both tests and sets video and audio; 'V' sets only video and 'A' only audio.
    if (mode != 'A')
        video_[output - 1] = input;
    if (mode != 'V')
        audio_[output - 1] = input;
    return "";
}

Outcome Switcher::Handle(const Command& command)
{
    switch (command.kind) {
    case CommandKind::QueryId:
        return {"MSWID" + id_, {}, ""};
    case CommandKind::QueryStatus:
        return {StatusText(), {}, ""};
    case CommandKind::Route: {
        std::string note = Route(command.input, command.output, command.mode);
        if (note.empty())
            note = "output " + std::to_string(command.output) + " " +
                   (command.mode == 'M' ? "video+audio" : command.mode == 'V' ? "video" : "audio") +
                   " from input " + std::to_string(command.input);
        return {"", {}, note};
    }
    case CommandKind::RouteToAll: {
        // The input is checked before the output, so a bad input fails at output 1 and no output
        // changes.
        for (int out = 1; out <= int(video_.size()); ++out) {
            std::string note = Route(command.input, out, 'M');
            if (!note.empty())
                return {"", {}, note};
        }
        return {"", {}, "all outputs from input " + std::to_string(command.input)};
    }
    case CommandKind::SetMachineId:
        // Like the real unit, the new ID holds only after a power cycle.
        return {"", command.id, "ID stored, active after restart"};
    }
    return {};
}

}  // namespace sim
