// 2. A reply paced as at 9600 baud: from its last byte written at the master
// to the whole reply delivered, less the quiet interval the side waits for.

#include "MainThreadWait.h"
#include "Measures.h"

#include "sim/PtyPair.h"

#include <time.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace bench {
namespace {

// The reply's seven bytes, counted in full by the callback before a delivery is stamped.
constexpr std::string_view reply = "MSWID01";
// This is the gap between byte starts, so the seven bytes span 6 × 1040 = 6240 us from the first
// write to the last.
constexpr auto byteTime = std::chrono::microseconds(1040);

// Sleeps to an absolute deadline, so the wait for each byte does not add to the time lost on
// earlier ones. clock_nanosleep returns the error code itself, and the loop goes back to sleep
// only when the sleep was interrupted by a signal.
void SleepUntil(Clock::time_point when)
{
    const auto since = when.time_since_epoch();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since);
    // This relies on Clock counting from the same epoch as CLOCK_MONOTONIC. For example, 5.25 s
    // since that epoch becomes {5, 250000000}.
    const timespec t{seconds.count(), long((since - seconds).count())};
    while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR) {
    }
}

}  // namespace

std::vector<Row> ReceiveDelivery(const Side& side)
{
    const std::string measure = "2 receive: last byte to event";
    sim::PtyPair pty(sim::PtyPair::Slave::Release);
    auto port = side.make();

    Flag delivered;
    std::atomic<std::size_t> received{0};
    Stamp deliveredAt;
    // A reply may come in several chunks. Chunks of 3 and then 4 bytes stamp the delivery only on
    // the second chunk, once the running total reaches 7.
    port->onData = [&](const char*, std::size_t count) {
        if ((received += count) >= reply.size()) {
            deliveredAt.Take();
            delivered.Raise();
        }
    };
    port->Open(pty.SlavePath());

    // The peer paces one reply each time it is asked.
    std::mutex mutex;
    std::condition_variable asked;
    bool go = false;
    Stamp lastWritten;
    Flag written;
    // The wait wakes either for a request or for a stop, so a stop request that comes while idle
    // ends the thread instead of leaving it blocked.
    std::jthread peer([&](std::stop_token stop) {
        for (;;) {
            {
                std::unique_lock lock(mutex);
                asked.wait(lock, [&] { return go || stop.stop_requested(); });
                if (stop.stop_requested())
                    return;
                // Clearing the request under the lock means each notify paces exactly one reply.
                go = false;
            }
            const auto start = Clock::now();
            for (std::size_t i = 0; i < reply.size(); ++i) {
                // Byte i is due at start + i × byteTime, so byte 0 goes out at once.
                SleepUntil(start + i * byteTime);
                sim::WriteAll(pty.MasterFd(), &reply[i], 1);
            }
            // The stamp is taken after the last WriteAll returns, so a delivery stamped earlier
            // can make the difference smaller.
            lastWritten.Take();
            written.Raise();
        }
    });
    IdleEventsFor(std::chrono::milliseconds(50));

    std::vector<double> samples;
    for (std::size_t i = 0; i < samplesPerMeasure; ++i) {
        // All three are reset before the peer is asked, so that the callback and the flags count
        // only this round's reply.
        delivered.Lower();
        written.Lower();
        received = 0;
        {
            std::lock_guard lock(mutex);
            go = true;
        }
        asked.notify_one();
        // The limit's reader may take the last byte before the write returns.
        if (!WaitFor(delivered) || !WaitFor(written))
            return {{measure, side.name, "us", std::nullopt, "reply not delivered"}};
        // For example, a delivery 100.3 ms after the last write, less the 100 ms quiet interval,
        // gives 300 us. A side with no quiet interval subtracts zero.
        const auto late = deliveredAt.Get() - lastWritten.Get() - side.quietInterval;
        samples.push_back(Micros(late));
    }
    {
        // The stop is requested under the mutex, so the peer cannot check its predicate, miss the
        // stop and then sleep through the notify.
        std::lock_guard lock(mutex);
        peer.request_stop();
    }
    asked.notify_one();
    peer.join();
    port->Close();
    // The note is added only for a side whose quiet interval is non-zero.
    return {{measure, side.name, "us", Summarise(samples),
             side.quietInterval.count() ? "less its 100 ms quiet interval" : ""}};
}

}  // namespace bench
