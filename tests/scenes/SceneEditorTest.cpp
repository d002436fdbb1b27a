// The scene editor over the stand-in line: opening it leaves a file without
// scenes as it was; each change is saved at once; channels show the names of
// the name tables and routes outside the matrix are flagged.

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

#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using scenes::kAllOutputs;
using scenes::Scene;

// Reads the whole file in binary, so the byte-for-byte comparison also catches changed line ends.
std::string Bytes(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SceneEditorTest : public ::testing::Test {
protected:
    // Each test starts from a settings file with 4 inputs, 3 outputs and name rows for all of
    // them, written into the temporary folder.
    void SetUp() override
    {
        settings_test::MakeSettingsFile(folder.Path(), "INSERT INTO swset (com, incount, outcount) VALUES ('COM1', 4, 3);" +
                                                           settings_test::NameRows("incap", {1, 2, 3, 4}) +
                                                           settings_test::NameRows("outcap", {1, 2, 3}));
    }

    void OpenWindow()
    {
        fakecomm::Reset();
        window = std::make_unique<TForm1>(folder.Path(), nullptr,
                                          [this](TForm1& window) { tool = new scenes::ScenesTool(window.panel()); });
    }

    // The editor is reached through the Tools menu entry, as a user would, and must be shown
    // afterwards.
    scenes::SceneEditor& OpenEditor()
    {
        ToolsMenuEntry(*window, QStringLiteral("场景...")).trigger();
        scenes::SceneEditor* editor = tool->Editor();
        EXPECT_TRUE(editor && editor->isVisible());
        return *editor;
    }

    // Each read opens a new store on the file, so it sees what was saved on disk, not what the
    // editor holds.
    std::vector<Scene> Stored()
    {
        SettingsStore store;
        store.ConnectAtStartup(folder.Path());
        return scenes::LoadScenes(store);
    }
    void Store(const std::vector<Scene>& list)
    {
        SettingsStore store;
        store.ConnectAtStartup(folder.Path());
        scenes::SaveScenes(store, list);
    }

    // Route table columns are output, input, kind and flag; qobject_cast gives null for a cell
    // without a combo box.
    static QComboBox* Cell(scenes::SceneEditor& editor, int row, int column)
    {
        return qobject_cast<QComboBox*>(editor.ui().routeTable->cellWidget(row, column));
    }

    // The seam records message boxes instead of showing them; declared before the folder and
    // window, it stays installed until the window is gone.
    ScriptedSeam seam;
    modal::ScopedSeam seamInPlace{seam};
    settings_test::TempFolder folder;
    std::unique_ptr<TForm1> window;
    scenes::ScenesTool* tool = nullptr;
};

TEST_F(SceneEditorTest, OpeningAndClosingLeavesAFileWithoutScenesAsItWas)
{
    // Both the bytes and the modification time are kept, so even rewriting the same content would
    // fail the test.
    const std::string before = Bytes(folder.SettingsFile());
    const auto modified = std::filesystem::last_write_time(folder.SettingsFile());
    OpenWindow();
    scenes::SceneEditor& editor = OpenEditor();
    EXPECT_EQ(editor.ui().sceneList->count(), 0);
    EXPECT_FALSE(editor.ui().recallButton->isEnabled());
    // Ctrl+1 with no scene must recall nothing and write nothing.
    QTest::keyClick(&editor, Qt::Key_1, Qt::ControlModifier);
    editor.close();
    window.reset();
    EXPECT_EQ(Bytes(folder.SettingsFile()), before);
    EXPECT_EQ(std::filesystem::last_write_time(folder.SettingsFile()), modified);
}

TEST_F(SceneEditorTest, ScenesAreMadeNamedCopiedMovedAndDeletedEachSavedAtOnce)
{
    OpenWindow();
    scenes::SceneEditor& editor = OpenEditor();
    auto& ui = editor.ui();
    // A new scene is saved at once with the default name and a 100 ms gap.
    ui.newButton->click();
    EXPECT_EQ(Stored(), (std::vector<Scene>{{"新场景", 100, {}}}));
    ui.nameEdit->setText(QStringLiteral("讲座"));
    emit ui.nameEdit->editingFinished();
    ui.gapSpin->setValue(250);
    // The first added route is input 1 to output 1, the next one goes to output 2, and "all" adds
    // a route to kAllOutputs, each with kind 'M'.
    ui.addRouteButton->click();
    ui.addRouteButton->click();
    ui.addAllButton->click();
    EXPECT_EQ(Stored(), (std::vector<Scene>{{"讲座", 250, {{1, 1, 'M'}, {1, 2, 'M'}, {1, kAllOutputs, 'M'}}}}));

    // The copy goes right after its original with a suffix added to the name; the new scene goes
    // to the end, giving three scenes.
    ui.duplicateButton->click();
    ui.newButton->click();
    EXPECT_EQ(ui.sceneList->item(0)->text(), QStringLiteral("Ctrl+1  讲座"));
    std::vector<Scene> stored = Stored();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[1].name, "讲座 副本");
    EXPECT_EQ(stored[1].routes, stored[0].routes);
    EXPECT_EQ(stored[2].name, "新场景");

    // The new scene starts in row 2, so two moves bring it to the top and the third does nothing.
    ui.sceneUpButton->click();  // the new one before the copy
    ui.sceneUpButton->click();  // and first
    ui.sceneUpButton->click();  // already first
    EXPECT_EQ(ui.sceneList->currentRow(), 0);
    ui.sceneList->setCurrentRow(1);
    // Row 1 now holds the original; deleting it leaves the new scene and the copy.
    ui.deleteButton->click();
    stored = Stored();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].name, "新场景");
    EXPECT_EQ(stored[1].name, "讲座 副本");

    // A name in use, or blank, is refused with a warning.
    ui.sceneList->setCurrentRow(0);
    // A name taken by another scene, or only blanks, brings up a warning, and the field goes back
    // to the stored name.
    for (const QString& name : {QStringLiteral("讲座 副本"), QStringLiteral("  ")}) {
        ui.nameEdit->setText(name);
        emit ui.nameEdit->editingFinished();
        ASSERT_FALSE(seam.boxes.empty());
        EXPECT_EQ(seam.boxes.back().title, QStringLiteral("系统提示"));
        EXPECT_EQ(ui.nameEdit->text(), QStringLiteral("新场景"));
    }
    EXPECT_EQ(Stored()[0].name, "新场景");
}

TEST_F(SceneEditorTest, RoutesShowTheChannelNamesAndChangeMoveAndGo)
{
    // The route is input 2 to output 3, video only, and input 4 to output 1, audio only; cells
    // show the number with its name from the tables.
    Store({{"会议", 100, {{2, 3, 'V'}, {4, 1, 'A'}}}});
    OpenWindow();
    scenes::SceneEditor& editor = OpenEditor();
    auto& ui = editor.ui();
    ASSERT_EQ(ui.routeTable->rowCount(), 2);
    EXPECT_EQ(Cell(editor, 0, 0)->currentText(), QStringLiteral("3 name 3"));
    EXPECT_EQ(Cell(editor, 0, 1)->currentText(), QStringLiteral("2 name 2"));
    EXPECT_EQ(Cell(editor, 0, 2)->currentText(), QStringLiteral("视频"));
    EXPECT_EQ(Cell(editor, 0, 0)->itemText(0), QStringLiteral("所有输出"));
    // The input column lists the 4 inputs with no all-inputs entry, while the output column starts
    // with the all-outputs entry.
    EXPECT_EQ(Cell(editor, 0, 1)->count(), 4);

    Cell(editor, 1, 2)->setCurrentIndex(0);  // audio and video
    // Once the route goes to every output, its kind box is disabled at audio and video.
    Cell(editor, 1, 0)->setCurrentIndex(0);  // every output
    EXPECT_FALSE(Cell(editor, 1, 2)->isEnabled());
    ui.routeTable->selectRow(1);
    ui.routeUpButton->click();
    EXPECT_EQ(Stored()[0].routes, (std::vector<scenes::SceneRoute>{{4, kAllOutputs, 'M'}, {2, 3, 'V'}}));
    ui.routeTable->selectRow(1);
    ui.removeRouteButton->click();
    EXPECT_EQ(Stored()[0].routes, (std::vector<scenes::SceneRoute>{{4, kAllOutputs, 'M'}}));

    // The spy is made before the click, so a recall that finishes quickly is still caught.
    QSignalSpy finished(&tool->Recall(), &scenes::SceneRecall::finished);
    fakecomm::TheLine().sent.clear();
    ui.recallButton->click();
    EXPECT_FALSE(ui.recallButton->isEnabled());
    ASSERT_TRUE(finished.wait(2000));
    // The recall writes each route and then a status query; the button stays disabled until it
    // finishes.
    EXPECT_EQ(fakecomm::SentBytes(), (std::vector<std::string>{"00VM04TOALL", "00QUERY00"}));
    EXPECT_EQ(editor.Progress().ui().stateLabel->text(), QStringLiteral("场景“会议”调用完成,已发送1/1条路由"));
    EXPECT_TRUE(ui.recallButton->isEnabled());
}

TEST_F(SceneEditorTest, RoutesOutsideTheMatrixAreFlaggedKeptAndNotSent)
{
    // Input 9 is beyond the 4 inputs and output 7 beyond the 3 outputs; both routes stay in the
    // scene but are flagged in the fourth column.
    Store({{"大", 0, {{1, 1, 'M'}, {9, 2, 'V'}, {2, 7, 'A'}}}});
    OpenWindow();
    scenes::SceneEditor& editor = OpenEditor();
    auto& ui = editor.ui();
    std::vector<QString> flags;
    for (int row = 0; row < 3; ++row) flags.push_back(ui.routeTable->item(row, 3)->text());
    EXPECT_EQ(flags, (std::vector<QString>{"", QStringLiteral("超出矩阵大小,不发送"), QStringLiteral("超出矩阵大小,不发送")}));
    EXPECT_EQ(Cell(editor, 1, 1)->currentText(), QStringLiteral("9 (超出矩阵)"));
    EXPECT_EQ(Cell(editor, 2, 0)->currentText(), QStringLiteral("7 (超出矩阵)"));

    QSignalSpy finished(&tool->Recall(), &scenes::SceneRecall::finished);
    fakecomm::TheLine().sent.clear();
    ui.recallButton->click();
    ASSERT_TRUE(finished.wait(2000));
    // Only the route inside the matrix is written, and the progress counts 1 of 1.
    EXPECT_EQ(fakecomm::SentBytes(), (std::vector<std::string>{"00V01M01", "00QUERY00"}));
    EXPECT_EQ(editor.Progress().ui().stateLabel->text(), QStringLiteral("场景“大”调用完成,已发送1/1条路由"));

    // Changing another route keeps them as stored.
    Cell(editor, 0, 2)->setCurrentIndex(2);
    EXPECT_EQ(Stored()[0].routes, (std::vector<scenes::SceneRoute>{{1, 1, 'A'}, {9, 2, 'V'}, {2, 7, 'A'}}));
}

TEST_F(SceneEditorTest, AnEditorThatReadEarlierLosesNoSceneOfAnother)
{
    Store({{"会议", 100, {{2, 3, 'V'}}}});
    OpenWindow();
    scenes::SceneEditor& first = OpenEditor();
    // A second editor of this panel, and another panel in a process of its own.
    scenes::SceneEditor second(window->panel(), tool->Recall());
    second.Reload();
    second.ui().newButton->click();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child writes through its own store in its own process, and _exit ends it without running
    // the destructors it copied from the parent.
    if (child == 0) {
        SettingsStore other;
        other.ConnectAtStartup(folder.Path());
        std::vector<Scene> list = scenes::LoadScenes(other);
        list.push_back({"Y", 0, {{1, 1, 'A'}}});
        scenes::SaveScenes(other, list);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::vector<Scene> both = Stored();
    ASSERT_EQ(both.size(), 3u);

    // The first editor read the file when it had one scene; its edit is refused, nothing is
    // written and the warning box is shown.
    first.ui().gapSpin->setValue(400);
    EXPECT_EQ(Stored(), both);
    ASSERT_FALSE(seam.boxes.empty());
    EXPECT_EQ(seam.boxes.back().text, QStringLiteral("场景已被其他程序或窗口修改,已重新读取,请重新修改!"));
    // The editor shows the scenes as they now are, and the edit goes in again.
    EXPECT_EQ(first.ui().sceneList->count(), 3);
    first.ui().sceneList->setCurrentRow(0);
    // After the reload the same edit is saved, and only the gap of the first scene changes.
    first.ui().gapSpin->setValue(400);
    std::vector<Scene> expected = both;
    expected[0].gapMs = 400;
    EXPECT_EQ(Stored(), expected);

    // A route changed here after another writer removed it is not put back.
    expected[0].routes.clear();
    // Another writer removes the route the first editor still shows.
    Store(expected);
    seam.boxes.clear();
    ASSERT_EQ(first.ui().routeTable->rowCount(), 1);
    // Changing the kind of that stale row is refused with one warning, the file stays as the other
    // writer left it, and the table reloads with no rows.
    Cell(first, 0, 2)->setCurrentIndex(2);
    EXPECT_EQ(seam.boxes.size(), 1u);
    EXPECT_EQ(Stored(), expected);
    EXPECT_EQ(first.ui().routeTable->rowCount(), 0);
}

TEST_F(SceneEditorTest, EnterCommitsTheEditInPlace)
{
    Store({{"会议", 100, {{2, 3, 'V'}}}});
    OpenWindow();
    scenes::SceneEditor& editor = OpenEditor();
    auto& ui = editor.ui();
    // No button is the default, so Enter in a field only commits that field and clicks nothing.
    for (QPushButton* button : editor.findChildren<QPushButton*>()) EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();

    ui.nameEdit->setFocus();
    ui.nameEdit->setText(QStringLiteral("讲座"));
    QTest::keyClick(ui.nameEdit, Qt::Key_Return);
    ASSERT_EQ(Stored(), (std::vector<Scene>{{"讲座", 100, {{2, 3, 'V'}}}}));

    ui.gapSpin->setFocus();
    ui.gapSpin->selectAll();
    QTest::keyClicks(ui.gapSpin, "250");
    // Keypad Enter carries KeypadModifier and commits the typed gap like Return does.
    QTest::keyClick(ui.gapSpin, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(Stored(), (std::vector<Scene>{{"讲座", 250, {{2, 3, 'V'}}}}));

    Cell(editor, 0, 2)->setFocus();
    // Return on a kind box must not add a scene or change anything saved.
    QTest::keyClick(Cell(editor, 0, 2), Qt::Key_Return);
    EXPECT_EQ(Stored().size(), 1u);

    // A blank name is refused with the warning; Enter makes nothing.
    ui.nameEdit->setFocus();
    ui.nameEdit->setText(QStringLiteral("  "));
    QTest::keyClick(ui.nameEdit, Qt::Key_Return);
    ASSERT_FALSE(seam.boxes.empty());
    EXPECT_EQ(seam.boxes.back().text, QStringLiteral("场景名称不能为空!"));
    // A second Return after the refused name still leaves the file as it was.
    QTest::keyClick(ui.nameEdit, Qt::Key_Return);
    EXPECT_EQ(Stored(), (std::vector<Scene>{{"讲座", 250, {{2, 3, 'V'}}}}));
    for (QPushButton* button : editor.findChildren<QPushButton*>()) EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();
}

TEST_F(SceneEditorTest, ControlCharactersInANameAreRefused)
{
    Store({{"会议", 100, {}}});
    OpenWindow();
    scenes::SceneEditor& editor = OpenEditor();
    // Tab, line feed, carriage return and NUL are each refused with the same warning; the box list
    // is cleared in each pass so every name must bring its own warning.
    for (const QString& name : {QStringLiteral("a\tb"), QStringLiteral("a\nb"), QStringLiteral("a\rb"), QString(QChar(0)) + "b"}) {
        editor.ui().nameEdit->setText(name);
        emit editor.ui().nameEdit->editingFinished();
        ASSERT_FALSE(seam.boxes.empty());
        EXPECT_EQ(seam.boxes.back().text, QStringLiteral("场景名称不能含有控制字符(回车、换行、制表符等)!"));
        seam.boxes.clear();
    }
    EXPECT_EQ(Stored()[0].name, "会议");
}

TEST_F(SceneEditorTest, AnEditorOpenedDuringARecallShowsItAndStopsIt)
{
    // The 2000 ms gap keeps the three-route recall running long enough for the editor to open in
    // the middle of it.
    Store({{"会议", 2000, {{1, 1, 'V'}, {2, 2, 'V'}, {3, 3, 'V'}}}});
    OpenWindow();
    QSignalSpy progress(&tool->Recall(), &scenes::SceneRecall::progress);
    tool->RecallAt(0);
    // The first progress signal means one route has been sent before the editor opens.
    ASSERT_TRUE(progress.wait(2000));
    scenes::SceneEditor& editor = OpenEditor();
    EXPECT_EQ(editor.Progress().ui().stateLabel->text(), QStringLiteral("正在调用场景“会议”"));
    EXPECT_EQ(editor.Progress().ui().progressBar->value(), 1);
    EXPECT_EQ(editor.Progress().ui().progressBar->maximum(), 3);
    EXPECT_FALSE(editor.ui().recallButton->isEnabled());
    ASSERT_TRUE(editor.Progress().ui().stopButton->isEnabled());
    QTest::mouseClick(editor.Progress().ui().stopButton, Qt::LeftButton);
    // Stopping through the editor's progress ends the recall at once, with 1 of 3 routes sent.
    EXPECT_FALSE(tool->Recall().Running());
    EXPECT_EQ(editor.Progress().ui().stateLabel->text(), QStringLiteral("场景“会议”已取消,已发送1/3条路由"));
}

}  // namespace
