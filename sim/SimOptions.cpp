/*
 * Turns the argument list into SimOptions, reading left to right. An option that takes a value
 * consumes the next argument through the value lambda, which advances the index. A repeated option
 * overwrites the earlier one, and every error throws std::invalid_argument with the message meant
 * for the user.
 */
#include "SimOptions.h"

#include <charconv>
#include <stdexcept>

namespace sim {
namespace {

// Parses text as a decimal int from lowest to highest inclusive, naming the option in the error.
int Number(const std::string& option, const std::string& text, int lowest, int highest)
{
    int value = 0;
    // from_chars must consume the whole text and accepts no plus sign or spaces: "007" gives 7,
    // but "+5", " 5", "5x", "" and a value beyond int all throw.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < lowest || value > highest)
        throw std::invalid_argument(option + " takes a whole number from " + std::to_string(lowest) +
                                    " to " + std::to_string(highest) + ", not \"" + text + "\"");
    return value;
}

}  // namespace

SimOptions ParseOptions(const std::vector<std::string>& args)
{
    SimOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        // Throws when the option is the last argument, e.g. "--id" with nothing after it.
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size())
                throw std::invalid_argument(option + " needs a value");
            // The pre-increment makes the loop skip the value, so for "--inputs 48 --log" it reads
            // 48 and looks next at "--log".
            return args[++i];
        };
        // --help only sets a flag and parsing goes on, so a bad option after it still throws.
        if (option == "--help" || option == "-h")
            options.help = true;
        else if (option == "--inputs")
            options.inputs = Number(option, value(), 1, 999);
        else if (option == "--outputs")
            options.outputs = Number(option, value(), 1, 999);
        else if (option == "--id") {
            options.id = value();
            // size counts bytes, so --id takes one or two bytes, the same as DYT carries.
            if (options.id.empty() || options.id.size() > 2)
                throw std::invalid_argument("--id takes one or two characters");
        } else if (option == "--state")
            options.statePath = value();
        else if (option == "--link")
            options.linkPath = value();
        else if (option == "--log")
            options.log = true;
        else if (option == "--reply-delay")
            options.faults.replyDelay = std::chrono::milliseconds(Number(option, value(), 0, 60000));
        else if (option == "--split")
            options.faults.split = true;
        else if (option == "--noise")
            options.faults.noise = true;
        else if (option == "--xoff")
            options.faults.xoff = std::chrono::milliseconds(Number(option, value(), 0, 60000));
        else
            throw std::invalid_argument("unknown option " + option + " (see --help)");
    }
    // Options not given keep the defaults from SimOptions, e.g. 32 inputs, 32 outputs and ID "01".
    return options;
}

const char* HelpText()
{
    // A raw string literal lives for the whole program, so the returned pointer never dangles.
    return R"(usage: velmora-sim [options]

Simulates the matrix switcher on a pseudo-terminal. Prints the terminal's
path on the first line of its output, then serves until SIGINT or SIGTERM.

  --inputs N         inputs of the matrix (default 32)
  --outputs N        outputs of the matrix (default 32)
  --id XX            machine ID when no --state file holds one (default 01)
  --state FILE       keeps the ID that DYT stores; it takes effect at the
                     next start, as on a real unit after a power cycle
  --link PATH        symlink PATH to the terminal (short, e.g. /tmp/vmx0);
                     removed at exit
  --log              prints every command and reply with a time stamp
                     (< from the panel, > to the panel, ? ignored bytes)
  --reply-delay MS   waits MS before each reply
  --split            sends each reply in two parts, 200 ms apart
  --noise            wraps replies in NUL/CR/LF and sends a junk burst
                     150 ms after each reply
  --xoff MS          holds the panel's output with XOFF for MS after each
                     command

Commands (no framing; cut by their shapes):
  GETID              answer "MSWID" + ID
  00QUERY00          answer the routing of every output
  00V<in><M|V|A><out>  route audio+video, video or audio; no answer
  00VM<in>TOALL      route audio+video of every output; no answer
  DYT<id>            store a new ID (one or two bytes); no answer
Channels are "01".."09", then "10", "11", ... as the panel writes them.

Routing answer: one entry per output,
  A<out>->V<video input>:A<audio input>;
e.g. "A01->V03:A03;A02->V02:A01;" - output 1 takes video and audio from
input 3, output 2 video from input 2 and audio from input 1. The panel
lists one entry per line. At power-up output n takes input n.
)";
}

}  // namespace sim
