#include "SafeText.h"

#include <algorithm>

namespace ctl {
namespace {

bool BreaksLine(QChar character)
{
    const QChar::Category category = character.category();
    return category == QChar::Other_Control || category == QChar::Separator_Line ||
           category == QChar::Separator_Paragraph;
}

}  // namespace

bool HoldsLineBreak(const QString& text) { return std::any_of(text.begin(), text.end(), BreaksLine); }

QString Printable(QString text)
{
    text.removeIf(BreaksLine);
    return text;
}

}  // namespace ctl
