#include "SafeText.h"

#include "protocol/LineBreaks.h"

#include <algorithm>

namespace ctl {
namespace {

// A UTF-16 unit: none of those characters needs a surrogate pair.
bool BreaksLine(QChar character) { return protocol::BreaksLine(character.unicode()); }

}  // namespace

bool HoldsLineBreak(const QString& text) { return std::any_of(text.begin(), text.end(), BreaksLine); }

QString Printable(QString text)
{
    text.removeIf(BreaksLine);
    return text;
}

}  // namespace ctl
