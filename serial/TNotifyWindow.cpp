#include "serial/TNotifyWindow.h"

#include <QCoreApplication>

#include <new>

TNotifyWindow::TNotifyWindow(TDispatch Dispatch) : dispatch(std::move(Dispatch)) {}

// Qt drops the wake events still queued for us; the notifications, and the
// blocks they carry, go with the deque.
TNotifyWindow::~TNotifyWindow() = default;

QEvent::Type TNotifyWindow::WakeType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

bool TNotifyWindow::Post(std::uint32_t Message, std::uintptr_t WParam, std::uintptr_t LParam, TDataBlock Block)
{
    auto* wake = new (std::nothrow) QEvent(WakeType());
    if (wake == nullptr)
        return false;
    {
        std::lock_guard guard(pendingLock);
        pending.push_back(TNotification{Message, WParam, LParam, std::move(Block)});
    }
    QCoreApplication::postEvent(this, wake);
    return true;
}

bool TNotifyWindow::event(QEvent* Event)
{
    // Locked before the event is even looked at: the worker allocated it
    // before it released this lock, which makes the event, like the
    // notification, visibly handed over to this thread.
    std::unique_lock guard(pendingLock);
    if (Event->type() != WakeType()) {
        guard.unlock();
        return QObject::event(Event);
    }
    if (pending.empty())
        return true;
    TNotification next = std::move(pending.front());
    pending.pop_front();
    guard.unlock();
    // The block lives until the handler has returned.
    dispatch(next);
    return true;
}
