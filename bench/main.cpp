// velmora-bench: TComm beside the limit of plain calls and beside Qt's
// QSerialPort, on pseudo-terminal pairs. Prints one table and the goals.

#include "Measures.h"

#include <QApplication>

#include <cstdio>
#include <functional>
#include <string>

namespace {

using bench::Row;

// measured: the TComm row the goal is about, or none when it was not taken.
void Goal(const Row* measured, const char* text, bool holds)
{
    // Prints "-" when the TComm row is absent, otherwise "yes" or "NO", in a 4-wide column.
    std::printf("  %-4s %s\n", !measured ? "-" : holds ? "yes" : "NO", text);
}

void PrintGoals(const std::vector<Row>& rows)
{
    // Finds rows by measure and side name. The results are checked against null before use.
    const auto tcomm = [&](const std::string& measure) { return bench::FindRow(rows, measure, "TComm"); };
    const auto peer = [&](const std::string& measure) { return bench::FindRow(rows, measure, "QSerialPort"); };
    const auto limit = [&](const std::string& measure) { return bench::FindRow(rows, measure, "write/poll+read"); };
    // A goal fails when its row is missing, even if the test would pass.
    const auto holds = [](const Row* row, const std::function<bool(const bench::Summary&)>& test) {
        return row && test(*row->summary);
    };

    std::printf("\ngoals (TComm):\n");
    const Row* send = tcomm("1 send: SendData to readable");
    const Row* sendPeer = peer("1 send: SendData to readable");
    Goal(send, "1 send: p50 < 50 us, p99 < 1 ms, p50 ahead of QSerialPort",
         holds(send, [&](const auto& s) {
             // The QSerialPort comparison applies only when that row was taken.
             return s.p50 < 50 && s.p99 < 1000 && (!sendPeer || s.p50 < sendPeer->summary->p50);
         }));
    const Row* receive = tcomm("2 receive: last byte to event");
    Goal(receive, "2 receive: p50 < 0.5 ms, p99 < 5 ms",
         holds(receive, [](const auto& s) { return s.p50 < 500 && s.p99 < 5000; }));
    const std::string whole = "3 throughput: 64 MiB overall";
    const Row* rate = tcomm(whole);
    // Needs the "every byte in order" note, a row for the limit and a p50 of at least 0.8 of the
    // limit's. With a limit of 500 MiB/s that is 400. It must also beat QSerialPort when
    // QSerialPort was measured.
    Goal(rate, "3 throughput: >= 0.8 of the limit, ahead of QSerialPort, nothing lost or reordered",
         rate && rate->note == "every byte in order" && limit(whole) &&
             rate->summary->p50 >= 0.8 * limit(whole)->summary->p50 &&
             (!peer(whole) || rate->summary->p50 > peer(whole)->summary->p50));
    const Row* idle = tcomm("4 idle: CPU over 10 s open");
    Goal(idle, "4 idle: < 1 ms CPU in 10 s", holds(idle, [](const auto& s) { return s.max < 1000; }));
    // The process's baseline CPU is taken off the max before it is compared with 1 ms.
    Goal(idle, "4 idle: < 1 ms CPU in 10 s beyond the same process with nothing open",
         idle && idle->summary->max - idle->baseline < 1000);
    // Stops and hang-ups are judged at p99 and, more strictly, at the worst
    // sample, which on a shared machine also catches its scheduling stalls.
    const char* stopMeasures[] = {"5 stop: idle", "5 stop: in a reply's quiet interval",
                                  "5 stop: write held by XOFF", "5 stop: after hang-up"};
    // The first pass judges at p99, the second at the worst sample.
    for (const bool worst : {false, true}) {
        // under makes a test against a limit in microseconds, reading max or p99 depending on the
        // pass.
        const auto under = [worst](double limitUs) {
            return [worst, limitUs](const bench::Summary& s) { return (worst ? s.max : s.p99) < limitUs; };
        };
        bool stops = true;
        // All four stop measures must hold. The goal is shown against the idle stop row, so "-"
        // appears only when that row is absent.
        for (const char* m : stopMeasures)
            stops = stops && holds(tcomm(m), under(50000));
        Goal(tcomm(stopMeasures[0]), worst ? "5 stop: every ClosePort < 50 ms (max)" : "5 stop: every ClosePort < 50 ms (p99)",
             stops);
        Goal(tcomm("6 hang-up: to the report"), worst ? "6 hang-up: reported < 10 ms, < 5 ms CPU in the next second (max)"
                   : "6 hang-up: reported < 10 ms, < 5 ms CPU in the next second (p99)",
             holds(tcomm("6 hang-up: to the report"), under(10000)) &&
                 holds(tcomm("6 hang-up: CPU in the next second"), under(5000)));
    }

    std::printf("\ngoals (the panel):\n");
    // The panel measures are found by their own side names, not the serial sides.
    const Row* replug = bench::FindRow(rows, "8 replug: to GETID on the new line", "TForm1");
    Goal(replug, "8 replug: GETID on the new line < 1.5 s after the replug (p99)",
         holds(replug, [](const auto& s) { return s.p99 < 1.5e6; }));
    const std::string down = "8 replug: CPU a second, line down";
    const Row* waiting = bench::FindRow(rows, down, "TForm1 mean");
    Goal(waiting, "8 replug: < 1 ms CPU a second while the line is down (over 10 s)",
         holds(waiting, [](const auto& s) { return s.max < 1000; }));
    const Row* worst = bench::FindRow(rows, down, "TForm1 retrying");
    Goal(worst, "8 replug: < 1 ms CPU in every one of those seconds",
         holds(worst, [](const auto& s) { return s.max < 1000; }));

    const std::string traffic = "9 traffic log: last byte to event";
    const Row* logOpen = bench::FindRow(rows, traffic, "log open");
    const Row* logClosed = bench::FindRow(rows, traffic, "log closed");
    // Within 10 % means that a closed p50 of 200 us allows up to 220 us open, and the same holds
    // for p99.
    Goal(logOpen, "9 traffic log: replies with the log open within 10 % of the log closed (p50 and p99)",
         logOpen && logClosed && logOpen->summary->p50 <= 1.1 * logClosed->summary->p50 &&
             logOpen->summary->p99 <= 1.1 * logClosed->summary->p99);
    const Row* stall = bench::FindRow(rows, "9 traffic log: loop stall", "log open");
    Goal(stall, "9 traffic log: the event loop never stalls 50 ms with the log open",
         holds(stall, [](const auto& s) { return s.max < 50000; }));
}

}  // namespace

int main(int argc, char** argv)
{
    // Nothing is shown; the start-up figures are taken offscreen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int only = 0;  // one measure by its number, or all
    // Options come in pairs. A lone or unknown option prints the usage and exits with 2.
    for (int i = 1; i < argc; i += 2) {
        const std::string option = argv[i];
        if (i + 1 < argc && option == "--samples") {
            // std::stoul throws on a non-numeric count.
            bench::samplesPerMeasure = std::stoul(argv[i + 1]);
        } else if (i + 1 < argc && option == "--only") {
            only = std::stoi(argv[i + 1]);
        } else {
            std::fprintf(stderr, "usage: velmora-bench [--samples N (default 1000)] [--only 1..12]\n");
            return 2;
        }
    }
    using Measure = std::vector<Row> (*)(const bench::Side&);
    // Idle cost first, before any other figure has left work behind; the
    // table lists the measures by number.
    const std::pair<int, Measure> measures[] = {{4, bench::IdleCost},   {1, bench::SendLatency},
                                                {2, bench::ReceiveDelivery}, {3, bench::Throughput},
                                                {5, bench::StopTimes},  {6, bench::Hangup}};

    std::vector<Row> rows;
    // Measures run in array order, so idle cost comes first. With --only, the other numbers are
    // skipped.
    for (const auto& [number, measure] : measures) {
        if (only != 0 && only != number)
            continue;
        // Each serial measure runs once for every side and adds all its rows.
        for (const bench::Side& side : bench::Sides()) {
            std::fprintf(stderr, "measuring %s ...\r", side.name.c_str());
            for (Row& row : measure(side))
                rows.push_back(std::move(row));
        }
    }
    // This row has no summary and carries only the note.
    rows.push_back({"libserialport", "libserialport", "", std::nullopt,
                    "not measurable on a pty: it finds ports under /sys, which has no pty"});

    // The panel's own measures, each on its own set-up.
    const struct {
        int number;
        const char* what;
        std::vector<Row> (*measure)();
    } panelMeasures[] = {{7, "the panel", bench::PanelCosts},       {8, "the replug", bench::Replug},
                         {9, "the traffic log", bench::TrafficLogFlood}, {10, "remote control", bench::RemoteRequests},
                         {11, "a scene recall", bench::SceneRecallCost},
                         {12, "a stalled log reader", bench::StalledLogReader}};
    // The panel measures take no side and build their own set-ups.
    for (const auto& panel : panelMeasures) {
        if (only != 0 && only != panel.number)
            continue;
        std::fprintf(stderr, "measuring %s ...          \r", panel.what);
        for (Row& row : panel.measure())
            rows.push_back(std::move(row));
    }
    bench::PrintTable(rows, "QSerialPort");
    std::printf("\nus = microseconds. MiB/s rows list the slow end in p99 and max.\n");
    // The goals are printed after the table and read the same rows.
    PrintGoals(rows);
    return 0;
}
