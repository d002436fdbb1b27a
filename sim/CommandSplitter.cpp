#include "CommandSplitter.h"

#include <algorithm>
#include <array>
#include <utility>

namespace sim {
namespace {

enum class Part { Text, InputChannel, OutputChannel, ModeLetter, IdByte, OptionalIdByte };

struct Token {
    Part part;
    std::string_view text = {};
};

struct Shape {
    CommandKind kind;
    std::vector<Token> tokens;
};

const std::array<Shape, 5>& Shapes()
{
    static const std::array<Shape, 5> shapes{{
        {CommandKind::QueryId, {{Part::Text, "GETID"}}},
        {CommandKind::QueryStatus, {{Part::Text, "00QUERY00"}}},
        {CommandKind::Route,
         {{Part::Text, "00V"}, {Part::InputChannel}, {Part::ModeLetter}, {Part::OutputChannel}}},
        {CommandKind::RouteToAll, {{Part::Text, "00VM"}, {Part::InputChannel}, {Part::Text, "TOALL"}}},
        {CommandKind::SetMachineId, {{Part::Text, "DYT"}, {Part::IdByte}, {Part::OptionalIdByte}}},
    }};
    return shapes;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int DigitsFor(int count) { return count >= 100 ? 3 : 2; }

// Reads the numbers and letters back out of a command whose shape matched.
Command MakeCommand(CommandKind kind, std::string text)
{
    Command c;
    c.kind = kind;
    c.text = std::move(text);
    const std::string& t = c.text;
    switch (kind) {
    case CommandKind::Route: {
        const auto mode = t.find_first_of("MVA", 3);
        c.input = std::stoi(t.substr(3, mode - 3));
        c.mode = t[mode];
        c.output = std::stoi(t.substr(mode + 1));
        break;
    }
    case CommandKind::RouteToAll:
        c.input = std::stoi(t.substr(4, t.size() - 4 - 5));
        break;
    case CommandKind::SetMachineId:
        c.id = t.substr(3);
        break;
    case CommandKind::QueryId:
    case CommandKind::QueryStatus:
        break;
    }
    return c;
}

}  // namespace

// Where the shapes that fit the start of a buffer end; mayGrow when a shape
// ran into the end of the buffer and more bytes could extend it.
struct CommandSplitter::Ends {
    std::vector<std::pair<std::size_t, CommandKind>> complete;
    bool mayGrow = false;

    void Walk(const Shape& shape, std::size_t token, std::string_view bytes, std::size_t at,
              int inputDigits, int outputDigits)
    {
        if (token == shape.tokens.size()) {
            complete.emplace_back(at, shape.kind);
            return;
        }
        const auto next = [&](std::size_t length) {
            Walk(shape, token + 1, bytes, at + length, inputDigits, outputDigits);
        };
        const Token& tok = shape.tokens[token];
        const std::size_t left = bytes.size() - at;
        if (left == 0 && tok.part != Part::OptionalIdByte) {
            mayGrow = true;
            return;
        }
        switch (tok.part) {
        case Part::Text: {
            const std::size_t n = std::min(left, tok.text.size());
            if (bytes.substr(at, n) != tok.text.substr(0, n))
                return;
            if (n < tok.text.size())
                mayGrow = true;
            else
                next(n);
            return;
        }
        case Part::InputChannel:
        case Part::OutputChannel: {
            // Below 10 a channel is "0" and one digit; from 10 on it has no
            // leading zero and as many digits as the number needs.
            const int most = bytes[at] == '0'           ? 2
                             : tok.part == Part::InputChannel ? inputDigits
                                                              : outputDigits;
            for (std::size_t length = 1; length <= std::size_t(most); ++length) {
                if (length > left) {
                    mayGrow = true;
                    return;
                }
                if (!IsDigit(bytes[at + length - 1]))
                    return;
                if (length >= 2)
                    next(length);
            }
            return;
        }
        case Part::ModeLetter:
            if (bytes[at] == 'M' || bytes[at] == 'V' || bytes[at] == 'A')
                next(1);
            return;
        case Part::IdByte:
            next(1);
            return;
        case Part::OptionalIdByte:
            next(0);
            if (left == 0)
                mayGrow = true;
            else
                next(1);
            return;
        }
    }
};

CommandSplitter::CommandSplitter(int inputs, int outputs)
    : inputDigits_(DigitsFor(inputs)), outputDigits_(DigitsFor(outputs))
{
}

void CommandSplitter::Feed(std::string_view bytes)
{
    constexpr char xon = 0x11;
    constexpr char xoff = 0x13;
    for (char b : bytes)
        if (b != xon && b != xoff)
            pending_ += b;
}

CommandSplitter::Ends CommandSplitter::MatchAll(std::string_view bytes) const
{
    Ends ends;
    for (const Shape& shape : Shapes())
        ends.Walk(shape, 0, bytes, 0, inputDigits_, outputDigits_);
    std::sort(ends.complete.begin(), ends.complete.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    return ends;
}

SplitResult CommandSplitter::Take(bool lineQuiet)
{
    SplitResult result;
    while (!pending_.empty()) {
        const std::string_view bytes = pending_;
        const Ends ends = MatchAll(bytes);
        if (ends.complete.empty()) {
            if (!ends.mayGrow) {
                result.discarded += pending_.front();
                pending_.erase(0, 1);
                continue;
            }
            // The whole buffer is the start of one command.
            if (!lineQuiet)
                break;
            result.discarded += pending_;
            pending_.clear();
            break;
        }

        // The longest reading after which the stream goes on sensibly, or the
        // longest of all when none does (the bytes after it are discarded
        // next). While the line is busy the choice waits until more bytes
        // cannot change it, so that it does not depend on how the stream was
        // split into reads: a reading may still grow, and the bytes after a
        // reading may be only the start of a command, or not have come yet.
        std::vector<std::size_t> outcomes;  // the readings more bytes could still pick
        bool followed = false;
        for (std::size_t i = 0; i < ends.complete.size() && !followed; ++i) {
            const Ends next = MatchAll(bytes.substr(ends.complete[i].first));
            // The bytes after it can still become a command (none yet counts).
            const bool open = next.mayGrow;
            followed = !next.complete.empty() || (lineQuiet && open);
            if (followed || open)
                outcomes.push_back(i);
        }
        if (!followed && (outcomes.empty() || outcomes.front() != 0))
            outcomes.push_back(0);
        if (!lineQuiet && (ends.mayGrow || outcomes.size() > 1))
            break;
        const auto [length, kind] = ends.complete[outcomes.front()];
        result.commands.push_back(MakeCommand(kind, pending_.substr(0, length)));
        pending_.erase(0, length);
    }
    return result;
}

}  // namespace sim
