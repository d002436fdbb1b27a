/*
 * Writes one time-stamped line per call, with the bytes escaped so control and non-ASCII bytes
 * stay visible.
 */
#include "SimLog.h"

#include <chrono>
#include <ctime>
#include <string>

namespace sim {

std::string Escaped(std::string_view bytes)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string text;
    for (unsigned char b : bytes) {
        // The backslash is escaped too, as \x5C, so a backslash in the output can only be the
        // start of an escape.
        if (b >= 0x20 && b < 0x7f && b != '\\') {
            text += char(b);
        } else {
            text += "\\x";
            text += hex[b >> 4];
            text += hex[b & 15];
        }
    }
    return text;
}

void SimLog::Line(char direction, std::string_view bytes, std::string_view note) const
{
    if (!enabled_)
        return;
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    ::localtime_r(&seconds, &local);
    char stamp[16];
    std::strftime(stamp, sizeof stamp, "%H:%M:%S", &local);
    // %.*s bounds the note by its size because a string_view need not end in a NUL; the two spaces
    // appear only before a non-empty note.
    std::fprintf(out_, "%s.%03d %c %s%s%.*s\n", stamp, int(millis), direction, Escaped(bytes).c_str(),
                 note.empty() ? "" : "  ", int(note.size()), note.data());
    std::fflush(out_);
}

}  // namespace sim
