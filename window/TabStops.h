#pragma once
// The window's Tab order, as its form lists it, for real key presses: every
// radio box is a Tab stop of its own, and Tab leaves the status box instead
// of typing a tab into it.
//
// Qt gives a group of auto-exclusive radio boxes one Tab stop between them:
// whenever one of them takes the focus, the others lose their Tab focus. This
// object hands it back after every change of focus, so Tab and Shift+Tab
// visit each box; the arrow keys still move the choice within the group, and
// Space selects the focused box.

#include <QList>
#include <QObject>

#include <initializer_list>

class QPlainTextEdit;
class QRadioButton;

class TabStops : public QObject {
public:
    // A child of the status box; applies to the given radio boxes.
    TabStops(QPlainTextEdit& statusBox, std::initializer_list<QRadioButton*> radioBoxes);

private:
    void KeepEveryTabStop();

    QList<QRadioButton*> radioBoxes_;
};
