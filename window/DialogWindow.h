#pragma once
// What every settings dialog shares: a caption bar without buttons (the
// dialogs close through their own buttons or the window command).

#include <QDialog>

namespace settings_dialogs {

inline void UseCaptionWithoutButtons(QDialog& dialog)
{
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

}  // namespace settings_dialogs
