#include "GridTool.h"

#include "panel/Panel.h"

#include <QAction>

namespace grid {

GridTool::GridTool(Panel& panel, GridLinks links) : QObject(panel.Window()), panel(panel), links(std::move(links))
{
    auto* action = new QAction(QStringLiteral("交叉点矩阵..."), this);
    connect(action, &QAction::triggered, this, &GridTool::Open);
    panel.AddToolsMenuAction(action);
}

void GridTool::Open()
{
    if (!window) window = new GridWindow(panel, links, panel.Window());
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace grid
