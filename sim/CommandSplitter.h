#pragma once
// Cuts the unframed byte stream from the panel into commands by their shapes.
//
// The panel sends no terminator, so a command ends where its shape ends. Two
// shapes can end early or late: a channel of 10 or more may take a third digit
// once the matrix has 100 or more channels, and "DYT" carries one or two ID
// bytes. Such a command is taken when the bytes after it begin another command,
// or when the line has gone quiet; until then it waits for more bytes.

#include "Command.h"

#include <string>
#include <string_view>
#include <vector>

namespace sim {

struct SplitResult {
    std::vector<Command> commands;
    std::string discarded;  // bytes that began no command
};

class CommandSplitter {
public:
    // Channel texts take a third digit only when a count reaches 100.
    CommandSplitter(int inputs, int outputs);

    // XON and XOFF are the panel's flow control, not command bytes.
    void Feed(std::string_view bytes);
    // Takes what can be decided now; lineQuiet decides the commands that could
    // still grow, and drops the start of a command that never completed.
    SplitResult Take(bool lineQuiet);
    bool HasPending() const { return !pending_.empty(); }

private:
    struct Ends;
    Ends MatchAll(std::string_view bytes) const;

    int inputDigits_;
    int outputDigits_;
    std::string pending_;
};

}  // namespace sim
