#pragma once
// The component's hidden window: an object living on the thread that built
// the component. Workers post notifications to it from any thread without
// blocking; its event handler hands them, one per event and in posting
// order, to the component's dispatch on its own thread.

#include "serial/TDataBlock.h"

#include <QEvent>
#include <QObject>

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

struct TNotification {
    std::uint32_t Message = 0;
    std::uintptr_t WParam = 0;
    std::uintptr_t LParam = 0;
    TDataBlock Block;  // COMM_DATA_RECEIVED only
};

class TNotifyWindow : public QObject {
public:
    using TDispatch = std::function<void(const TNotification&)>;

    explicit TNotifyWindow(TDispatch Dispatch);
    ~TNotifyWindow() override;

    // Any thread. Takes the block whatever happens; false when the event
    // could not be allocated (the block is then released here).
    bool Post(std::uint32_t Message, std::uintptr_t WParam, std::uintptr_t LParam, TDataBlock Block = {});

protected:
    bool event(QEvent* Event) override;

private:
    static QEvent::Type WakeType();

    TDispatch dispatch;
    // The notifications themselves travel here, under a mutex of our own, so
    // that what a worker wrote is visibly handed over to this thread; the Qt
    // event only says "one more is waiting".
    std::mutex pendingLock;
    std::deque<TNotification> pending;
};
