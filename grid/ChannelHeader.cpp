/*
 * ChannelHeader paints each section itself. It draws the style's plain section, then the model's
 * BackgroundRole brush, then a highlight tint and bold text for the section that holds the
 * selection model's current index, and finally the DisplayRole text, elided to fit.
 * sectionSizeFromContents measures that same text in bold, so a section is wide enough whichever
 * one is current. setModel keeps the view re-sizing the header whenever the model reports new
 * header data for this orientation.
 */
#include "ChannelHeader.h"

#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <QPainter>

#include <cmath>

namespace grid {
namespace {

// The space kept at each end of a section's text. It is used both when sizing the section and when
// painting it, so measured text fits.
constexpr int kPadding = 4;

}  // namespace

ChannelHeader::ChannelHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent)
{
    setSectionsClickable(true);
    setHighlightSections(true);
}

void ChannelHeader::setModel(QAbstractItemModel* model)
{
    // With a nullptr slot, every connection from the old model's headerDataChanged to this header
    // is dropped. Otherwise a replaced model would still resize this header.
    if (this->model()) disconnect(this->model(), &QAbstractItemModel::headerDataChanged, this, nullptr);
    QHeaderView::setModel(model);
    // A null model leaves nothing to follow.
    if (!model) return;
    // A name or a lock mark changed: the view sizes the header afresh, so
    // that a longer text is not cut short.
    connect(model, &QAbstractItemModel::headerDataChanged, this, [this](Qt::Orientation changed) {
        if (changed == orientation()) emit geometriesChanged();
    });
}

bool ChannelHeader::IsCurrent(int logicalIndex) const
{
    if (!selectionModel()) return false;
    const QModelIndex current = selectionModel()->currentIndex();
    if (!current.isValid()) return false;
    // Sections of a horizontal header are columns and those of a vertical header are rows, so the
    // current index is compared on that axis.
    return (orientation() == Qt::Horizontal ? current.column() : current.row()) == logicalIndex;
}

void ChannelHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    // An empty rect or a missing model paints nothing.
    if (!rect.isValid() || !model()) return;
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = rect;
    option.section = logicalIndex;
    const QVariant background = model()->headerData(logicalIndex, orientation(), Qt::BackgroundRole);
    painter->save();
    style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);
    // The brush is filled after the style's section so the style cannot cover a locked output's
    // colour.
    if (background.canConvert<QBrush>()) painter->fillRect(rect.adjusted(0, 0, -1, -1), background.value<QBrush>());
    const bool current = IsCurrent(logicalIndex);
    if (current) {
        QColor tint = palette().color(QPalette::Highlight);
        tint.setAlpha(70);
        painter->fillRect(rect, tint);
    }
    QFont font = painter->font();
    // Bold is set, or cleared, on every call because the painter's font carries over between
    // sections until restore.
    font.setBold(current);
    painter->setFont(font);
    painter->setPen(palette().color(QPalette::ButtonText));
    const QString text = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
    if (orientation() == Qt::Horizontal) {
        // Written upwards from the section's foot.
        painter->translate(rect.left(), rect.bottom());
        painter->rotate(-90);
        const QRect turned(kPadding, 0, rect.height() - 2 * kPadding, rect.width());
        painter->drawText(turned, Qt::AlignLeft | Qt::AlignVCenter, painter->fontMetrics().elidedText(text, Qt::ElideRight, turned.width()));
    } else {
        const QRect inner = rect.adjusted(kPadding, 0, -kPadding, 0);
        painter->drawText(inner, Qt::AlignLeft | Qt::AlignVCenter, painter->fontMetrics().elidedText(text, Qt::ElideRight, inner.width()));
    }
    painter->restore();
}

QSize ChannelHeader::sectionSizeFromContents(int logicalIndex) const
{
    if (!model()) return {};
    QFont font = this->font();
    font.setBold(true);  // the current section's text must fit too
    // Rounded up: the painter elides a text that is a fraction of a pixel too wide.
    const QFontMetricsF metrics(font);
    const QString text = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
    // For a text 60.3 pixels wide the length is 61 + 8 = 69.
    const QSize along(static_cast<int>(std::ceil(metrics.horizontalAdvance(text))) + 2 * kPadding,
                      static_cast<int>(std::ceil(metrics.height())) + 2);
    // A horizontal header writes upwards, so the text's length becomes the section's height.
    return orientation() == Qt::Horizontal ? along.transposed() : along;
}

}  // namespace grid
