/*
 * Adds the grid to the tools menu; Open makes the one window on first use, under the panel's
 * window, then shows, raises and activates it.
 */
#include "GridTool.h"

#include "panel/Panel.h"

#include <QAction>
#include <QCoreApplication>

namespace grid {

GridTool::GridTool(Panel& panel) : QObject(&panel), panel(panel)
{
    auto* action = new QAction(QCoreApplication::translate("GridTool", "交叉点矩阵..."), this);
    connect(action, &QAction::triggered, this, &GridTool::Open);
    panel.AddToolsMenuAction(action);
}

void GridTool::Open()
{
    if (!window) window = new GridWindow(panel, panel.Window());
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace grid
