/*
 * Gives the layout tests three helpers that only read the widget tree. One checks each named
 * control's geometry and, for labels and buttons, its text. One walks the focus chain to list the
 * Tab stops. One samples the colour a widget paints at a point.
 */
#include "FormLayout.h"

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QPixmap>

void ExpectControls(QWidget& form, const std::vector<ControlLayout>& controls)
{
    for (const ControlLayout& control : controls) {
        SCOPED_TRACE(control.name);
        auto* widget = form.findChild<QWidget*>(control.name);
        // An ASSERT inside this void function returns from ExpectControls, so a missing control
        // also stops the checks of every control listed after it.
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), control.geometry);
        // Only labels and buttons have their text compared; edits and combo boxes are checked for
        // geometry alone, whatever text the caller gives them.
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            EXPECT_EQ(label->text(), control.text);
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            EXPECT_EQ(button->text(), control.text);
        }
    }
}

std::vector<QString> TabOrder(QWidget& form, const char* first, int count)
{
    std::vector<QString> order;
    QWidget* widget = form.findChild<QWidget*>(first);
    while (widget && static_cast<int>(order.size()) < count) {
        order.push_back(widget->objectName());
        // Steps past widgets that take no Tab focus; the loop ends after count names or at a null
        // link, so count is what bounds a circular chain.
        do {
            widget = widget->nextInFocusChain();
        } while (widget && !(widget->focusPolicy() & Qt::TabFocus));
    }
    return order;
}

QColor PaintedColour(QWidget& widget, QPoint at) { return widget.grab().toImage().pixelColor(at); }
