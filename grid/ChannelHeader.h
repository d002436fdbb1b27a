#pragma once
// A header of the crosspoint grid: a section per channel with its number
// and name, the inputs' written upwards so that columns stay narrow, the
// current cell's row and column in bold, a section's own background (a
// locked output) kept.

#include <QHeaderView>

namespace grid {

class ChannelHeader : public QHeaderView {
    Q_OBJECT

public:
    explicit ChannelHeader(Qt::Orientation orientation, QWidget* parent = nullptr);
    void setModel(QAbstractItemModel* model) override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    bool IsCurrent(int logicalIndex) const;
};

}  // namespace grid
