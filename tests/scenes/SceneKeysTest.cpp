// Ctrl+1 to Ctrl+9 recall the first nine scenes while the main window has
// focus, pressed as real keys on the window over the stand-in line.

#include "FakeComm.h"
#include "SettingsFiles.h"

#include "scenes/RecallProgress.h"
#include "scenes/SceneEditor.h"
#include "scenes/SceneStore.h"
#include "scenes/ScenesTool.h"
#include "settings/SettingsStore.h"
#include "tests/app/ToolsMenuEntry.h"
#include "tests/settings/ScriptedSeam.h"
#include "ui_RecallProgress.h"
#include "ui_SceneEditor.h"
#include "ui_TForm1.h"
#include "window/TForm1.h"

#include <QApplication>
#include <QDialog>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using scenes::Scene;

class SceneKeys : public ::testing::Test {
protected:
    // Ten scenes are stored, the n-th routing input n to output n video only, with no gap between
    // routes.
    void SetUp() override
    {
        settings_test::MakeSettingsFile(folder.Path(),
                                        "INSERT INTO swset (com, incount, outcount) VALUES ('COM1', 16, 16);");
        std::vector<Scene> stored;
        for (int place = 1; place <= 10; ++place) stored.push_back({"场景" + std::to_string(place), 0, {{place, place, 'V'}}});
        {
            SettingsStore store;
            store.ConnectAtStartup(folder.Path());
            scenes::SaveScenes(store, stored);
        }
        fakecomm::Reset();
        window = std::make_unique<TForm1>(folder.Path(), nullptr,
                                          [this](TForm1& window) { tool = new scenes::ScenesTool(window.panel()); });
        // The window is shown and made active, because the keys recall only while it has focus.
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // What one key press sends once its recall has run.
    std::vector<std::string> SentFor(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        fakecomm::TheLine().sent.clear();
        QSignalSpy finished(&tool->Recall(), &scenes::SceneRecall::finished);
        QTest::keyClick(target, key, modifiers);
        finished.wait(300);
        return fakecomm::SentBytes();
    }

    ScriptedSeam seam;
    modal::ScopedSeam seamInPlace{seam};
    settings_test::TempFolder folder;
    std::unique_ptr<TForm1> window;
    scenes::ScenesTool* tool = nullptr;  // a child of the window
};

TEST_F(SceneKeys, CtrlAndADigitRecallThatScene)
{
    for (int place = 1; place <= 9; ++place) {
        SCOPED_TRACE(place);
        const std::string channel = "0" + std::to_string(place);
        // The digit keys have consecutive Qt codes, so Qt::Key_0 + place gives Key_1 to Key_9;
        // scene n sends "00V0nV0n" and then the status query.
        EXPECT_EQ(SentFor(window.get(), static_cast<Qt::Key>(Qt::Key_0 + place), Qt::ControlModifier),
                  (std::vector<std::string>{"00V" + channel + "V" + channel, "00QUERY00"}));
    }
    // From whatever control of the window has focus.
    window->activateWindow();
    EXPECT_EQ(SentFor(window->centralWidget(), Qt::Key_2, Qt::ControlModifier),
              (std::vector<std::string>{"00V02V02", "00QUERY00"}));
}

TEST_F(SceneKeys, OtherKeysRecallNothing)
{
    const std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys = {
        {Qt::Key_0, Qt::ControlModifier},  // no tenth key
        {Qt::Key_1, Qt::NoModifier},
        {Qt::Key_1, Qt::AltModifier},
        {Qt::Key_1, Qt::ControlModifier | Qt::ShiftModifier},
    };
    for (const auto& [key, modifiers] : keys) EXPECT_TRUE(SentFor(window.get(), key, modifiers).empty()) << key;
}

TEST_F(SceneKeys, FewerScenesThanTheKeyRecallNothing)
{
    {
        SettingsStore store;
        store.ConnectAtStartup(folder.Path());
        // The list is replaced with one scene after the window opened; the key uses the list as it
        // is when pressed.
        scenes::SaveScenes(store, {{"一", 0, {{1, 2, 'M'}}}});
    }
    EXPECT_TRUE(SentFor(window.get(), Qt::Key_2, Qt::ControlModifier).empty());
    EXPECT_EQ(SentFor(window.get(), Qt::Key_1, Qt::ControlModifier),
              (std::vector<std::string>{"00V01M02", "00QUERY00"}));
}

TEST_F(SceneKeys, NotWhileAnotherWindowHasFocus)
{
    // With the dialog active, the key goes to the dialog and the main window's keys do not fire.
    QDialog other;
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_TRUE(SentFor(&other, Qt::Key_1, Qt::ControlModifier).empty());
}

TEST_F(SceneKeys, AHeldKeyRecallsOnce)
{
    fakecomm::TheLine().sent.clear();
    // The last argument marks an auto-repeat; the first press is not one.
    QTest::simulateEvent(window.get(), true, Qt::Key_2, Qt::ControlModifier, QString(), false);
    // The keyboard repeats a held key: each repeat comes after the recall ended.
    for (int repeat = 0; repeat < 5; ++repeat) {
        QTest::qWait(60);
        // Each repeat arrives 60 ms later, after the zero-gap recall has ended, and still starts
        // no second recall.
        QTest::simulateEvent(window.get(), true, Qt::Key_2, Qt::ControlModifier, QString(), true);
    }
    QTest::simulateEvent(window.get(), false, Qt::Key_2, Qt::ControlModifier, QString(), false);
    QTest::qWait(60);
    EXPECT_EQ(fakecomm::SentBytes(), (std::vector<std::string>{"00V02V02", "00QUERY00"}));
}

TEST_F(SceneKeys, AKeyWhileARecallRunsIsRefused)
{
    // With the output held, the recall cannot get past its first route and keeps running.
    fakecomm::TheLine().holdOutput = true;  // the first route is not written yet
    fakecomm::TheLine().sent.clear();
    QTest::keyClick(window.get(), Qt::Key_1, Qt::ControlModifier);
    QTest::qWait(30);
    ASSERT_TRUE(tool->Recall().Running());
    // Ctrl+3 during the running recall is dropped, not queued: after the release only scene 1's
    // bytes appear.
    QTest::keyClick(window.get(), Qt::Key_3, Qt::ControlModifier);
    QSignalSpy finished(&tool->Recall(), &scenes::SceneRecall::finished);
    fakecomm::TheLine().holdOutput = false;
    fakecomm::ReleaseOutput();
    ASSERT_TRUE(finished.wait(1000));
    // The extra wait would let a queued recall run before the sent bytes are checked.
    QTest::qWait(60);
    EXPECT_EQ(fakecomm::SentBytes(), (std::vector<std::string>{"00V01V01", "00QUERY00"}));
}

TEST_F(SceneKeys, TheKeysWorkWhileTheEditorHasFocus)
{
    ToolsMenuEntry(*window, QStringLiteral("场景...")).trigger();
    scenes::SceneEditor* editor = tool->Editor();
    ASSERT_TRUE(editor);
    QApplication::setActiveWindow(editor);
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
    // Focus is on a control of the editor window, not of the main window.
    editor->ui().gapSpin->setFocus();
    EXPECT_EQ(SentFor(editor->ui().gapSpin, Qt::Key_4, Qt::ControlModifier),
              (std::vector<std::string>{"00V04V04", "00QUERY00"}));
}

TEST_F(SceneKeys, AFailureShownAfterASuccessStaysUp)
{
    // The progress display is a child of the main window, found once and watched across both
    // recalls.
    auto* shown = window->findChild<scenes::RecallProgress*>();
    ASSERT_TRUE(shown);
    ASSERT_EQ(SentFor(window.get(), Qt::Key_1, Qt::ControlModifier).size(), 2u);
    EXPECT_TRUE(shown->isVisible());
    QTest::qWait(1000);
    // With the port closed, the second recall fails on its first route.
    window->comm().ClosePort();  // the next recall's first route is refused
    SentFor(window.get(), Qt::Key_2, Qt::ControlModifier);
    EXPECT_TRUE(shown->isVisible());
    QTest::qWait(1500);  // past the first recall's time to hide
    EXPECT_TRUE(shown->isVisible());
    // The failure text stays up, naming scene 2 and 0 of 1 routes sent.
    EXPECT_EQ(shown->ui().stateLabel->text(), QStringLiteral("通讯中断,场景“场景2”已停止,已发送0/1条路由"));
}

}  // namespace
