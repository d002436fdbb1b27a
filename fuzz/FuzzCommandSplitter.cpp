// The simulator's command splitter: the commands it finds in a stream do not
// depend on how the stream is cut into reads, no byte is gained or lost, and
// each command, sent alone, reads back the same.
//
// Input: one byte for the matrix size, one for the cut, then the stream.

#include "FuzzCheck.h"

#include "sim/CommandSplitter.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

struct Outcome {
    std::vector<sim::Command> commands;
    std::string discarded;
};

// Feeds the reads one by one with the line busy, then decides the rest with
// the line quiet.
Outcome Split(int inputs, int outputs, const std::vector<std::string_view>& reads)
{
    sim::CommandSplitter splitter(inputs, outputs);
    Outcome outcome;
    const auto take = [&](bool quiet) {
        sim::SplitResult result = splitter.Take(quiet);
        for (auto& command : result.commands) outcome.commands.push_back(std::move(command));
        outcome.discarded += result.discarded;
    };
    for (const std::string_view read : reads) {
        splitter.Feed(read);
        take(false);
    }
    take(true);
    FUZZ_CHECK(!splitter.HasPending());
    return outcome;
}

bool Same(const sim::Command& a, const sim::Command& b)
{
    return a.kind == b.kind && a.text == b.text && a.input == b.input && a.output == b.output && a.mode == b.mode &&
           a.id == b.id;
}

bool Same(const Outcome& a, const Outcome& b)
{
    return a.discarded == b.discarded &&
           std::equal(a.commands.begin(), a.commands.end(), b.commands.begin(), b.commands.end(),
                      [](const auto& x, const auto& y) { return Same(x, y); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    if (size < 2) return 0;
    // Below and above 100 channels, on either side.
    const int inputs = data[0] & 1 ? 128 : 32;
    const int outputs = data[0] & 2 ? 128 : 32;
    const unsigned cutSeed = data[1];
    const std::string_view stream(reinterpret_cast<const char*>(data + 2), size - 2);

    const Outcome whole = Split(inputs, outputs, {stream});

    for (const auto& reads : fuzz::Cuts(stream, cutSeed, 12)) FUZZ_CHECK(Same(Split(inputs, outputs, reads), whole));

    // Every byte but flow control is either in a command or discarded.
    std::size_t accounted = whole.discarded.size();
    for (const auto& command : whole.commands) accounted += command.text.size();
    std::size_t flowControl = 0;
    for (char c : stream) flowControl += c == 0x11 || c == 0x13;
    FUZZ_CHECK(accounted + flowControl == stream.size());

    for (const auto& command : whole.commands) {
        const Outcome alone = Split(inputs, outputs, {command.text});
        FUZZ_CHECK(alone.discarded.empty() && alone.commands.size() == 1 && Same(alone.commands[0], command));
    }
    return 0;
}
