// The remote-control request parser on whatever a client may send: lines cut
// as the server cuts them, each parsed against a matrix size taken from the
// input. Nothing but a command of the switcher's protocol ever reaches the
// line, and only with channels inside the matrix; a lock names an output
// inside the matrix, and ROUTES, LOCK, UNLOCK and WATCH send nothing. The
// same bytes, made a reply line, are one valid UTF-8 line.

#include "FuzzCheck.h"

#include "remote/Request.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

using namespace remote;

namespace {

// A channel as the commands write it: two digits below 10, plain decimal
// from 10; its value when it is one of 1..limit (and at most 128).
std::optional<int> ChannelOf(std::string_view text, int limit)
{
    if (text.size() < 2 || text.size() > 3 || !std::all_of(text.begin(), text.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c));
        }))
        return std::nullopt;
    const int value = std::stoi(std::string(text));
    if ((value < 10) != (text[0] == '0') || value < 1 || value > std::min(limit, 128)) return std::nullopt;
    return value;
}

// Whether the bytes are one of the commands a request may send, within the matrix.
bool IsProtocolCommand(const std::string& bytes, const MatrixSize& size)
{
    if (bytes == "00QUERY00") return true;
    if (bytes.rfind("00VM", 0) == 0 && bytes.size() > 9 && bytes.ends_with("TOALL"))
        return ChannelOf(std::string_view(bytes).substr(4, bytes.size() - 9), size.inputs).has_value();
    if (bytes.rfind("00V", 0) != 0) return false;
    const std::size_t mode = bytes.find_first_of("MVA", 3);
    if (mode == std::string::npos) return false;
    return ChannelOf(std::string_view(bytes).substr(3, mode - 3), size.inputs) &&
           ChannelOf(std::string_view(bytes).substr(mode + 1), size.outputs);
}

// Whether a reply line is valid UTF-8 with no control character and no
// Unicode line break: nothing a client could take for the end of a line.
bool IsOneReplyLine(std::string_view line)
{
    if (!fuzz::IsValidUtf8(line)) return false;
    for (std::size_t at = 0; at < line.size(); ++at) {
        const auto byte = static_cast<unsigned char>(line[at]);
        const auto next = at + 1 < line.size() ? static_cast<unsigned char>(line[at + 1]) : 0;
        if (byte < 0x20 || byte == 0x7F || (byte == 0xC2 && next < 0xA0)) return false;  // C0, DEL, C1
        if (line.substr(at, 3) == "\xE2\x80\xA8" || line.substr(at, 3) == "\xE2\x80\xA9") return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    if (size < 2) return 0;
    // Sizes up to 255, so that counts above the largest matrix are tried too.
    const MatrixSize matrix{data[0], data[1]};
    std::string_view received(reinterpret_cast<const char*>(data) + 2, size - 2);

    FUZZ_CHECK(IsOneReplyLine(OneLine(received)));
    bool lfMayFollow = false;
    while (!received.empty()) {
        const LineScan scan = ScanLine(received, lfMayFollow);
        if (scan.kind != LineScan::Kind::Complete) {
            // The server closes on a line too long and waits for the rest of one unfinished.
            const std::string_view line = received.substr(lfMayFollow && received.starts_with('\n') ? 1 : 0);
            const std::size_t end = line.find_first_of("\r\n");
            FUZZ_CHECK(scan.kind == LineScan::Kind::Incomplete
                           ? end == std::string_view::npos && line.size() <= kMaxLineBytes
                           : end == std::string_view::npos ? line.size() > kMaxLineBytes : end > kMaxLineBytes);
            break;
        }
        FUZZ_CHECK(scan.consumed <= received.size() && scan.line.size() <= kMaxLineBytes);
        FUZZ_CHECK(scan.line.find_first_of("\r\n") == std::string_view::npos);
        lfMayFollow = scan.lfMayFollow;

        const auto parsed = ParseRequest(scan.line, matrix);
        if (const auto* request = std::get_if<Request>(&parsed)) {
            // An accepted line is UTF-8 without control bytes but tabs.
            FUZZ_CHECK(fuzz::IsValidUtf8(scan.line));
            FUZZ_CHECK(std::none_of(scan.line.begin(), scan.line.end(), [](char c) {
                const auto byte = static_cast<unsigned char>(c);
                return (byte < 0x20 && c != '\t') || byte == 0x7F;
            }));
            if (const std::optional<std::string> command = LineCommand(*request))
                FUZZ_CHECK(IsProtocolCommand(*command, matrix));
            if (const auto* lock = std::get_if<LockRequest>(request))
                FUZZ_CHECK(lock->output >= 1 && lock->output <= std::min<int>(matrix.outputs, 128));
            if (std::holds_alternative<RoutesRequest>(*request) || std::holds_alternative<LockRequest>(*request) ||
                std::holds_alternative<WatchRequest>(*request))
                FUZZ_CHECK(!LineCommand(*request).has_value());
        } else {
            FUZZ_CHECK(!std::get<Refusal>(parsed).reason.empty());
        }
        received.remove_prefix(scan.consumed);
    }
    return 0;
}
