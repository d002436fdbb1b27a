#pragma once
// How a crosspoint looks. Shape tells the signal without colour: video fills
// the upper-left triangle, audio the lower-right, so audio and video make a
// whole square; colour tells it too (video blue, audio orange). A route read
// back from the switcher is solid; one sent and not yet read back is an
// outline over a light hatch; a preselected one is a dashed outline. A cell
// of a locked output has a tinted ground.

#include "CrosspointModel.h"

#include <QStyledItemDelegate>

class QPainter;
class QRectF;

namespace grid {

void PaintCell(QPainter& painter, const QRectF& cell, const CellMark& mark);

class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace grid
