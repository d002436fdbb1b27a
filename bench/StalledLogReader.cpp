// 12. The --log file on a FIFO whose reader stops reading, beside --log
// not given: ROUTE requests through the panel's server from a thread of
// their own (each answered before the next), and the main thread's event
// loop meanwhile (gaps of a 1 ms timer beyond its millisecond). Once the
// pipe has filled, every request's entry is one the file cannot take.

#include "LoopbackClient.h"
#include "MainThreadWait.h"
#include "Measures.h"
#include "SettingsFolder.h"
#include "SwitcherEnd.h"

#include "window/TForm1.h"
#include "remote/ControlServer.h"
#include "remote/Performer.h"
#include "trafficlog/TrafficLog.h"
#include "trafficlog/TrafficRecorder.h"

#include <QTemporaryDir>
#include <QTimer>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <thread>

namespace bench {
namespace {

using std::chrono::milliseconds;

struct Figures {
    std::vector<double> requests;  // us, send() until the answer line
    std::vector<double> stalls;    // us beyond each tick's millisecond
    quint64 lost = 0;
};

Figures Run(const std::string& settingsFolder, SwitcherEnd& end, const QString& logFile, std::size_t requests)
{
    remote::ControlServer* server = nullptr;
    TrafficLog* log = nullptr;
    TForm1 window(settingsFolder, nullptr, [&](TForm1& form) {
        log = new TrafficLog(form.panel(), logFile);
        server = new remote::ControlServer(*new remote::Performer(form.panel()), &form);
    });
    QString reason;
    if (!end.WaitFor("GETID00QUERY00") || !server->Listen(QHostAddress(QHostAddress::LocalHost), 0, {}, &reason))
        throw std::runtime_error("the panel did not start on the line");

    Figures figures;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    Clock::time_point lastTick = Clock::now();
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const auto now = Clock::now();
        figures.stalls.push_back(std::max(0.0, Micros(now - lastTick) - 1000.0));
        lastTick = now;
    });
    tick.start(1);

    Flag done;
    bool failed = false;
    std::thread client([&] {
        try {
            Client connection(server->Port());
            for (std::size_t i = 0; i < requests; ++i) {
                const auto start = Clock::now();
                connection.Send("ROUTE " + std::to_string(1 + i % 8) + " 2\n");
                if (connection.Answer() != "OK") failed = true;
                figures.requests.push_back(Micros(Clock::now() - start));
            }
        } catch (const std::exception&) {
            failed = true;
        }
        done.Raise();
    });
    const bool finished = WaitFor(done, milliseconds(120000));
    client.join();
    tick.stop();
    if (!finished || failed) throw std::runtime_error("stalled log bench: requests failed");
    if (LogFileWriter* file = log->recorder().logFile()) figures.lost = file->status().lost;
    return figures;
}

}  // namespace

std::vector<Row> StalledLogReader()
{
    const std::string request = "12 stalled --log: ROUTE request";
    const std::string stall = "12 stalled --log: loop stall";
    SwitcherEnd end;
    const ShortLink link("vl", end.SlavePath());
    SettingsFolder folder("velmora-bench-stalled-log", link.Path());
    // Enough requests to fill the pipe (64 KiB of lines) and the writer's queue.
    const std::size_t requests = std::max<std::size_t>(20 * samplesPerMeasure, 2000);

    QTemporaryDir fifoFolder;
    const QString fifo = fifoFolder.filePath("traffic.fifo");
    ::mkfifo(QFile::encodeName(fifo).constData(), 0600);
    // The reader opens and never reads.
    const sim::UniqueFd reader(::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));

    std::vector<Row> rows;
    std::vector<Row> stallRows;
    for (const auto& [path, name] : {std::pair{QString(), "no --log"}, std::pair{fifo, "FIFO, reader stopped"}}) {
        std::fprintf(stderr, "measuring a stalled log reader: %s ...\r", name);
        Figures figures = Run(folder.Folder(), end, path, requests);
        end.Forget();
        const std::string note =
            path.isEmpty() ? "no log file" : std::to_string(figures.lost) + " entries lost, counted and said";
        rows.push_back({request, name, "us", Summarise(std::move(figures.requests)), note});
        stallRows.push_back({stall, name, "us", Summarise(std::move(figures.stalls)), "1 ms timer, gap beyond 1 ms"});
    }
    rows.insert(rows.end(), stallRows.begin(), stallRows.end());
    return rows;
}

}  // namespace bench
