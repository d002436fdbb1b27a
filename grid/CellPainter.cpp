/*
 * PaintCell draws one grid cell from a CellMark in layers: first the locked ground, then the video
 * and audio route triangles, then any preselection outline on top. CellDelegate reads the mark
 * from the model's MarkRole, has PaintCell draw it, and then adds the selection tint and the focus
 * frame over it. PaintCell saves the painter's state around its own drawing, and the focus frame
 * does the same, so the painter's pen, brush and hints are as they came in.
 */
#include "CellPainter.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace grid {
namespace {

const QColor kVideo(0x15, 0x65, 0xc0);
const QColor kAudio(0xe0, 0x70, 0x00);
const QColor kPending(0x20, 0x20, 0x20);
const QColor kLockedGround(0xfb, 0xec, 0xcc);

enum class Half { Video, Audio };

// Both halves share the diagonal from top-right to bottom-left, so a video and an audio triangle
// together fill the box.
QPolygonF Triangle(const QRectF& box, Half half)
{
    if (half == Half::Video) return QPolygonF({box.topLeft(), box.topRight(), box.bottomLeft()});
    return QPolygonF({box.topRight(), box.bottomRight(), box.bottomLeft()});
}

void PaintRoute(QPainter& painter, const QRectF& box, Half half, routing::Origin origin, qreal line)
{
    // A signal with no route to this cell draws nothing at all.
    if (origin == routing::Origin::Unknown) return;
    const QColor& colour = half == Half::Video ? kVideo : kAudio;
    const QPolygonF triangle = Triangle(box, half);
    // A route read back is filled solid with no outline; every other known origin gets an outline
    // over a hatch in the same colour.
    if (origin == routing::Origin::ReadBack) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
    } else {
        painter.setPen(QPen(colour, line, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(QBrush(colour, Qt::BDiagPattern));
    }
    painter.drawPolygon(triangle);
}

void PaintPending(QPainter& painter, const QRectF& box, Half half, qreal line)
{
    // The outline is drawn with no fill, so the route drawn beneath it stays visible.
    painter.setPen(QPen(kPending, line, Qt::DashLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(Triangle(box, half));
}

}  // namespace

void PaintCell(QPainter& painter, const QRectF& cell, const CellMark& mark)
{
    // Every setting made below is undone by restore, so the caller's painter is handed back
    // unchanged.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (mark.locked) painter.fillRect(cell, kLockedGround);
    const qreal side = std::min(cell.width(), cell.height());
    // Both the line width and the inset follow the shorter side. For a 30×20 cell the side is 20,
    // so the route line is 1, the inset is 2.5 and the pending line is 2.
    const qreal line = side >= 24 ? 2 : 1;
    const qreal inset = std::max<qreal>(1, side / 8);
    // The right and bottom edges lose one pixel more than the left and top.
    const QRectF routeBox = cell.adjusted(inset, inset, -inset - 1, -inset - 1);
    PaintRoute(painter, routeBox, Half::Video, mark.video, line);
    PaintRoute(painter, routeBox, Half::Audio, mark.audio, line);
    // Drawn over the route, a little further in and heavier, so both show in one cell.
    const QRectF pendingBox = routeBox.adjusted(inset / 2, inset / 2, -inset / 2, -inset / 2);
    const qreal pendingLine = side >= 16 ? 2 : 1;
    // When both signals are preselected, the whole box is outlined instead of two triangles, which
    // would draw their shared diagonal twice.
    if (mark.pendingVideo && mark.pendingAudio) {
        painter.setPen(QPen(kPending, pendingLine, Qt::DashLine, Qt::FlatCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(pendingBox);
    } else if (mark.pendingVideo) {
        PaintPending(painter, pendingBox, Half::Video, pendingLine);
    } else if (mark.pendingAudio) {
        PaintPending(painter, pendingBox, Half::Audio, pendingLine);
    }
    painter.restore();
}

void CellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRectF cell = option.rect;
    PaintCell(*painter, cell, index.data(CrosspointModel::MarkRole).value<CellMark>());
    // The tint is filled after the marks so it lies over them; an alpha of 60 lets them show
    // through.
    if (option.state & QStyle::State_Selected) {
        QColor tint = option.palette.color(QPalette::Highlight);
        tint.setAlpha(60);
        painter->fillRect(cell, tint);
    }
    if (option.state & QStyle::State_HasFocus) {
        painter->save();
        painter->setPen(QPen(option.palette.color(QPalette::Text), 2));
        painter->setBrush(Qt::NoBrush);
        // The frame is inset by one pixel so the 2-pixel pen stays inside the cell.
        painter->drawRect(cell.adjusted(1, 1, -1, -1));
        painter->restore();
    }
}

}  // namespace grid
