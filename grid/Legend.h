#pragma once
// The key to the grid's marks, drawn with the cells' own painter.

#include <QStringList>
#include <QWidget>

namespace grid {

class Legend : public QWidget {
    Q_OBJECT

public:
    explicit Legend(QWidget* parent = nullptr);
    // The texts beside the marks, in the order drawn.
    static QStringList Texts();
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace grid
