#pragma once
// The key to the grid's marks, drawn with the cells' own painter.

#include <QWidget>

namespace grid {

class Legend : public QWidget {
public:
    explicit Legend(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace grid
