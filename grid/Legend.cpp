/*
 * Draws a one-line key of fixed entries, each a framed sample cell painted by the grid's own
 * PaintCell followed by its translated text.
 */
#include "Legend.h"

#include "CellPainter.h"

#include <QCoreApplication>
#include <QPainter>

#include <array>

namespace grid {
namespace {

using routing::Origin;

struct Entry {
    CellMark mark;
    const char* text;
};

// Marks give CellMark's fields in order: video, audio, pending video, pending audio, locked; the
// read-back and sent entries use video alone.
const std::array kEntries{
    Entry{{Origin::ReadBack, Origin::ReadBack}, QT_TRANSLATE_NOOP("Legend", "音视频")},
    Entry{{Origin::ReadBack, Origin::Unknown}, QT_TRANSLATE_NOOP("Legend", "视频")},
    Entry{{Origin::Unknown, Origin::ReadBack}, QT_TRANSLATE_NOOP("Legend", "音频")},
    Entry{{Origin::ReadBack, Origin::Unknown}, QT_TRANSLATE_NOOP("Legend", "实心：已读回")},
    Entry{{Origin::Sent, Origin::Unknown}, QT_TRANSLATE_NOOP("Legend", "空心：已发送，未读回确认")},
    Entry{{Origin::Unknown, Origin::Unknown, true, true}, QT_TRANSLATE_NOOP("Legend", "虚线：预选")},
    Entry{{Origin::Unknown, Origin::Unknown, false, false, true}, QT_TRANSLATE_NOOP("Legend", "底色：输出已锁定")},
};

constexpr int kCell = 18;
constexpr int kGap = 6;
constexpr int kSpacing = 16;

}  // namespace

Legend::Legend(QWidget* parent) : QWidget(parent) { setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed); }

QStringList Legend::Texts()
{
    QStringList texts;
    // The texts are only marked for translation in the table and translated here, so they follow
    // the run's language.
    for (const Entry& entry : kEntries) texts << QCoreApplication::translate("Legend", entry.text);
    return texts;
}

QSize Legend::sizeHint() const
{
    int width = 0;
    // Each entry takes 18 + 6 + its text + 16 pixels; the height is the cell or the font,
    // whichever is taller, plus 4.
    for (const QString& text : Texts()) width += kCell + kGap + fontMetrics().horizontalAdvance(text) + kSpacing;
    return {width, std::max(kCell, fontMetrics().height()) + 4};
}

void Legend::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    int x = 0;
    const int top = (height() - kCell) / 2;
    const QStringList texts = Texts();
    for (std::size_t i = 0; i < kEntries.size(); ++i) {
        const QRect cell(x, top, kCell, kCell);
        painter.setPen(palette().color(QPalette::Mid));
        // The frame is drawn one pixel inside the cell so its right and bottom edges stay within
        // it.
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
        PaintCell(painter, cell, kEntries[i].mark);
        x += kCell + kGap;
        const QString& text = texts[static_cast<qsizetype>(i)];
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QRect(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, text);
        x += fontMetrics().horizontalAdvance(text) + kSpacing;
    }
}

}  // namespace grid
