#pragma once
// What every settings dialog shares: a caption bar without buttons (the
// dialogs close through their own buttons or the window command) and text
// trimmed the way the checks expect.

#include <QDialog>
#include <QString>

namespace settings_dialogs {

inline void UseCaptionWithoutButtons(QDialog& dialog)
{
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

// Drops blanks and control characters (codes up to 32) at both ends.
inline QString TrimBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= u' ') ++begin;
    while (end > begin && text[end - 1].unicode() <= u' ') --end;
    return text.mid(begin, end - begin);
}

}  // namespace settings_dialogs
