#pragma once
// The remote-control protocol: one request per line of UTF-8 text, taken
// apart here without any socket or window, so that it can be tested and
// fuzzed on its own. Keywords take any letter case; channels are numbers
// from 1 to the matrix size. Anything else is refused with a reason, and a
// refused request sends nothing.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace remote {

// The longest line taken, without its LF or CR LF.
inline constexpr std::size_t kMaxLineBytes = 256;

// Where the first line ends in what a client has sent so far.
struct LineScan {
    enum class Kind { Incomplete, Complete, TooLong };
    Kind kind = Kind::Incomplete;
    std::size_t consumed = 0;  // Complete: the line's bytes with its LF
    std::string_view line;     // Complete: without LF and a CR before it
};
// Needs at most kMaxLineBytes + 2 bytes of received to decide.
LineScan ScanLine(std::string_view received);

// The configured counts; a channel above either (or above 128) is refused.
struct MatrixSize {
    int inputs = 0;
    int outputs = 0;
};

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

using Request = std::variant<RouteRequest, RouteToAllRequest, QueryRequest, IdRequest, SceneRequest, NamesRequest,
                             StateRequest, AuthRequest>;

// Why a line was refused: the text after "ERR ".
struct Refusal {
    std::string reason;
};

std::variant<Request, Refusal> ParseRequest(std::string_view line, const MatrixSize& size);

// The bytes a request puts on the serial line, built as the window's buttons
// build theirs; none for a request that sends nothing of its own.
std::optional<std::string> LineCommand(const Request& request);

// Text made safe for one reply line: every control byte becomes a blank.
std::string OneLine(std::string_view text);

}  // namespace remote
