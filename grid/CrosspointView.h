#pragma once
// The crosspoint table: outputs down, inputs across, headers that stay in
// view while it scrolls. A click on a crosspoint, or Space or Enter on the
// current one (moved with the arrows), chooses it; Ctrl with the wheel, or
// Ctrl+= and Ctrl+-, zooms; the output header's menu, or Ctrl+L on the
// current row, locks and unlocks an output.

#include <QTableView>

namespace grid {

class CrosspointModel;

class CrosspointView : public QTableView {
    Q_OBJECT

public:
    static constexpr int kSmallestCell = 8;
    static constexpr int kLargestCell = 48;
    static constexpr int kDefaultCell = 22;

    explicit CrosspointView(QWidget* parent = nullptr);

    void SetCrosspoints(CrosspointModel& model);
    // The side of a cell in pixels.
    int CellSize() const { return cellSize; }
    void Zoom(int steps);

signals:
    void crosspointChosen(int output, int input);
    void lockToggleRequested(int output);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void ApplyCellSize();
    void ShowOutputMenu(const QPoint& at);

    CrosspointModel* crosspoints = nullptr;
    int cellSize = kDefaultCell;
};

}  // namespace grid
