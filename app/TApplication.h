#pragma once
// The application object. The window's handlers are guarded one by one; this
// catches whatever escapes any other event and shows it the same way, so the
// program goes on with the next event.

#include <QApplication>

class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
