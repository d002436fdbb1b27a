#pragma once
// What velmora-ctl sends for its command line, and how long the answer is.

#include <QString>
#include <QStringList>

#include <optional>

namespace ctl {

// The request line (without its LF) for the positional arguments, such as
// {"route", "3", "5"} with video set; none, with the reason, when they make
// no request.
std::optional<QString> RequestLine(const QStringList& arguments, bool video, bool audio, QString* reason);

// How many lines follow an answer's first line: n after "OK <n>" to QUERY
// and NAMES, else none.
int FollowingLines(const QString& requestLine, const QString& firstLine);

}  // namespace ctl
