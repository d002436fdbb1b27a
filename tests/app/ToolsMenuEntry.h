#pragma once
// The entry of the main window's tools menu with this text, found as the
// operator finds it: each tool adds its own.

#include "window/TForm1.h"

#include "ui_TForm1.h"

#include <QAction>
#include <QMenu>
#include <QString>

#include <stdexcept>

inline QAction& ToolsMenuEntry(TForm1& window, const QString& text)
{
    for (QAction* action : window.ui().toolsMenu->actions())
        if (action->text() == text) return *action;
    throw std::logic_error("no tools menu entry " + text.toStdString());
}
