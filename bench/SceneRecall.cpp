// 11. A scene of 128 routes recalled with gap 0 through the panel's window:
// from Start until the last of its 1024 route bytes is readable at the
// switcher's end, beside the same 1024 bytes handed to the component in one
// SendData. The difference is the recall's own cost: one event-loop turn, one
// SendCommand and its signals, and the wait for the port's report that the
// route is written, per route. (On a real 9600-baud line the wire
// alone takes 1.07 s for those bytes.)

#include "MainThreadWait.h"
#include "Measures.h"
#include "SettingsFolder.h"

#include "scenes/SceneRecall.h"
#include "settings/SettingsStore.h"
#include "sim/PtyPair.h"
#include "window/TForm1.h"

#include <poll.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

namespace bench {
namespace {

namespace fs = std::filesystem;

// Reads the switcher's end on a thread of its own and stamps the moment the
// awaited number of bytes has been read.
class CountingReader {
public:
    explicit CountingReader(int master) : master(master), thread([this] { Run(); }) {}
    ~CountingReader()
    {
        stop = true;
        thread.join();
    }

    // Counts from now; the main thread then waits for the flag.
    void Await(std::size_t count)
    {
        done.Lower();
        awaited.store(count, std::memory_order_release);
    }
    bool Wait() const { return bench::WaitFor(done); }
    Clock::time_point At() const { return at.Get(); }

private:
    void Run()
    {
        std::size_t got = 0;
        char buffer[4096];
        while (!stop) {
            pollfd entry{master, POLLIN, 0};
            if (::poll(&entry, 1, 20) <= 0) continue;
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n <= 0) continue;
            const std::size_t wanted = awaited.load(std::memory_order_acquire);
            if (wanted == 0) continue;  // start-up traffic, or bytes after the count
            got += static_cast<std::size_t>(n);
            if (got >= wanted) {
                at.Take();
                got = 0;
                awaited.store(0, std::memory_order_release);
                done.Raise();
            }
        }
    }

    int master;
    std::atomic<std::size_t> awaited{0};
    std::atomic<bool> stop{false};
    Flag done;
    Stamp at;
    std::thread thread;
};

}  // namespace

std::vector<Row> SceneRecallCost()
{
    const std::string measure = "11 scene: 128 routes, gap 0, to last byte";
    sim::PtyPair pty;
    const ShortLink link("vs", pty.SlavePath());
    SettingsFolder folder("velmora-bench-scene", link.Path());
    {
        SettingsStore store;
        store.ConnectAtStartup(folder.Folder());
        SaveSwitcherSettings(store, {link.Path(), "128", "128"});
    }

    scenes::Scene scene{"bench", 0, {}};
    std::string oneCall;
    for (int route = 0; route < 128; ++route) {
        const int channel = route % 99 + 1;  // below 100: 8 bytes a route
        scene.routes.push_back({channel, channel, 'V'});
        oneCall += scenes::RouteCommand(scene.routes.back());
    }

    CountingReader reader(pty.MasterFd());
    TForm1 form(folder.Folder());
    scenes::SceneRecall recall(form.panel());
    IdleEventsFor(std::chrono::milliseconds(200));  // the start-up's commands have gone

    std::vector<double> recalled;
    std::vector<double> inOneCall;
    for (std::size_t i = 0; i < Fewer(20); ++i) {
        reader.Await(oneCall.size());
        auto start = Clock::now();
        recall.Start(scene);
        if (!reader.Wait()) throw std::runtime_error("the recall's bytes did not arrive");
        recalled.push_back(Micros(reader.At() - start));
        IdleEventsFor(std::chrono::milliseconds(20));  // the closing status query

        reader.Await(oneCall.size());
        start = Clock::now();
        form.comm().SendData(oneCall.data(), static_cast<std::uint16_t>(oneCall.size()));
        if (!reader.Wait()) throw std::runtime_error("the bytes of one call did not arrive");
        inOneCall.push_back(Micros(reader.At() - start));
        IdleEventsFor(std::chrono::milliseconds(5));
    }
    return {{measure, "one SendData", "us", Summarise(inOneCall), "the same 1024 bytes"},
            {measure, "scene recall", "us", Summarise(recalled), "128 SendCommand from the event loop"}};
}

}  // namespace bench
