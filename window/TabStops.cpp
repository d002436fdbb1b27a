#include "TabStops.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QRadioButton>

TabStops::TabStops(QPlainTextEdit& statusBox, std::initializer_list<QRadioButton*> radioBoxes)
    : QObject(&statusBox), radioBoxes_(radioBoxes)
{
    statusBox.setTabChangesFocus(true);
    // Emitted once the new focus widget has handled its focus-in, which is
    // where a radio box takes the Tab stop from the rest of its group.
    connect(qApp, &QApplication::focusChanged, this, &TabStops::KeepEveryTabStop);
    KeepEveryTabStop();
}

void TabStops::KeepEveryTabStop()
{
    for (QRadioButton* box : radioBoxes_) box->setFocusPolicy(Qt::StrongFocus);
}
