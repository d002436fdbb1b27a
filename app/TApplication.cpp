/*
 * Wraps every event's delivery in modal::RunShowingErrors, so an exception escaping a handler is
 * shown over the active window instead of ending the program.
 */
#include "TApplication.h"

#include "modal/ErrorDisplay.h"

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    bool handled = false;
    modal::RunShowingErrors(activeWindow(), [&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
