// Recall on a pseudo-terminal pair through the real serial component: the
// switcher's end sees each route's command, in order, at least the scene's
// gap apart, then the status query; cancelling and losing the line stop it.

#include "PtyPair.h"
#include "SettingsFiles.h"

#include "remote/Performer.h"
#include "scenes/RecallProgress.h"
#include "scenes/SceneRecall.h"
#include "scenes/SceneStore.h"
#include "tests/settings/ScriptedSeam.h"
#include "ui_RecallProgress.h"
#include "ui_TForm1.h"
#include "window/TForm1.h"

#include <QDialog>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using scenes::kAllOutputs;
using scenes::Scene;
using scenes::SceneRecall;

struct Arrival {
    char byte;
    Clock::time_point at;
};

class RecallOnPty : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings_test::MakeSettingsFile(folder.Path(), "INSERT INTO swset (com, incount, outcount) VALUES ('" +
                                                           pty.SlavePath() + "', 16, 8);");
        window = std::make_unique<TForm1>(folder.Path());
        ASSERT_TRUE(seam.boxes.empty()) << seam.boxes.front().text.toStdString();
        ASSERT_EQ(pty.Read(14, milliseconds(2000)), "GETID00QUERY00");
        recall = std::make_unique<SceneRecall>(window->panel());
        QObject::connect(&window->panel(), &Panel::commandSent, window.get(),
                         [this](const QByteArray& bytes, bool) { handedOver.push_back({bytes.toStdString(), Clock::now()}); });
    }

    // Every byte the switcher's end receives until count bytes or the limit.
    void ReadInBackground(std::size_t count, milliseconds limit)
    {
        reader = std::thread([this, count, limit] {
            const auto deadline = Clock::now() + limit;
            while (arrivals.size() < count && Clock::now() < deadline) {
                const std::string byte = pty.Read(1, std::chrono::duration_cast<milliseconds>(deadline - Clock::now()));
                if (byte.empty()) break;
                arrivals.push_back({byte[0], Clock::now()});
            }
        });
    }
    std::string Received()
    {
        if (reader.joinable()) reader.join();
        std::string bytes;
        for (const Arrival& arrival : arrivals) bytes += arrival.byte;
        return bytes;
    }
    // Where each command of commands begins in the arrivals.
    std::vector<Clock::time_point> Starts(const std::vector<std::string>& commands) const
    {
        std::vector<Clock::time_point> starts;
        std::size_t at = 0;
        for (const std::string& command : commands) {
            starts.push_back(arrivals.at(at).at);
            at += command.size();
        }
        return starts;
    }

    bool WaitFinished(QSignalSpy& finished, int limitMs = 5000) { return finished.count() > 0 || finished.wait(limitMs); }

    struct HandedOver {
        std::string bytes;
        Clock::time_point at;
    };

    ScriptedSeam seam;
    modal::ScopedSeam seamInPlace{seam};
    settings_test::TempFolder folder;
    PtyPair pty;
    std::unique_ptr<TForm1> window;
    std::unique_ptr<SceneRecall> recall;
    std::vector<HandedOver> handedOver;
    std::vector<Arrival> arrivals;
    std::thread reader;
};

TEST_F(RecallOnPty, SendsTheRoutesThatFitInOrderThenQueries)
{
    const Scene scene{"讲座", 20, {{3, 5, 'V'}, {17, 1, 'M'}, {1, 2, 'M'}, {2, 9, 'A'}, {12, kAllOutputs, 'A'}, {10, 8, 'A'}}};
    const std::vector<std::string> expected = {"00V03V05", "00V01M02", "00VM12TOALL", "00V10A08", "00QUERY00"};
    std::string all;
    for (const std::string& command : expected) all += command;
    ReadInBackground(all.size(), milliseconds(5000));

    QSignalSpy started(recall.get(), &SceneRecall::started);
    QSignalSpy progress(recall.get(), &SceneRecall::progress);
    QSignalSpy finished(recall.get(), &SceneRecall::finished);
    ASSERT_TRUE(recall->Start(scene));
    EXPECT_EQ(progress.count(), 0);  // nothing goes out before the event loop runs
    EXPECT_FALSE(recall->Start(scene));  // one recall at a time
    ASSERT_TRUE(WaitFinished(finished));

    EXPECT_EQ(Received(), all);
    EXPECT_EQ(started.at(0), (QList<QVariant>{QStringLiteral("讲座"), 4, 2}));
    ASSERT_EQ(progress.count(), 4);
    EXPECT_EQ(progress.last(), (QList<QVariant>{4, 4}));
    EXPECT_EQ(finished.at(0).mid(0, 3), (QList<QVariant>{4, 4, true}));
    EXPECT_EQ(finished.at(0).at(3).value<SceneRecall::End>(), SceneRecall::End::Completed);
    // Each route shows in the protocol label as from the buttons; the query does not.
    EXPECT_EQ(window->ui().Label6->text(), QStringLiteral("协议:00V10A08"));
    EXPECT_EQ(window->ui().Memo1->toPlainText(), QStringLiteral("MAX"));  // no switcher answered
    EXPECT_FALSE(recall->Running());
}

TEST_F(RecallOnPty, CommandsAreAtLeastTheGapApart)
{
    for (const int gapMs : {0, 60, 150}) {
        SCOPED_TRACE(gapMs);
        arrivals.clear();
        handedOver.clear();
        const Scene scene{"gap", gapMs, {{1, 1, 'M'}, {2, 2, 'V'}, {3, 3, 'A'}}};
        const std::vector<std::string> expected = {"00V01M01", "00V02V02", "00V03A03", "00QUERY00"};
        ReadInBackground(33, milliseconds(5000));
        QSignalSpy finished(recall.get(), &SceneRecall::finished);
        ASSERT_TRUE(recall->Start(scene));
        ASSERT_TRUE(WaitFinished(finished));
        ASSERT_EQ(Received(), "00V01M0100V02V0200V03A0300QUERY00");
        ASSERT_EQ(handedOver.size(), 4u);
        const std::vector<Clock::time_point> starts = Starts(expected);
        // At 9600 baud a route's 8 bytes take 8.3 ms: the gap is the quiet
        // time after them. Gap 0 sends back to back.
        const milliseconds apart(gapMs == 0 ? 0 : gapMs + 9);
        for (std::size_t i = 1; i < 4; ++i) {
            // Handed to the port no sooner than that after the one before.
            EXPECT_GE(handedOver[i].at - handedOver[i - 1].at, apart) << i;
            // At the switcher's end they arrive apart, not bunched: each
            // arrival is stamped by this test's reader thread, which a busy
            // machine wakes tens of ms late, so only half the gap is certain.
            EXPECT_GE(starts[i] - starts[i - 1], milliseconds(gapMs / 2)) << i;
        }
    }
}

TEST_F(RecallOnPty, CancelStopsAndAsksForTheRoutingLeft)
{
    const Scene scene{"长场景", 300, {{1, 1, 'M'}, {2, 2, 'M'}, {3, 3, 'M'}, {4, 4, 'M'}}};
    QSignalSpy progress(recall.get(), &SceneRecall::progress);
    QSignalSpy finished(recall.get(), &SceneRecall::finished);
    ASSERT_TRUE(recall->Start(scene));
    ASSERT_TRUE(progress.wait(2000));
    recall->Cancel();
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).mid(0, 3), (QList<QVariant>{1, 4, false}));
    EXPECT_EQ(finished.at(0).at(3).value<SceneRecall::End>(), SceneRecall::End::Cancelled);
    QTest::qWait(700);  // two gaps: nothing more goes out
    EXPECT_EQ(pty.Read(100, milliseconds(200)), "00V01M0100QUERY00");
    EXPECT_EQ(progress.count(), 1);
    recall->Cancel();  // nothing runs: nothing happens
    EXPECT_EQ(finished.count(), 1);
    ASSERT_TRUE(recall->Start(scene));  // a new recall can start
    recall->Cancel();
    EXPECT_EQ(finished.last().mid(0, 3), (QList<QVariant>{0, 4, false}));
    QTest::qWait(50);
    EXPECT_EQ(pty.Read(100, milliseconds(100)), "");  // nothing sent, nothing to ask
}

TEST_F(RecallOnPty, TheSwitcherGoingAwayStopsItWithTheCountSent)
{
    const Scene scene{"断线", 250, {{1, 1, 'M'}, {2, 2, 'M'}, {3, 3, 'M'}, {4, 4, 'M'}, {5, 5, 'M'}}};
    QSignalSpy progress(recall.get(), &SceneRecall::progress);
    QSignalSpy finished(recall.get(), &SceneRecall::finished);
    QSignalSpy hungUp(&window->panel(), &Panel::lineHungUp);
    ASSERT_TRUE(recall->Start(scene));
    while (progress.count() < 2) ASSERT_TRUE(progress.wait(2000));
    EXPECT_EQ(pty.Read(16, milliseconds(1000)), "00V01M0100V02M02");
    pty.CloseMaster();
    ASSERT_TRUE(WaitFinished(finished, 3000));
    EXPECT_GE(hungUp.count(), 1);
    const std::size_t handedAtEnd = handedOver.size();
    EXPECT_EQ(finished.at(0).mid(0, 3), (QList<QVariant>{2, 5, false}));
    EXPECT_EQ(finished.at(0).at(3).value<SceneRecall::End>(), SceneRecall::End::LineDown);
    EXPECT_EQ(scenes::EndText(QStringLiteral("断线"), 2, 5, SceneRecall::End::LineDown),
              QStringLiteral("通讯中断,场景“断线”已停止,已发送2/5条路由"));
    QTest::qWait(600);
    EXPECT_EQ(progress.count(), 2);
    EXPECT_EQ(handedOver.size(), handedAtEnd);  // nothing more goes to the port
}

TEST_F(RecallOnPty, LockedOutputsAreLeftOutAndReported)
{
    ASSERT_TRUE(window->panel().SetOutputLocked(2, true));
    ASSERT_TRUE(window->panel().SetOutputLocked(5, true));
    // Output 2 twice (video, then audio), an input beyond the matrix to a locked output.
    const Scene scene{"锁定", 20, {{1, 1, 'M'}, {2, 2, 'V'}, {3, 2, 'A'}, {4, 5, 'M'}, {17, 5, 'M'}, {6, 3, 'M'}}};
    const std::string all = "00V01M0100V06M0300QUERY00";
    ReadInBackground(all.size(), milliseconds(5000));
    scenes::RecallProgress shown(*recall);
    QSignalSpy started(recall.get(), &SceneRecall::started);
    QSignalSpy finished(recall.get(), &SceneRecall::finished);
    ASSERT_TRUE(recall->Start(scene));
    ASSERT_TRUE(WaitFinished(finished));

    EXPECT_EQ(Received(), all);
    EXPECT_EQ(started.at(0), (QList<QVariant>{QStringLiteral("锁定"), 2, 1}));  // one route outside the matrix
    EXPECT_EQ(recall->LockedOutputs(), (std::vector<int>{2, 5}));
    const QString report = QStringLiteral("场景“锁定”调用完成,已发送2/2条路由;输出2、5已锁定,未切换");
    EXPECT_EQ(scenes::EndText(recall->SceneName(), 2, 2, SceneRecall::End::Completed, recall->LockedOutputs()), report);
    EXPECT_EQ(shown.ui().stateLabel->text(), report);

    // Without locks the same scene sends every route that fits.
    ASSERT_TRUE(window->panel().SetOutputLocked(2, false));
    ASSERT_TRUE(window->panel().SetOutputLocked(5, false));
    arrivals.clear();
    const std::string unlocked = "00V01M0100V02V0200V03A0200V04M0500V06M0300QUERY00";
    ReadInBackground(unlocked.size(), milliseconds(5000));
    ASSERT_TRUE(recall->Start(scene));
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(Received(), unlocked);
    EXPECT_TRUE(recall->LockedOutputs().empty());
    EXPECT_EQ(shown.ui().stateLabel->text(), QStringLiteral("场景“锁定”调用完成,已发送5/5条路由"));
}

TEST_F(RecallOnPty, APortThatRefusesStopsItWithTheCountSent)
{
    const Scene scene{"关闭", 150, {{1, 1, 'M'}, {2, 2, 'M'}, {3, 3, 'M'}}};
    QSignalSpy progress(recall.get(), &SceneRecall::progress);
    QSignalSpy finished(recall.get(), &SceneRecall::finished);
    ASSERT_TRUE(recall->Start(scene));
    ASSERT_TRUE(progress.wait(2000));
    window->comm().ClosePort();
    ASSERT_TRUE(WaitFinished(finished, 2000));
    EXPECT_EQ(finished.at(0).mid(0, 3), (QList<QVariant>{1, 3, false}));
    EXPECT_EQ(finished.at(0).at(3).value<SceneRecall::End>(), SceneRecall::End::LineDown);
    const std::size_t handedAtEnd = handedOver.size();
    QTest::qWait(400);
    EXPECT_EQ(progress.count(), 1);
    EXPECT_EQ(handedOver.size(), handedAtEnd);

    // With the port closed from the start nothing counts as sent.
    ASSERT_TRUE(recall->Start(scene));
    ASSERT_TRUE(finished.wait(2000));
    EXPECT_EQ(finished.last().mid(0, 3), (QList<QVariant>{0, 3, false}));
}

TEST_F(RecallOnPty, AllRoutesOutsideTheMatrixSendNothing)
{
    QSignalSpy finished(recall.get(), &SceneRecall::finished);
    ASSERT_TRUE(recall->Start({"外", 0, {{17, 1, 'M'}, {1, 9, 'V'}}}));
    ASSERT_TRUE(WaitFinished(finished));
    EXPECT_EQ(finished.at(0).mid(0, 3), (QList<QVariant>{0, 0, true}));
    EXPECT_EQ(pty.Read(100, milliseconds(200)), "");
}

TEST_F(RecallOnPty, UnderXoffSentMeansWrittenAndEachGapIsQuietTimeAfterIt)
{
    const Scene scene{"流控", 120, {{1, 1, 'M'}, {2, 2, 'V'}, {3, 3, 'A'}}};
    QSignalSpy progress(recall.get(), &SceneRecall::progress);
    QSignalSpy finished(recall.get(), &SceneRecall::finished);
    pty.Write("\x13");  // the switcher holds the line
    QTest::qWait(50);
    ReadInBackground(33, milliseconds(8000));
    ASSERT_TRUE(recall->Start(scene));
    QTest::qWait(600);  // longer than every gap together
    EXPECT_EQ(progress.count(), 0);  // nothing has been written yet
    EXPECT_EQ(handedOver.size(), 1u);  // and the next route waits for it
    pty.Write("\x11");
    ASSERT_TRUE(WaitFinished(finished, 5000));
    ASSERT_EQ(Received(), "00V01M0100V02V0200V03A0300QUERY00");
    EXPECT_EQ(progress.count(), 3);
    const std::vector<Clock::time_point> starts = Starts({"00V01M01", "00V02V02", "00V03A03", "00QUERY00"});
    // Stamped by a reader thread that may wake late: half the gap is certain.
    for (std::size_t i = 1; i < starts.size(); ++i) EXPECT_GE(starts[i] - starts[i - 1], milliseconds(60)) << i;
}

TEST_F(RecallOnPty, ConfirmingTheSettingsStopsItAndSaysWhy)
{
    scenes::SaveScenes(window->store(), {{"设置", 300, {{1, 1, 'M'}, {2, 2, 'M'}, {3, 3, 'M'}, {4, 4, 'M'}}}});
    QSignalSpy progress(recall.get(), &SceneRecall::progress);
    QSignalSpy finished(recall.get(), &SceneRecall::finished);
    QSignalSpy link(&window->panel(), &Panel::linkStateChanged);
    QSignalSpy hungUp(&window->panel(), &Panel::lineHungUp);
    // Recalled by a remote client, which is answered when the recall ends.
    remote::Performer performer(window->panel());
    performer.UseScenes(*recall);
    QObject client;
    std::string answer;
    performer.Perform(remote::SceneRequest{"设置"}, client, [&](remote::Outcome outcome) { answer = outcome.reply; });
    ASSERT_TRUE(progress.wait(2000));
    ASSERT_EQ(pty.Read(8, milliseconds(1000)), "00V01M01");
    seam.scripts.push_back([](QDialog& dialog) { dialog.accept(); });
    window->ui().dddd1->trigger();
    ASSERT_EQ(finished.count(), 1);
    const auto end = finished.at(0).at(3).value<SceneRecall::End>();
    EXPECT_EQ(scenes::EndText(QStringLiteral("设置"), 1, 4, end),
              QStringLiteral("设置已更改,端口已重新打开,场景“设置”已停止,已发送1/4条路由"));
    EXPECT_EQ(answer, "ERR stopped by settings change: 1 of 4 routes sent\n");
    // The port was closed on purpose and opened again: no hang-up, no
    // retry, only the reopen's own pair, and the usual queries.
    EXPECT_EQ(hungUp.count(), 0);
    ASSERT_EQ(link.count(), 2);
    EXPECT_FALSE(link.at(0).at(0).toBool());
    EXPECT_TRUE(link.at(1).at(0).toBool());
    EXPECT_TRUE(window->IsLineUp());
    EXPECT_EQ(pty.Read(100, milliseconds(700)), "GETID00QUERY00");
    EXPECT_EQ(progress.count(), 1);
}

}  // namespace
