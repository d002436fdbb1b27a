#pragma once
// Checks of a form's controls against the layout they must have.

#include <QRect>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

struct ControlLayout {
    const char* name;
    QRect geometry;
    QString text;  // "" where the control shows no fixed text
};

void ExpectControls(QWidget& form, const std::vector<ControlLayout>& controls);

// The widgets that Tab reaches, in order, starting from the first of them.
std::vector<QString> TabOrder(QWidget& form, const char* first, int count);

// The colour painted at a point of a widget.
QColor PaintedColour(QWidget& widget, QPoint at);
