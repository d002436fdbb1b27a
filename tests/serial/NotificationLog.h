/*
 * Wraps a TNotifyWindow whose handler copies each dispatched notification's message, LParam and
 * first WParam bytes of its block into a vector. Seen first delivers the events already posted to
 * the window, so queued notifications show up only when it, or WaitForCount through it, is called.
 */
#pragma once
// A notify window that writes down every notification it dispatches.

#include "serial/TNotifyWindow.h"

#include <QCoreApplication>
#include <QTest>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

struct LoggedNotification {
    std::uint32_t Message = 0;
    std::uintptr_t LParam = 0;
    std::string Bytes;

    bool operator==(const LoggedNotification&) const = default;
};

inline std::ostream& operator<<(std::ostream& Out, const LoggedNotification& Note)
{
    return Out << "{" << Note.Message << ", " << Note.LParam << ", \"" << Note.Bytes << "\"}";
}

class NotificationLog {
public:
    NotificationLog()
        : window([this](const TNotification& Note) {
              // WParam is taken as the byte count of the block; a notification without a block is
              // logged with no bytes.
              seen.push_back({Note.Message, Note.LParam,
                              Note.Block ? std::string(Note.Block.Data(), Note.WParam) : std::string()});
          })
    {
    }

    TNotifyWindow* Window() { return &window; }

    // Dispatches what is queued and answers the whole log.
    const std::vector<LoggedNotification>& Seen()
    {
        QCoreApplication::sendPostedEvents(&window);
        return seen;
    }

    bool WaitForCount(std::size_t Count, std::chrono::milliseconds Limit = std::chrono::seconds(5))
    {
        // qWaitFor also runs the event loop while it polls; Count is a minimum, and false means
        // Limit passed first.
        return QTest::qWaitFor([&] { return Seen().size() >= Count; }, static_cast<int>(Limit.count()));
    }

private:
    std::vector<LoggedNotification> seen;
    // Declared after seen, so the window is built after the vector its handler fills and destroyed
    // before it.
    TNotifyWindow window;
};
