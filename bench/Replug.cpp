// 8. The panel's window over a link that names its port, as udev's by-id
// links do: the switcher's end closed (the adapter pulled), a new pair made
// and the link pointed at it after a pause drawn evenly from 0 to 1 s (so
// every phase of the panel's once-a-second retry is met); from then until
// "GETID" is readable on the new master. And the CPU the whole process spends
// in each second while the line is down and the panel retries, beside the
// same seconds with the line up and quiet.

#include "MainThreadWait.h"
#include "Measures.h"
#include "SettingsFolder.h"
#include "SwitcherEnd.h"

#include "sim/PtyPair.h"
#include "window/TForm1.h"

#include <QCoreApplication>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>

namespace bench {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

constexpr double ReplugGoalUs = 1.5e6;
constexpr double DownCpuGoalUs = 1000;

// Points the link at a device in one step, as udev replaces its links.
void PointLink(const std::string& link, const std::string& device)
{
    const std::string next = link + ".new";
    fs::remove(next);
    fs::create_symlink(device, next);
    fs::rename(next, link);
}

// Runs the event loop until the window's line is in the given state.
bool WaitLine(const TForm1& window, bool up)
{
    const auto deadline = Clock::now() + milliseconds(5000);
    while (window.IsLineUp() != up && Clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    return window.IsLineUp() == up;
}

// CPU of the whole process in each of ten seconds of the event loop.
std::vector<double> CpuPerSecond()
{
    std::vector<double> seconds;
    for (int i = 0; i < 10; ++i) {
        const Nanos before = ProcessCpu();
        IdleEventsFor(milliseconds(1000));
        seconds.push_back(Micros(ProcessCpu() - before));
    }
    return seconds;
}

std::string OfGoal(const char* what, double value, double goal)
{
    char text[96];
    std::snprintf(text, sizeof text, "%s%s%.3f of the goal", what, *what ? " " : "", value / goal);
    return text;
}

}  // namespace

std::vector<Row> Replug()
{
    const std::string toGetId = "8 replug: to GETID on the new line";
    const std::string downCpu = "8 replug: CPU a second, line down";
    // The port column holds 10 characters: a short link, like the by-id ones it stands for.
    const std::string link = "/tmp/vr" + std::to_string(::getpid() % 1000);
    auto end = std::make_unique<SwitcherEnd>();
    PointLink(link, end->SlavePath());
    SettingsFolder folder("velmora-bench-replug", link);
    TForm1 window(folder.Folder());
    if (!end->WaitFor("GETID00QUERY00") || !window.IsLineUp())
        throw std::runtime_error("the panel did not start on the line");

    std::vector<double> upCpu = CpuPerSecond();

    std::mt19937 random(8);
    std::uniform_int_distribution<int> pauseMs(0, 1000);
    std::vector<double> delays;
    std::size_t missed = 0;
    for (std::size_t i = 0; i < Fewer(10); ++i) {
        end->Unplug();
        if (!WaitLine(window, false))
            throw std::runtime_error("the panel did not see the line hang up");
        IdleEventsFor(milliseconds(pauseMs(random)));
        auto next = std::make_unique<SwitcherEnd>();
        PointLink(link, next->SlavePath());
        const auto plugged = Clock::now();
        end = std::move(next);
        if (end->WaitFor("GETID"))
            delays.push_back(Micros(end->ArrivedAt() - plugged));
        else
            ++missed;
        // The status query follows; the next round starts on a settled line.
        if (!end->WaitFor("00QUERY00") || !WaitLine(window, true))
            throw std::runtime_error("the panel did not come back on the new line");
    }

    end->Unplug();
    if (!WaitLine(window, false))
        throw std::runtime_error("the panel did not see the line hang up");
    std::vector<double> retryingCpu = CpuPerSecond();
    fs::remove(link);

    const Summary replug = Summarise(delays);
    double total = 0;
    for (double second : retryingCpu)
        total += second;
    const double mean = total / double(retryingCpu.size());
    return {{toGetId, "TForm1", "us", replug,
             OfGoal("p99", replug.p99, ReplugGoalUs) + " (1.5 s); " + std::to_string(missed) + " missed"},
            {downCpu, "line up, quiet", "us", Summarise(upCpu), "10 one-second samples"},
            {downCpu, "TForm1 retrying", "us", Summarise(retryingCpu),
             OfGoal("max", Summarise(retryingCpu).max, DownCpuGoalUs) + " (1 ms); 10 one-second samples"},
            {downCpu, "TForm1 mean", "us", Summarise({mean}),
             OfGoal("", mean, DownCpuGoalUs) + " (1 ms); all 10 s of CPU over 10"}};
}

}  // namespace bench
