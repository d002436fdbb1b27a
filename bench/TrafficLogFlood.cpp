// 9. A flood of replies through the panel's window with its traffic log: the
// switcher's end writes one status reply every 4 ms, 10 times the sample
// count (10 000 by default), with the component's quiet interval set to 1 ms
// instead of 100 so that each reply is a receive event of its own (on the
// line as configured no more than ten replies a second can arrive). Per
// reply: from its last byte written to the window's receive event; and the
// event loop's stalls, as the gaps between the ticks of a 1 ms timer on the
// main thread beyond its own millisecond, with the main thread's own CPU time
// in each gap (a stall of the shared machine costs the thread little CPU; its
// own work does); and each batch the log takes into its list and open window.
// Three sides: no traffic log, the log recording with its window closed, the
// window open.

#include "MainThreadWait.h"
#include "Measures.h"
#include "SettingsFolder.h"

#include "sim/PtyPair.h"
#include "trafficlog/TrafficLog.h"
#include "trafficlog/TrafficLogWindow.h"
#include "trafficlog/TrafficRecorder.h"
#include "window/TForm1.h"

#include <QCoreApplication>
#include <QTimer>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>

namespace bench {
namespace {

using std::chrono::milliseconds;

constexpr auto kGap = std::chrono::microseconds(4000);

enum class LogSide { None, Closed, Open };

Nanos ThreadCpu()
{
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::chrono::seconds(t.tv_sec) + Nanos(t.tv_nsec);
}

void SleepUntil(Clock::time_point when)
{
    const auto since = when.time_since_epoch();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since);
    const timespec t{seconds.count(), long((since - seconds).count())};
    while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR) {
    }
}

struct SideFigures {
    std::vector<double> latency;  // us per reply
    std::vector<double> stalls;  // each tick's gap beyond its millisecond, us
    std::vector<double> work;    // main-thread CPU between two ticks, us
    std::vector<double> batches; // each batch into the model and the open view, us
    std::size_t events = 0;
    std::size_t entries = 0;  // in the traffic log at the end
};

// Reply i as the switcher's status, "<i>->1:AV;": the window shows it, and
// the number tells which reply an event carried when two merged.
std::string Reply(std::size_t i) { return std::to_string(i) + "->1:AV;"; }

SideFigures Flood(LogSide side, const std::string& settingsFolder, std::size_t replies, sim::PtyPair& pty)
{
    TrafficLog* log = nullptr;
    TForm1 window(settingsFolder, nullptr, [&](TForm1& w) {
        if (side != LogSide::None) log = new TrafficLog(w.panel(), {});
    });
    WaitShown(window);
    if (side == LogSide::Open) WaitShown(log->ShowWindow());
    window.comm().SetReadIntervalTimeout(1);
    IdleEventsFor(milliseconds(200));  // the start-up's own replies and batches settle

    std::vector<std::atomic<Clock::rep>> writtenAt(replies);
    SideFigures figures;
    figures.latency.reserve(replies);
    std::size_t delivered = 0;
    Flag allDelivered;
    QObject::connect(&window.panel(), &Panel::dataReceived, [&](const QByteArray& bytes) {
        const auto now = Clock::now();
        ++figures.events;
        for (const QByteArray& reply : bytes.split(';')) {
            const qsizetype arrow = reply.indexOf("->");
            if (arrow <= 0) continue;
            const auto i = std::size_t(reply.left(arrow).toULongLong());
            if (i >= replies) continue;
            const Clock::time_point at{Clock::duration(writtenAt[i].load(std::memory_order_acquire))};
            figures.latency.push_back(Micros(now - at));
            if (++delivered == replies) allDelivered.Raise();
        }
    });

    // Each batch: from the model's first notice to the view having taken it.
    Clock::time_point batchStart;
    if (log) {
        QObject::connect(&log->recorder().model(), &TrafficLogModel::aboutToAppend, [&] { batchStart = Clock::now(); });
        QObject::connect(&log->recorder().model(), &TrafficLogModel::appended,
                         [&] { figures.batches.push_back(Micros(Clock::now() - batchStart)); });
    }

    // The 1 ms ticks: the largest gap less the tick's own millisecond.
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    Clock::time_point lastTick = Clock::now();
    Nanos lastCpu = ThreadCpu();
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const auto now = Clock::now();
        const Nanos cpu = ThreadCpu();
        figures.stalls.push_back(std::max(0.0, Micros(now - lastTick) - 1000.0));
        figures.work.push_back(Micros(cpu - lastCpu));
        lastTick = now;
        lastCpu = cpu;
    });
    tick.start(1);

    std::jthread switcher([&] {
        const auto start = Clock::now() + milliseconds(10);
        for (std::size_t i = 0; i < replies; ++i) {
            SleepUntil(start + i * kGap);
            const std::string reply = Reply(i);
            // Stamped before the write: the panel may have it before write returns.
            writtenAt[i].store(Clock::now().time_since_epoch().count(), std::memory_order_release);
            sim::WriteAll(pty.MasterFd(), reply.data(), reply.size());
        }
    });
    const bool complete = WaitFor(allDelivered, milliseconds(5000) + replies * milliseconds(5));
    switcher.join();
    tick.stop();
    if (!complete)
        throw std::runtime_error("traffic log bench: " + std::to_string(delivered) + " of " + std::to_string(replies) +
                                 " replies delivered");
    IdleEventsFor(milliseconds(2 * TrafficRecorder::kBatchMs));
    if (log) figures.entries = std::size_t(log->recorder().model().rowCount());
    return figures;
}

}  // namespace

std::vector<Row> TrafficLogFlood()
{
    const std::string latency = "9 traffic log: last byte to event";
    const std::string stall = "9 traffic log: loop stall";
    const std::string work = "9 traffic log: main-thread work a tick";
    const std::string batch = "9 traffic log: one batch";
    sim::PtyPair pty;
    const ShortLink link("vt", pty.SlavePath());
    SettingsFolder folder("velmora-bench-traffic", link.Path());
    const std::size_t replies = 10 * samplesPerMeasure;

    // A short flood first, not counted: the process's first status texts,
    // fonts and code conversions are loaded here, not in the first side.
    Flood(LogSide::Open, folder.Folder(), std::max<std::size_t>(replies / 20, 1), pty);

    std::vector<Row> latencyRows;
    std::vector<Row> stallRows;
    std::vector<Row> workRows;
    std::vector<Row> batchRows;
    for (const auto& [side, name] : {std::pair{LogSide::Closed, "log closed"}, std::pair{LogSide::Open, "log open"},
                                     std::pair{LogSide::None, "no traffic log"}}) {
        std::fprintf(stderr, "measuring the traffic log: %s ...\r", name);
        SideFigures figures = Flood(side, folder.Folder(), replies, pty);
        char note[160];
        std::snprintf(note, sizeof note, "%zu replies in %zu receive events%s", replies, figures.events,
                      side == LogSide::None ? "" : (", " + std::to_string(figures.entries) + " entries kept").c_str());
        latencyRows.push_back({latency, name, "us", Summarise(std::move(figures.latency)), note});
        stallRows.push_back({stall, name, "us", Summarise(std::move(figures.stalls)), "1 ms timer, gap beyond 1 ms"});
        workRows.push_back({work, name, "us", Summarise(std::move(figures.work)), "its CPU time between two ticks"});
        if (side != LogSide::None)
            batchRows.push_back({batch, name, "us", Summarise(std::move(figures.batches)),
                                 "a batch into the list (and the open window)"});
    }
    latencyRows.insert(latencyRows.end(), stallRows.begin(), stallRows.end());
    latencyRows.insert(latencyRows.end(), workRows.begin(), workRows.end());
    latencyRows.insert(latencyRows.end(), batchRows.begin(), batchRows.end());
    return latencyRows;
}

}  // namespace bench
