#pragma once
// The remote-control protocol: one request per line of UTF-8 text, taken
// apart here without any socket or window, so that it can be tested and
// fuzzed on its own. Keywords take any letter case; channels are numbers
// from 1 to the matrix size. Anything else is refused with a reason, and a
// refused request sends nothing.

#include "routing/Changes.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace remote {

// The longest token the dialog takes (printable ASCII), and the longest
// scene name the scene store takes: 200 characters of up to four bytes.
inline constexpr std::size_t kMaxTokenBytes = 64;
inline constexpr std::size_t kMaxSceneNameBytes = 200 * 4;
// The longest line taken, without its end: room for either with its keyword.
inline constexpr std::size_t kMaxLineBytes = 1024;
static_assert(kMaxLineBytes >= sizeof "SCENE " + kMaxSceneNameBytes && kMaxLineBytes >= sizeof "AUTH " + kMaxTokenBytes);

// Where the first line ends in what a client has sent so far. A line ends
// at LF, CR LF or a CR alone, as many control systems send them.
struct LineScan {
    enum class Kind { Incomplete, Complete, TooLong };
    Kind kind = Kind::Incomplete;
    std::size_t consumed = 0;  // Complete: the line's bytes with its end
    std::string_view line;     // Complete: without its end
    // Complete: the line ended in a CR that was the last byte received, so
    // an LF that comes next is still part of that end.
    bool lfMayFollow = false;
};
// lfMayFollow: the previous line's, so that a CR LF cut between two reads is
// one line end. Needs at most kMaxLineBytes + 2 bytes of received to decide.
LineScan ScanLine(std::string_view received, bool lfMayFollow);

// Whether the line is part of an HTTP request: a request line ("POST /
// HTTP/1.1", "GET /") or a header ("Host: ..."). A web page can make a
// browser send one to the server; nothing after it may be performed.
bool LooksLikeHttp(std::string_view line);

// The configured counts; a channel above either (or above 128) is refused.
using MatrixSize = routing::MatrixSize;

struct RouteRequest {
    int input = 0;
    int output = 0;
    char modeLetter = 'M';  // as the switch button writes it: M, V or A
};
struct RouteToAllRequest {
    int input = 0;
};
struct QueryRequest {};
struct IdRequest {};
struct SceneRequest {
    std::string name;  // UTF-8, as typed after the keyword, outer blanks dropped
};
struct NamesRequest {
    bool outputs = false;
};
struct StateRequest {};
struct AuthRequest {
    std::string token;
};
// The routing as the panel knows it, one line an output.
struct RoutesRequest {};
struct LockRequest {
    int output = 0;
    bool locked = true;  // false: UNLOCK
};
// From here on the connection receives the routing's changes.
struct WatchRequest {};

using Request = std::variant<RouteRequest, RouteToAllRequest, QueryRequest, IdRequest, SceneRequest, NamesRequest,
                             StateRequest, AuthRequest, RoutesRequest, LockRequest, WatchRequest>;

// Why a line was refused: the text after "ERR ".
struct Refusal {
    std::string reason;
};

std::variant<Request, Refusal> ParseRequest(std::string_view line, const MatrixSize& size);

// The bytes a request puts on the serial line, built as the window's buttons
// build theirs; none for a request that sends nothing of its own.
std::optional<std::string> LineCommand(const Request& request);

// Text made safe for one reply line, valid UTF-8 without a line break of any
// kind: every control character (C0, DEL, C1) and U+2028, U+2029 become a
// blank, and each byte that is part of no character becomes U+FFFD.
std::string OneLine(std::string_view text);

}  // namespace remote
