#pragma once
// What one client's bytes come to, step by step, without any socket: the
// server takes each line in turn, stops at a line that belongs to HTTP or
// one too long, and after the client's end of input still takes every
// complete line it has. Whatever way the bytes are cut, the steps are the
// same.

#include "Request.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace remote {

// What a client may have sent ahead of what the server has taken.
inline constexpr std::size_t kReadAhead = 4096;
static_assert(kReadAhead >= kMaxLineBytes + 2, "ScanLine needs a whole line and its end");

class ClientInput {
public:
    struct Step {
        enum class Kind {
            Wait,     // no complete line yet: read more
            Line,     // perform line and answer it
            Http,     // an HTTP request: close, performing nothing more
            TooLong,  // a line beyond the limit: refuse and close
            End,      // the client's input has ended and every line was taken
        };
        Kind kind = Kind::Wait;
        std::string line;
    };

    // How many more bytes may be taken now.
    std::size_t Room() const { return stopped ? 0 : kReadAhead - held.size(); }
    // Takes at most Room() bytes; the rest stays with the caller.
    std::size_t Append(std::string_view bytes);
    // The client has closed its sending side.
    void EndOfInput() { ended = true; }

    // The next step. After Http, TooLong or End every step is End.
    Step Next();

private:
    std::string held;
    bool lfMayFollow = false;
    bool ended = false;
    bool stopped = false;
};

}  // namespace remote
