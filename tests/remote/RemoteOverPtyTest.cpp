// Remote control over the real serial component: the panel's port is the
// slave of a pseudo-terminal pair, and the test plays the switcher on the
// master. What a remote request puts on the line is read there, byte for byte.

#include "LineClient.h"

#include "remote/ControlServer.h"
#include "remote/Performer.h"
#include "sim/PtyPair.h"
#include "tests/app/LineSettingsFile.h"
#include "ui_TForm1.h"
#include "window/TForm1.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

#include <filesystem>

namespace {

using namespace std::chrono_literals;
using remote_test::LineClient;
using Lines = std::vector<std::string>;

// Each test gets a fresh pseudo-terminal pair, a temporary settings folder and a window whose port
// is the pty's slave, with the remote server listening on loopback; SetUp drains the start-up
// bytes so a test's first Line read sees only what its own actions write.
class RemoteOverPty : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The port column holds 10 characters: a short link to the slave.
        link = "/tmp/vr" + std::to_string(::getpid() % 1000);
        // create_symlink throws if the path exists, so a link left by an earlier run with the same
        // remainder is removed first.
        std::filesystem::remove(link);
        std::filesystem::create_symlink(pty.SlavePath(), link);
        // Written here, not by velmora-initdb: see LineSettingsFile.h.
        WriteLineSettingsFile(folder.path().toStdString() + "/", link, 16, 8);
        // The performer and server are made inside the window's construction callback and kept as
        // raw pointers; the server is given the form as its second argument.
        window = std::make_unique<TForm1>(folder.path().toStdString() + "/", nullptr, [&](TForm1& form) {
            performer = new remote::Performer(form.panel());
            server = new remote::ControlServer(*performer, &form);
        });
        // Port 0 lets the system pick a free port, which Port() reads back for each client.
        ASSERT_TRUE(server->Listen(QHostAddress(QHostAddress::LocalHost), 0, {}, nullptr));
        // The start-up writes GETID00 and QUERY00 back to back, 5 + 9 = 14 bytes.
        ASSERT_EQ(Line(14), "GETID00QUERY00");  // the start-up's
    }

    void TearDown() override
    {
        // The window goes before the link, so the port it opened through that link is closed
        // first.
        window.reset();
        std::filesystem::remove(link);
    }

    // What the panel wrote: count bytes, or what came before the time was up.
    // The event loop runs meanwhile: the server and the component live on it.
    std::string Line(std::size_t count, std::chrono::milliseconds limit = 3s)
    {
        // One read takes up to 256 bytes, so the result can hold more than count when more is
        // waiting; tests ask for exact sizes to see nothing extra.
        std::string bytes;
        const auto end = std::chrono::steady_clock::now() + limit;
        while (bytes.size() < count && std::chrono::steady_clock::now() < end) {
            // Without this the server and component never run, and nothing would reach the master.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            pollfd master{pty.MasterFd(), POLLIN, 0};
            if (::poll(&master, 1, 5) != 1) continue;
            char chunk[256];
            const ssize_t got = ::read(pty.MasterFd(), chunk, sizeof chunk);
            if (got > 0) bytes.append(chunk, static_cast<std::size_t>(got));
        }
        return bytes;
    }

    void Reply(const std::string& bytes) { sim::WriteAll(pty.MasterFd(), bytes.data(), bytes.size()); }

    sim::PtyPair pty;
    QTemporaryDir folder;
    std::string link;
    std::unique_ptr<TForm1> window;
    remote::Performer* performer = nullptr;
    remote::ControlServer* server = nullptr;
};

// Combo index 2 is input 3 and index 4 is output 5; with video only checked the button writes
// 00V03V05, which ROUTE 3 5 V must repeat byte for byte.
TEST_F(RemoteOverPty, EachRequestPutsTheSwitchButtonsBytesOnTheLine)
{
    Ui::TForm1& ui = window->ui();
    ui.bsSkinComboBox1->setCurrentIndex(2);
    ui.bsSkinComboBox2->setCurrentIndex(4);
    ui.bsSkinCheckRadioBox2->setChecked(true);
    ui.RzBmpButton5->click();
    const std::string button = Line(8);
    EXPECT_EQ(button, "00V03V05");

    LineClient client(server->Port());
    client.Send("ROUTE 3 5 V\n");
    EXPECT_EQ(Line(8), button);
    EXPECT_EQ(client.ReadLine(), "OK");
    client.Send("all 12\n");
    EXPECT_EQ(Line(11), "00VM12TOALL");
    EXPECT_EQ(client.ReadLine(), "OK");
    EXPECT_EQ(ui.Label6->text(), "协议:00VM12TOALL");
    // Two requests in one send come out as 8 + 8 = 16 bytes, read in one call.
    client.Send("ROUTE 16 8 a\nROUTE 1 2\n");
    EXPECT_EQ(Line(16), "00V16A0800V01M02");
    EXPECT_EQ(Line(1, 300ms), "");  // and nothing after them
}

TEST_F(RemoteOverPty, QueryIsAnsweredFromTheSwitchersReplyOrTimesOut)
{
    LineClient client(server->Port());
    client.Send("QUERY\n");
    EXPECT_EQ(Line(9), "00QUERY00");
    // One reply with two status entries is answered as OK 2 followed by each entry.
    Reply("A01->V03:A03;A02->V05:A05;\r\n");
    EXPECT_EQ(client.ReadLine(), "OK 2");
    EXPECT_EQ(client.ReadLine(), "A01->V03:A03;");
    EXPECT_EQ(client.ReadLine(), "A02->V05:A05;");
    EXPECT_EQ(window->ui().Memo1->toPlainText(), "A01->V03:A03;\nA02->V05:A05;");

    client.Send("QUERY\n");
    EXPECT_EQ(Line(9), "00QUERY00");
    // The second query gets no reply, so the client is told ERR timeout.
    EXPECT_EQ(client.ReadLine(3s), "ERR timeout");
}

TEST_F(RemoteOverPty, MalformedRequestsPutNothingOnTheLine)
{
    LineClient client(server->Port());
    // The length 6 keeps the NUL byte inside the string; "ALL \xC3" ends on a lead byte with no
    // continuation.
    const Lines malformed{"",          "SWITCH 1 2", "ROUTE 0 1", "ROUTE 1 129", "ROUTE 17 1",
                          "ROUTE x 1", "ROUTE 1 2 V 3", std::string("ALL 1\0", 6), "ALL \xC3"};
    for (const std::string& line : malformed) {
        const Lines answer = client.Request(line);
        ASSERT_EQ(answer.size(), 1u);
        EXPECT_TRUE(answer[0].starts_with("ERR ")) << line;
    }
    // The "ROUTE 1 " prefix makes the line longer than kMaxLineBytes.
    client.Send("ROUTE 1 " + std::string(remote::kMaxLineBytes, '1') + "\n");
    EXPECT_EQ(client.ReadLine(), "ERR line too long");
    EXPECT_EQ(Line(1, 500ms), "");
}

TEST_F(RemoteOverPty, ALockedOutputPutsNothingOnTheLineAndWatchFollowsTheButtonAndTheSwitchersReply)
{
    LineClient watcher(server->Port());
    EXPECT_EQ(watcher.Request("WATCH"), Lines{"OK"});
    LineClient client(server->Port());
    EXPECT_EQ(client.Request("LOCK 5"), Lines{"OK"});
    EXPECT_EQ(watcher.ReadLine(), "LOCK 5");
    EXPECT_EQ(client.Request("ROUTE 3 5"), Lines{"ERR locked"});
    EXPECT_EQ(Line(1, 300ms), "");

    Ui::TForm1& ui = window->ui();
    ui.bsSkinComboBox1->setCurrentIndex(2);
    ui.bsSkinComboBox2->setCurrentIndex(3);
    ui.RzBmpButton5->click();
    EXPECT_EQ(Line(8), "00V03M04");
    // Watch lines name the output first: output 4, video 3, audio 3.
    EXPECT_EQ(watcher.ReadLine(), "ROUTE 4 V 3 A 3 sent");
    Reply("A04->V03:A03;A05->V07:A07;\r\n");
    EXPECT_EQ(watcher.ReadLine(), "ROUTE 4 V 3 A 3 read");
    EXPECT_EQ(watcher.ReadLine(), "ROUTE 5 V 7 A 7 read");
    // Only outputs 4 and 5 appear in the reply; every other output stays unknown.
    EXPECT_EQ(client.Request("ROUTES"), (Lines{"OUT 1 V - A - unknown", "OUT 2 V - A - unknown", "OUT 3 V - A - unknown",
                                               "OUT 4 V 3 A 3 read", "OUT 5 V 7 A 7 read", "OUT 6 V - A - unknown",
                                               "OUT 7 V - A - unknown", "OUT 8 V - A - unknown", "OK"}));
}

}  // namespace
