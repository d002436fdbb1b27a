/*
 * Holds a client's unread bytes and hands out one step at a time: Append takes bytes up to the
 * read-ahead room, Next cuts a line with ScanLine, and the stopped flag makes every later step
 * End.
 */
#include "ClientInput.h"

#include <algorithm>

namespace remote {

std::size_t ClientInput::Append(std::string_view bytes)
{
    // Bytes beyond Room() are left to the caller, so held never grows past kReadAhead.
    const std::size_t taken = std::min(bytes.size(), Room());
    held.append(bytes.substr(0, taken));
    return taken;
}

ClientInput::Step ClientInput::Next()
{
    using Kind = Step::Kind;
    if (stopped) return {Kind::End, {}};
    const LineScan scan = ScanLine(held, lfMayFollow);
    switch (scan.kind) {
    case LineScan::Kind::Incomplete:
        // A line without its end when the input ends is no request.
        if (!ended) return {Kind::Wait, {}};
        stopped = true;
        return {Kind::End, {}};
    case LineScan::Kind::TooLong:
        stopped = true;
        return {Kind::TooLong, {}};
    case LineScan::Kind::Complete:
        break;
    }
    std::string line(scan.line);
    // ScanLine's lfMayFollow is passed on to the next scan only while input may still come.
    lfMayFollow = scan.lfMayFollow && !ended;
    held.erase(0, scan.consumed);
    if (LooksLikeHttp(line)) {
        stopped = true;
        // Clearing held drops the rest of the HTTP request, and Room() is then 0.
        held.clear();
        return {Kind::Http, {}};
    }
    return {Kind::Line, std::move(line)};
}

}  // namespace remote
