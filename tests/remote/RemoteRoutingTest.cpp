// The routing fed back to remote clients through real sockets, against the
// whole window over the stand-in serial line: ROUTES after the switch button
// and after a status reply, locks that refuse routes and send nothing, ALL
// around the locked outputs, and WATCH's events as they happen, bounded for
// a client that never reads them.

#include "LineClient.h"

#include "PanelFixture.h"
#include "ui_TForm1.h"

#include "routing/RoutingModel.h"
#include "scenes/SceneRecall.h"
#include "settings/SqliteHandle.h"

#include <chrono>
#include <map>
#include <memory>

namespace {

using namespace std::chrono_literals;
using remote_test::LineClient;
using remote_test::PumpFor;
using remote_test::PumpUntil;
using remote_test::RawClient;
using Lines = RemotePanel::Lines;

class RemoteRouting : public RemotePanel {
protected:
    // The switch button, as the operator sets it up and clicks it.
    void Press(int input, int output, bool videoOnly = false)
    {
        Ui::TForm1& ui = window->ui();
        ui.bsSkinComboBox1->setCurrentIndex(input - 1);
        ui.bsSkinComboBox2->setCurrentIndex(output - 1);
        (videoOnly ? ui.bsSkinCheckRadioBox2 : ui.bsSkinCheckRadioBox1)->setChecked(true);
        ui.RzBmpButton5->click();
    }

    // ROUTES with n in place of each output that is not known.
    static Lines Unknown(int outputs, const std::map<int, std::string>& known)
    {
        Lines lines;
        for (int output = 1; output <= outputs; ++output) {
            const auto it = known.find(output);
            lines.push_back("OUT " + std::to_string(output) + " " +
                            (it == known.end() ? "V - A - unknown" : it->second));
        }
        lines.push_back("OK");
        return lines;
    }

    void NeverReads(bool stopOnceUnsent);

    // What the client has been told within the time, line by line.
    static Lines LinesWithin(LineClient& client, std::chrono::milliseconds limit)
    {
        Lines lines;
        while (const auto line = client.ReadLine(limit)) lines.push_back(*line);
        return lines;
    }
};

TEST_F(RemoteRouting, RoutesListsEachOutputAfterAButtonPressAndAfterAStatusRead)
{
    Start();
    LineClient client(server->Port());
    EXPECT_EQ(client.Request("ROUTES"), Unknown(8, {}));

    Press(3, 5);
    Press(1, 2, true);
    EXPECT_EQ(Sent(), (Lines{"00V03M05", "00V01V02"}));
    // Output 2's audio is not known: the line says the least sure of the two.
    EXPECT_EQ(client.Request("routes"), Unknown(8, {{2, "V 1 A - unknown"}, {5, "V 3 A 3 sent"}}));

    // The switcher's status reply: output 5 confirmed, output 2 read whole,
    // output 7 read with different audio.
    Receive("\r\nA02->V01:A04;A05->V03:A03;A07->V16:A09;\r\n");
    EXPECT_EQ(client.Request("ROUTES"),
              Unknown(8, {{2, "V 1 A 4 read"}, {5, "V 3 A 3 read"}, {7, "V 16 A 9 read"}}));

    // Sent after the read: sent again until the next reply.
    Press(4, 5);
    EXPECT_EQ(client.Request("ROUTES"),
              Unknown(8, {{2, "V 1 A 4 read"}, {5, "V 4 A 4 sent"}, {7, "V 16 A 9 read"}}));
    EXPECT_EQ(client.Request("ROUTES now"), Lines{"ERR usage: ROUTES"});
}

TEST_F(RemoteRouting, ALockedOutputRefusesRouteAndNothingIsSent)
{
    Start();
    LineClient client(server->Port());
    EXPECT_EQ(client.Request("LOCK 5"), Lines{"OK"});
    EXPECT_TRUE(window->panel().Routing().IsLocked(5));
    EXPECT_TRUE(window->store().ADOConnection1.HasTable("outlock"));  // on the file as from the grid

    struct Case {
        std::string line;
        std::string answer;
    };
    const std::vector<Case> cases{
        {"ROUTE 3 5", "ERR locked"},
        {"ROUTE 3 5 V", "ERR locked"},
        {"route 16 5 a", "ERR locked"},
        {"LOCK 5", "OK"},  // already locked: nothing changes
        {"LOCK 9", "ERR output must be 1 to 8"},
        {"UNLOCK 0", "ERR output must be 1 to 8"},
        {"LOCK", "ERR usage: LOCK <out>"},
        {"UNLOCK 1 2", "ERR usage: UNLOCK <out>"},
    };
    for (const Case& c : cases) EXPECT_EQ(client.Request(c.line), Lines{c.answer}) << c.line;
    PumpFor(100ms);
    EXPECT_TRUE(Sent().empty());

    // Another output still routes; the unlocked output routes again.
    EXPECT_EQ(client.Request("ROUTE 3 4"), Lines{"OK"});
    EXPECT_EQ(client.Request("unlock 5"), Lines{"OK"});
    EXPECT_FALSE(window->panel().Routing().IsLocked(5));
    EXPECT_EQ(client.Request("ROUTE 3 5"), Lines{"OK"});
    EXPECT_EQ(Sent(), (Lines{"00V03M04", "00V03M05"}));
}

// Another program holds the settings file: the lock is refused with the
// file's reason, and neither the routing nor the file holds it.
TEST_F(RemoteRouting, ALockTheFileRefusesIsAnErrorAndChangesNothing)
{
    Start();
    LineClient client(server->Port());
    db::SqliteDatabase otherProgram;
    otherProgram.Open(Folder() + "mswdb.mdb", false);
    otherProgram.Execute("PRAGMA key = '482917'");
    otherProgram.Execute("BEGIN EXCLUSIVE");
    const Lines answer = client.Request("LOCK 3");
    otherProgram.Execute("ROLLBACK");
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_TRUE(answer[0].starts_with("ERR settings: 对不起,设置文件被其它软件锁定")) << answer[0];
    EXPECT_FALSE(window->panel().Routing().IsLocked(3));
    EXPECT_FALSE(window->store().ADOConnection1.HasTable("outlock"));
    EXPECT_EQ(client.Request("ROUTE 1 3"), Lines{"OK"});
}

TEST_F(RemoteRouting, AllWithLocksRoutesEachUnlockedOutputPacedAndAnswersWhenItHasFinished)
{
    Start();
    LineClient client(server->Port());
    // Without the panel's paced routes the locked outputs cannot be left out.
    EXPECT_EQ(client.Request("LOCK 2"), Lines{"OK"});
    EXPECT_EQ(client.Request("ALL 3"), Lines{"ERR locked"});

    scenes::SceneRecall recall(window->panel());
    performer->UseScenes(recall);
    EXPECT_EQ(client.Request("LOCK 7"), Lines{"OK"});
    client.Send("ALL 3\n");
    EXPECT_EQ(client.ReadLine(200ms), std::nullopt);  // paced: not yet
    EXPECT_EQ(client.ReadLine(3s), "OK 6 of 6 routes sent, locked outputs left out: 2 7");
    EXPECT_EQ(Sent(), (Lines{"00V03M01", "00V03M03", "00V03M04", "00V03M05", "00V03M06", "00V03M08", "00QUERY00"}));

    for (int output = 1; output <= 8; ++output)
        if (output != 2 && output != 7) EXPECT_EQ(client.Request("LOCK " + std::to_string(output)), Lines{"OK"});
    EXPECT_EQ(client.Request("ALL 3"), Lines{"ERR locked: every output"});

    // No lock left: the all-outputs button's own command.
    for (int output = 1; output <= 8; ++output)
        EXPECT_EQ(client.Request("UNLOCK " + std::to_string(output)), Lines{"OK"});
    EXPECT_EQ(client.Request("ALL 3"), Lines{"OK"});
    EXPECT_EQ(Sent().back(), "00VM03TOALL");
    EXPECT_EQ(Sent().size(), 8u);
}

TEST_F(RemoteRouting, WatchTellsButtonPressesStatusReadsLocksAndTheLineAsTheyHappen)
{
    Start();
    LineClient watcher(server->Port());
    EXPECT_EQ(watcher.Request("WATCH"), Lines{"OK"});

    // A route of audio and video is one line, with both halves.
    Press(3, 5);
    EXPECT_EQ(LinesWithin(watcher, 300ms), Lines{"ROUTE 5 V 3 A 3 sent"});
    Press(1, 2, true);
    EXPECT_EQ(LinesWithin(watcher, 300ms), Lines{"ROUTE 2 V 1 A - unknown"});
    Press(1, 2, true);  // the same again: nothing changed
    EXPECT_EQ(LinesWithin(watcher, 300ms), Lines{});

    // A status reply: each output it changed, in its order; output 5 only confirmed.
    Receive("\r\nA05->V03:A03;A01->V16:A16;A08->V00:A02;\r\n");
    EXPECT_EQ(LinesWithin(watcher, 300ms), (Lines{"ROUTE 5 V 3 A 3 read", "ROUTE 1 V 16 A 16 read"}));
    // A reply cut over two receive events is told once it is whole.
    Receive("\r\nA04->V0");
    Receive("2:A02;\r\n");
    EXPECT_EQ(LinesWithin(watcher, 300ms), Lines{"ROUTE 4 V 2 A 2 read"});

    LineClient other(server->Port());
    EXPECT_EQ(other.Request("LOCK 6"), Lines{"OK"});
    EXPECT_EQ(other.Request("ROUTE 1 1 A"), Lines{"OK"});
    EXPECT_EQ(other.Request("UNLOCK 6"), Lines{"OK"});
    EXPECT_EQ(LinesWithin(watcher, 300ms), (Lines{"LOCK 6", "ROUTE 1 V 16 A 1 sent", "UNLOCK 6"}));

    // The line goes down (the adapter is out), then comes back by itself.
    fakecomm::TheLine().refuseOpen = true;
    TComm& comm = window->comm();
    comm.OnRequestHangup(&comm);
    EXPECT_EQ(watcher.ReadLine(), "LINE down");
    fakecomm::TheLine().refuseOpen = false;
    EXPECT_EQ(watcher.ReadLine(5s), "LINE up");

    // The watcher only receives.
    PumpFor(500ms);  // the reconnect's queries
    const std::size_t sent = Sent().size();
    EXPECT_EQ(watcher.Request("ROUTE 1 2"), Lines{"ERR watching: this connection only receives events"});
    EXPECT_EQ(watcher.Request("ROUTES"), Lines{"ERR watching: this connection only receives events"});
    PumpFor(100ms);
    EXPECT_EQ(Sent().size(), sent);
}

TEST_F(RemoteRouting, AWatcherIsNotIdleWhileItWaitsForEvents)
{
    remote::ServerLimits limits;
    limits.idleLimit = 300ms;
    Start(limits);
    LineClient watcher(server->Port());
    EXPECT_EQ(watcher.Request("WATCH"), Lines{"OK"});
    PumpFor(700ms);
    EXPECT_TRUE(watcher.Connected());
    Press(2, 3);
    EXPECT_EQ(watcher.ReadLine(), "ROUTE 3 V 2 A 2 sent");
}

// A watcher whose kernel buffers are full. Events that go on are cut off
// once the unread answers pass their limit, long before the unread time;
// events that stop leave it the unread time, as for any client.
void RemoteRouting::NeverReads(bool stopOnceUnsent)
{
    remote::ServerLimits limits;
    limits.unreadLimit = stopOnceUnsent ? 2s : 60s;
    Start(limits);
    RawClient client(server->Port(), 4096);
    client.Send("WATCH\n");
    ASSERT_TRUE(PumpUntil([&] { return server->ClientCount() == 1; }));
    PumpFor(50ms);
    const auto begin = std::chrono::steady_clock::now();
    // Every output changes with each reply: eight event lines a reply.
    for (int reply = 0; reply < 20000 && server->ClientCount() > 0; ++reply) {
        if (stopOnceUnsent && server->UnsentBytes() > 0) break;
        std::string text = "\r\n";
        for (int output = 1; output <= 8; ++output)
            text += "A0" + std::to_string(output) + "->V" + std::to_string(10 + reply % 2) + ":A0" +
                    std::to_string(1 + reply % 2) + ";";
        Receive(text + "\r\n");
        QCoreApplication::processEvents();
        ASSERT_LE(server->UnsentBytes(), remote::kUnreadAnswers);
    }
    ASSERT_TRUE(PumpUntil([&] { return server->ClientCount() == 0; }, 4s));
    // A coarse timer may end 5 % early.
    if (stopOnceUnsent) EXPECT_GE(std::chrono::steady_clock::now() - begin, 1900ms);
    EXPECT_TRUE(client.WaitClosed());
}

TEST_F(RemoteRouting, AWatcherThatNeverReadsIsCutOffWhenItsEventsPassTheUnreadLimit) { NeverReads(false); }

TEST_F(RemoteRouting, AWatcherThatNeverReadsIsClosedAfterTheUnreadTime) { NeverReads(true); }

}  // namespace
