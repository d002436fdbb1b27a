// 10. Remote control, through the panel's own server on loopback and its
// serial component on a pseudo-terminal pair: a ROUTE request until its 8
// bytes are readable on the line, beside the same bytes sent by the switch
// button; a press of the switch button until its WATCH event is readable at
// a watching client, beside that ROUTE path; and requests a second (ROUTE,
// each answered before the next) through one client and through eight at once.

#include "MainThreadWait.h"
#include "Measures.h"
#include "SettingsFolder.h"
#include "LoopbackClient.h"
#include "SwitcherEnd.h"

#include "remote/ControlServer.h"
#include "remote/Performer.h"
#include "ui_TForm1.h"
#include "window/TForm1.h"

#include <QCoreApplication>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace bench {
namespace {

using std::chrono::milliseconds;

// Requests a second through clients at once, each sending its share of
// total ROUTE requests one after the other.
double RequestsPerSecond(const remote::ControlServer& server, int clients, int total)
{
    const quint16 port = server.Port();
    Flag done;
    std::atomic<int> running{clients};
    std::atomic<bool> failed{false};
    std::vector<std::thread> threads;
    const auto start = Clock::now();
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            try {
                Client client(port);
                for (int i = 0; i < total / clients; ++i) {
                    client.Send("ROUTE " + std::to_string(1 + (i + c) % 8) + " 2\n");
                    if (client.Answer() != "OK")
                        failed = true;
                }
            } catch (const std::exception&) {
                failed = true;
            }
            if (--running == 0)
                done.Raise();
        });
    }
    const bool finished = WaitFor(done, milliseconds(60000));
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    for (std::thread& thread : threads)
        thread.join();
    // The next run starts with every place free again.
    const auto deadline = Clock::now() + milliseconds(5000);
    while (server.ClientCount() > 0 && Clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!finished || failed)
        throw std::runtime_error("remote requests failed");
    return total / seconds;
}

}  // namespace

std::vector<Row> RemoteRequests()
{
    const std::string latency = "10 remote: ROUTE to bytes on the line";
    const std::string rate = "10 remote: requests a second";
    const std::string feedback = "10 remote: press to WATCH event";
    SwitcherEnd end;
    const ShortLink link("vq", end.SlavePath());
    SettingsFolder folder("velmora-bench-remote", link.Path());
    remote::ControlServer* server = nullptr;
    TForm1 window(folder.Folder(), nullptr, [&](TForm1& form) {
        server = new remote::ControlServer(*new remote::Performer(form.panel()), &form);
    });
    QString reason;
    if (!end.WaitFor("GETID00QUERY00") || !server->Listen(QHostAddress(QHostAddress::LocalHost), 0, {}, &reason))
        throw std::runtime_error("the panel did not start on the line");

    // Input 1 to output 1, audio and video: what both send.
    const std::string bytes = "00V01M01";
    std::vector<double> button;
    std::vector<double> request;
    {
        Client client(server->Port());
        for (std::size_t i = 0; i < samplesPerMeasure; ++i) {
            end.Forget();
            auto start = Clock::now();
            window.ui().RzBmpButton5->click();
            if (!end.WaitFor(bytes))
                throw std::runtime_error("the switch button's command did not arrive");
            button.push_back(Micros(end.ArrivedAt() - start));

            end.Forget();
            start = Clock::now();
            client.Send("ROUTE 1 1\n");
            if (!end.WaitFor(bytes))
                throw std::runtime_error("the ROUTE request's command did not arrive");
            request.push_back(Micros(end.ArrivedAt() - start));
            if (client.AnswerWhileServing() != "OK")
                throw std::runtime_error("the ROUTE request was refused");
            IdleEventsFor(milliseconds(1));  // the port's report that it has written
        }
    }

    // Each press moves output 1 to the other of inputs 1 and 2: a change to tell.
    std::vector<double> watched;
    {
        Client watcher(server->Port());
        watcher.Send("WATCH\n");
        if (watcher.AnswerWhileServing() != "OK")
            throw std::runtime_error("WATCH was refused");
        for (std::size_t i = 0; i < samplesPerMeasure; ++i) {
            const int input = 2 - static_cast<int>(i % 2);
            window.ui().bsSkinComboBox1->setCurrentIndex(input - 1);
            end.Forget();
            const auto start = Clock::now();
            window.ui().RzBmpButton5->click();
            const std::string event = watcher.AnswerWhileServing();
            watched.push_back(Micros(Clock::now() - start));
            const std::string in = std::to_string(input);
            if (event != "ROUTE 1 V " + in + " A " + in + " sent")
                throw std::runtime_error("unexpected event: " + event);
            if (!end.WaitFor("00V0" + in + "M01"))
                throw std::runtime_error("the switch button's command did not arrive");
            IdleEventsFor(milliseconds(1));
        }
        window.ui().bsSkinComboBox1->setCurrentIndex(0);
    }

    // A few runs of 2000 requests each.
    std::vector<double> one;
    std::vector<double> eight;
    for (std::size_t run = 0; run < std::max<std::size_t>(samplesPerMeasure / 100, 3); ++run) {
        one.push_back(RequestsPerSecond(*server, 1, 2000));
        eight.push_back(RequestsPerSecond(*server, 8, 2000));
        end.Forget();
    }
    const std::string runs = std::to_string(one.size()) + " runs of 2000";
    return {{latency, "switch button", "us", Summarise(button), "click() to readable at the master"},
            {latency, "ROUTE request", "us", Summarise(request), "send() on a loopback socket to readable"},
            {feedback, "ROUTE request", "us", Summarise(request), "the ROUTE path above, for the ratio"},
            {feedback, "WATCH event", "us", Summarise(watched), "click() to the event line read at a watcher"},
            {rate, "1 client", "req/s", Summarise(one, true), runs + ", each answered before the next"},
            {rate, "8 clients", "req/s", Summarise(eight, true), runs + " shared by 8 clients at once"}};
}

}  // namespace bench
