#pragma once
// What velmora-ctl sends for its command line, and how long the answer is.

#include <QString>
#include <QStringList>

#include <optional>

namespace ctl {

// The request line (without its LF) for the positional arguments, such as
// {"route", "3", "5"} with video set; none, with the reason, when they make
// no request or a field of it is empty or holds a blank.
std::optional<QString> RequestLine(const QStringList& arguments, bool video, bool audio, QString* reason);

// --timeout: 0 for no limit, else from a tenth of a second to a day; a
// shorter wait could end before any panel answers, a longer one is a mistake.
inline constexpr double kShortestTimeoutSeconds = 0.1;
inline constexpr double kLongestTimeoutSeconds = 86400;
// The wait in milliseconds for --timeout's seconds, -1 for no limit; none
// when they are no number or out of range (1e12, inf, nan, 0.0001).
std::optional<int> TimeoutMs(const QString& seconds);

// The request line's keyword in upper case: "ROUTES" for "ROUTES".
QString Keyword(const QString& line);

// How many lines follow an answer's first line: n after "OK <n>" to QUERY
// and NAMES, else none.
int FollowingLines(const QString& requestLine, const QString& firstLine);

}  // namespace ctl
