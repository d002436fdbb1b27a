#pragma once
// Characters that could end or break a line for some reader: control
// characters (C0, DEL, C1, NEL among them) and U+2028, U+2029. None may
// reach the request line, and none of the panel's may reach the terminal.

#include <QString>

namespace ctl {

bool HoldsLineBreak(const QString& text);

// The text without those characters, for printing what the panel answered.
QString Printable(QString text);

}  // namespace ctl
