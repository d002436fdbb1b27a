// One remote client's whole connection, as the server takes it: bytes cut
// into reads anywhere, the client's end of input or not. Whatever the cuts,
// the steps are the same; no request is taken after a line of an HTTP
// request or a line too long; every request taken is one line within the
// limit; after the end of input the last step says so.

#include "FuzzCheck.h"

#include "remote/ClientInput.h"

#include <string>
#include <vector>

using namespace remote;
using Kind = ClientInput::Step::Kind;

namespace {

struct Run {
    std::vector<ClientInput::Step> steps;
    bool stopped = false;
};

void Drain(ClientInput& input, Run& run)
{
    while (!run.stopped) {
        ClientInput::Step step = input.Next();
        if (step.kind == Kind::Wait) return;
        run.stopped = step.kind != Kind::Line;
        run.steps.push_back(std::move(step));
    }
}

// The steps with the bytes read in pieces ending at the cuts.
Run Take(std::string_view bytes, const std::vector<std::size_t>& cuts, bool endOfInput)
{
    ClientInput input;
    Run run;
    std::size_t at = 0;
    for (std::size_t cut : cuts) {
        std::string_view piece = bytes.substr(at, cut - at);
        at = cut;
        while (!piece.empty() && !run.stopped) {
            const std::size_t taken = input.Append(piece);
            FUZZ_CHECK(taken > 0 || input.Room() == 0);
            piece.remove_prefix(taken);
            Drain(input, run);
            // A full buffer always holds a line or one too long.
            FUZZ_CHECK(taken > 0 || run.stopped);
        }
    }
    if (endOfInput) input.EndOfInput();
    Drain(input, run);
    return run;
}

bool SameSteps(const Run& a, const Run& b)
{
    if (a.steps.size() != b.steps.size()) return false;
    for (std::size_t i = 0; i < a.steps.size(); ++i)
        if (a.steps[i].kind != b.steps[i].kind || a.steps[i].line != b.steps[i].line) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    if (size < 2) return 0;
    const bool endOfInput = data[0] & 1;
    const unsigned stride = 1 + data[1];  // where the second run cuts
    std::string_view bytes(reinterpret_cast<const char*>(data) + 2, size - 2);

    const Run whole = Take(bytes, {bytes.size()}, endOfInput);
    std::vector<std::size_t> cuts;
    for (std::size_t at = stride; at < bytes.size(); at += stride + at % 7) cuts.push_back(at);
    cuts.push_back(bytes.size());
    std::vector<std::size_t> everyByte;
    for (std::size_t at = 1; at <= bytes.size(); ++at) everyByte.push_back(at);
    FUZZ_CHECK(SameSteps(whole, Take(bytes, cuts, endOfInput)));
    FUZZ_CHECK(SameSteps(whole, Take(bytes, everyByte, endOfInput)));

    for (std::size_t i = 0; i < whole.steps.size(); ++i) {
        const ClientInput::Step& step = whole.steps[i];
        // Only the last step may stop the connection, and nothing is taken after it.
        FUZZ_CHECK((step.kind == Kind::Line) == (i + 1 < whole.steps.size() || !whole.stopped));
        if (step.kind != Kind::Line) continue;
        FUZZ_CHECK(step.line.size() <= kMaxLineBytes);
        FUZZ_CHECK(step.line.find_first_of("\r\n") == std::string::npos);
        FUZZ_CHECK(!LooksLikeHttp(step.line));
    }
    // Once the input has ended, the connection ends too: nothing is left waiting.
    if (endOfInput) FUZZ_CHECK(whole.stopped);
    return 0;
}
