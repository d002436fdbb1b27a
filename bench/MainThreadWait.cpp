/*
 * Waits that keep Qt's event loop turning on the main thread. Flag::Raise, from any thread, wakes
 * the dispatcher; WaitFor, WaitShown and IdleEventsFor spin processEvents or a local loop until
 * their condition or time is met.
 */
#include "MainThreadWait.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace bench {

void Flag::Raise()
{
    // The release store pairs with the acquire load in IsRaised. wakeUp makes a processEvents
    // blocked in WaitForMoreEvents return, so the flag is seen at once.
    raised_.store(true, std::memory_order_release);
    if (auto* dispatcher = QCoreApplication::eventDispatcher())
        dispatcher->wakeUp();
}

bool WaitFor(const Flag& flag, std::chrono::milliseconds timeout)
{
    // The timer only bounds the wait when no event comes.
    QTimer tick;
    tick.start(100);
    const auto deadline = Clock::now() + timeout;
    while (!flag.IsRaised()) {
        if (Clock::now() > deadline)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void WaitShown(QWidget& window)
{
    window.show();
    // A shown widget may not have a native window or be exposed yet, so the check repeats until
    // both hold.
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
}

void IdleEventsFor(std::chrono::milliseconds time)
{
    QEventLoop loop;
    QTimer::singleShot(time, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace bench
