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
    // A child of the panel, living as long as it.
    explicit GridTool(Panel& panel);

    void Open();
    GridWindow* Window() { return window; }

private:
    Panel& panel;
    GridWindow* window = nullptr;  // a child of the panel's window
};

}  // namespace grid
