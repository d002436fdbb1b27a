#pragma once
// The switcher's end of a pseudo-terminal pair for the measures that run the
// panel itself: what the panel writes is read on the main thread's event
// loop, and the moment awaited bytes have all come is stamped.

#include "MainThreadWait.h"

#include "sim/PtyPair.h"

#include <QSocketNotifier>

#include <unistd.h>

#include <string>

namespace bench {

// The switcher's end of one pair: stamps the moment the awaited bytes have
// all been read from the master.
class SwitcherEnd {
public:
    SwitcherEnd() : notifier(pair.MasterFd(), QSocketNotifier::Read)
    {
        QObject::connect(&notifier, &QSocketNotifier::activated, [this] {
            char buffer[256];
            const ssize_t n = ::read(pair.MasterFd(), buffer, sizeof buffer);
            if (n <= 0) {
                notifier.setEnabled(false);
                return;
            }
            received.append(buffer, std::size_t(n));
            if (!awaited.empty() && received.find(awaited) != std::string::npos) {
                arrivedAt.Take();
                arrived.Raise();
                awaited.clear();
            }
        });
    }

    // Runs the event loop until bytes have come; false after the time-out.
    bool WaitFor(const std::string& bytes, std::chrono::milliseconds timeout = std::chrono::milliseconds(5000))
    {
        arrived.Lower();
        awaited = bytes;
        if (received.find(bytes) != std::string::npos) {
            arrivedAt.Take();
            return true;
        }
        return bench::WaitFor(arrived, timeout);
    }

    void Unplug()
    {
        notifier.setEnabled(false);
        pair.CloseMaster();
    }

    // Starts afresh: what came so far no longer answers WaitFor.
    void Forget() { received.clear(); }

    const std::string& SlavePath() const { return pair.SlavePath(); }
    Clock::time_point ArrivedAt() const { return arrivedAt.Get(); }

private:
    // A slave end held here keeps the master from reading as hung up (and
    // waking the loop for ever) before the panel has opened the new port.
    sim::PtyPair pair{sim::PtyPair::Slave::Hold};
    QSocketNotifier notifier;
    std::string received;
    std::string awaited;
    Flag arrived;
    Stamp arrivedAt;
};

}  // namespace bench
