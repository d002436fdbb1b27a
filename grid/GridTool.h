#pragma once
// The crosspoint grid's place in the panel: "交叉点矩阵..." in the tools
// menu, opening the one grid window, made on first use.

#include "GridWindow.h"

#include <QObject>

class Panel;

namespace grid {

class GridTool : public QObject {
    Q_OBJECT

public:
    // Lives as long as the panel's window, as its child.
    GridTool(Panel& panel, GridLinks links);

    void Open();
    GridWindow* Window() { return window; }

private:
    Panel& panel;
    GridLinks links;
    GridWindow* window = nullptr;  // a child of the panel's window
};

}  // namespace grid
