/*
 * Turns keys, clicks and the wheel into the two signals and into zooming; what a choice or a lock
 * request does is left to the listener. One cell size drives both headers, whose fixed sections
 * all take the default size, and the model pointer is read only by the output header's menu to
 * label it lock or unlock.
 */
#include "CrosspointView.h"

#include "CellPainter.h"
#include "ChannelHeader.h"
#include "CrosspointModel.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>

namespace grid {

CrosspointView::CrosspointView(QWidget* parent) : QTableView(parent)
{
    setHorizontalHeader(new ChannelHeader(Qt::Horizontal, this));
    setVerticalHeader(new ChannelHeader(Qt::Vertical, this));
    setItemDelegate(new CellDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    // Fixed sections take their size only from ApplyCellSize; the lowered minimum lets cells
    // shrink to kSmallestCell.
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setMinimumSectionSize(kSmallestCell);
    }
    verticalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(verticalHeader(), &QWidget::customContextMenuRequested, this, &CrosspointView::ShowOutputMenu);
    ApplyCellSize();
}

void CrosspointView::SetCrosspoints(CrosspointModel& model)
{
    crosspoints = &model;
    setModel(&model);
}

void CrosspointView::Zoom(int steps)
{
    // Two pixels a step within the limits: from 22, three steps give 28 and twenty give 48; at a
    // limit the early return redoes nothing.
    const int wanted = std::clamp(cellSize + 2 * steps, kSmallestCell, kLargestCell);
    if (wanted == cellSize) return;
    cellSize = wanted;
    ApplyCellSize();
}

void CrosspointView::ApplyCellSize()
{
    // The header text shrinks with small cells, so the inputs' upward names still fit their columns.
    QFont headerFont = font();
    // Two thirds of the cell within 7 to 13: a cell of 8 gives 7 (5 raised), 18 gives 12, 22 gives
    // 13 (14 lowered).
    headerFont.setPixelSize(std::clamp(cellSize * 2 / 3, 7, 13));
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        header->setFont(headerFont);
        header->setDefaultSectionSize(cellSize);
    }
}

void CrosspointView::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex current = currentIndex();
    const bool choose = event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (choose && event->modifiers() == Qt::NoModifier) {
        // Held keys are ignored so a preselection mark is not toggled over and over; the key is
        // accepted anyway so the table never handles it.
        if (current.isValid() && !event->isAutoRepeat())
            emit crosspointChosen(CrosspointModel::OutputOf(current), CrosspointModel::InputOf(current));
        event->accept();
        return;
    }
    if (event->modifiers() == Qt::ControlModifier) {
        switch (event->key()) {
        case Qt::Key_Equal:
        case Qt::Key_Plus:
            Zoom(1);
            return;
        case Qt::Key_Minus:
            Zoom(-1);
            return;
        case Qt::Key_L:
            if (current.isValid() && !event->isAutoRepeat()) emit lockToggleRequested(CrosspointModel::OutputOf(current));
            return;
        default:
            break;
        }
    }
    QTableView::keyPressEvent(event);
}

void CrosspointView::mousePressEvent(QMouseEvent* event)
{
    // The base class makes the pressed cell current before the choice is emitted; only a left
    // press on a cell chooses.
    QTableView::mousePressEvent(event);
    const QModelIndex pressed = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && pressed.isValid())
        emit crosspointChosen(CrosspointModel::OutputOf(pressed), CrosspointModel::InputOf(pressed));
}

// The second press of a double click chooses nothing more: it would undo a preselection.
void CrosspointView::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

void CrosspointView::wheelEvent(QWheelEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QTableView::wheelEvent(event);
        return;
    }
    // 120 per notch: one notch is one step, -240 is -2; smaller deltas give 0 and do not zoom, yet
    // with Ctrl held the table never scrolls.
    const int steps = event->angleDelta().y() / QWheelEvent::DefaultDeltasPerStep;
    if (steps != 0) Zoom(steps);
    event->accept();
}

void CrosspointView::ShowOutputMenu(const QPoint& at)
{
    const int row = verticalHeader()->logicalIndexAt(at);
    if (!crosspoints || row < 0) return;
    const int output = row + 1;
    const bool locked = crosspoints->headerData(row, Qt::Vertical, CrosspointModel::LockedRole).toBool();
    QMenu menu(this);
    QAction* toggle = menu.addAction((locked ? QCoreApplication::translate("CrosspointView", "解锁输出 %1")
                                             : QCoreApplication::translate("CrosspointView", "锁定输出 %1"))
                                         .arg(output));
    toggle->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    // exec returns the chosen action, or null when the menu is dismissed; the view only emits the
    // request.
    if (menu.exec(verticalHeader()->viewport()->mapToGlobal(at)) == toggle) emit lockToggleRequested(output);
}

}  // namespace grid
