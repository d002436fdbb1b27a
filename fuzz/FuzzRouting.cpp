// The routing model fed with any commands and receive events: every route it
// holds is within the matrix, each change it tells is what it then holds,
// a command changes only what its bytes ask, and a status reply reads the
// same whole or cut anywhere into two events.
//
// Input: a byte each for the inputs and the outputs, one for the cut, then
// records, each a byte (low bit: 0 a command written, 1 a receive event;
// the rest: the length) and that many bytes.

#include "FuzzCheck.h"

#include "routing/RoutingModel.h"
#include "routing/StatusLine.h"
#include "routing/WrittenCommand.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace routing;

const TimePoint kNow = TimePoint{} + std::chrono::hours(1);

std::vector<OutputRoutes> Snapshot(const RoutingModel& model)
{
    std::vector<OutputRoutes> routes;
    for (int output = 1; output <= model.Size().outputs; ++output) routes.push_back(model.RoutesOf(output));
    return routes;
}

void CheckCrosspoint(const RoutingModel& model, const Crosspoint& crosspoint)
{
    FUZZ_CHECK(crosspoint.input.has_value() == (crosspoint.origin != Origin::Unknown));
    if (crosspoint.input) FUZZ_CHECK(*crosspoint.input >= 1 && *crosspoint.input <= model.Size().inputs);
}

// Every change told is what the model holds at that moment.
void CheckChange(const RoutingModel& model, const Change& change)
{
    if (const auto* route = std::get_if<RouteChange>(&change)) {
        const OutputRoutes& now = model.RoutesOf(route->output);
        FUZZ_CHECK((route->signal == Signal::Video ? now.video : now.audio) == route->now);
        CheckCrosspoint(model, route->now);
    } else if (const auto* lock = std::get_if<LockChange>(&change)) {
        FUZZ_CHECK(model.IsLocked(lock->output) == lock->locked);
    }
}

// A command changes exactly the routes it names, to sent, and nothing else.
void CheckCommand(const std::vector<OutputRoutes>& before, const RoutingModel& model, std::string_view bytes)
{
    const std::vector<OutputRoutes> after = Snapshot(model);
    const std::optional<WrittenRoute> route = ReadWrittenRoute(bytes);
    for (std::size_t at = 0; at < after.size(); ++at) {
        const int output = static_cast<int>(at) + 1;
        const bool named = route && route->input >= 1 && route->input <= model.Size().inputs &&
                           route->output.value_or(output) == output;
        const Crosspoint sent{named ? std::optional<int>(route->input) : std::nullopt, Origin::Sent, kNow};
        FUZZ_CHECK(after[at].video == (named && route->video ? sent : before[at].video));
        FUZZ_CHECK(after[at].audio == (named && route->audio ? sent : before[at].audio));
    }
}

// Route lines from the bytes, each number written with 1 to 3 digits.
std::string StatusReplyFrom(std::string_view bytes, MatrixSize size)
{
    const auto number = [](unsigned char byte, int count) {
        const std::string digits = std::to_string(count > 0 ? byte % count + 1 : 0);
        const std::size_t width = std::max<std::size_t>(digits.size(), 1 + (byte >> 6) % 3);
        return std::string(width - digits.size(), '0') + digits;
    };
    std::string reply;
    for (std::size_t at = 0; at + 3 <= bytes.size(); at += 3)
        reply += "A" + number(bytes[at], size.outputs) + "->V" + number(bytes[at + 1], size.inputs) + ":A" +
                 number(bytes[at + 2], size.inputs) + ";";
    return reply;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    if (size < 3) return 0;
    const MatrixSize matrix{data[0] % 129, data[1] % 129};
    const unsigned cut = data[2];
    std::string_view rest(reinterpret_cast<const char*>(data) + 3, size - 3);

    RoutingModel model([] { return kNow; });
    model.SetSize(matrix);
    const Subscription checks = model.Subscribe([&](const Change& change) { CheckChange(model, change); });
    for (std::string_view records = rest; !records.empty();) {
        const auto head = static_cast<unsigned char>(records.front());
        records.remove_prefix(1);
        const std::string_view bytes = records.substr(0, head >> 1);
        records.remove_prefix(bytes.size());
        if (head & 1) {
            model.Received(bytes);
        } else {
            const std::vector<OutputRoutes> before = Snapshot(model);
            model.CommandWritten(bytes);
            CheckCommand(before, model, bytes);
        }
        for (const OutputRoutes& routes : Snapshot(model)) {
            CheckCrosspoint(model, routes.video);
            CheckCrosspoint(model, routes.audio);
        }
    }

    // The same reply whole and cut in two.
    const std::string reply = StatusReplyFrom(rest, matrix);
    RoutingModel whole([] { return kNow; }), split([] { return kNow; });
    whole.SetSize(matrix);
    split.SetSize(matrix);
    whole.Received(reply);
    const std::size_t at = reply.empty() ? 0 : cut * reply.size() / 255;
    split.Received(std::string_view(reply).substr(0, at));
    split.Received(std::string_view(reply).substr(at));
    FUZZ_CHECK(Snapshot(whole) == Snapshot(split));

    // Every start of a route line is unfinished, and what leaves the form stays out of it.
    for (std::string_view line = rest.substr(0, 24); !line.empty(); line.remove_suffix(1)) {
        const StatusLineReading reading = ReadStatusLine(line);
        if (reading.kind == StatusLineReading::Kind::Route)
            FUZZ_CHECK(ReadStatusLine(line.substr(0, line.size() - 1)).kind == StatusLineReading::Kind::Unfinished);
        if (reading.kind == StatusLineReading::Kind::Other)
            FUZZ_CHECK(ReadStatusLine(std::string(line) + "0;").kind == StatusLineReading::Kind::Other);
    }
    return 0;
}
