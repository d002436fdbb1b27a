// The crosspoint grid over a recording panel, driven with real clicks and
// keys: the bytes each route sends in each mode, preselection, locks, the
// marks a status reply and a sent route leave, and a change of matrix size.

#include "FakePanel.h"

#include "grid/CellPainter.h"
#include "grid/CrosspointView.h"
#include "grid/GridTool.h"
#include "grid/GridWindow.h"
#include "language/Translations.h"
#include "scenes/SceneStore.h"
#include "settings/SqliteHandle.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using grid::CellMark;
using grid::CrosspointModel;
using routing::Origin;
using Sent = FakePanel::Sent;

// Looks in sqlite_master for a table named outlock. Column 1 of each row there is the object's
// name.
bool HasLockTable(const FakePanel& panel)
{
    const auto tables = settings_test::ReadTable(panel.SettingsFile(), "sqlite_master");
    return std::any_of(tables.begin(), tables.end(), [](const auto& row) { return row[1] == "outlock"; });
}

// Each test gets a 16-input, 8-output panel and a grid window parented to the panel's window. The
// panel is declared first so it exists before the window that holds it. Showing the window and
// waiting until it is exposed gives clicks and visual rectangles a laid-out view.
class GridWindowTest : public ::testing::Test {
protected:
    GridWindowTest()
    {
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    grid::CrosspointView& View() { return window.View(); }
    // Output comes first, then input, both numbered from 1. Rows are outputs and columns are
    // inputs.
    CellMark Mark(int output, int input) { return window.Crosspoints().MarkAt(output, input); }

    void Click(int output, int input)
    {
        // Scrolling first puts the cell's rectangle on the viewport before its centre is clicked.
        const QModelIndex cell = window.Crosspoints().Cell(output, input);
        View().scrollTo(cell);
        QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, View().visualRect(cell).center());
    }
    void ClickButton(QAbstractButton& button) { QTest::mouseClick(&button, Qt::LeftButton); }
    // From the first cell with the arrows, as an operator would.
    void WalkTo(int output, int input)
    {
        View().setFocus();
        // Starts at output 1, input 1, then steps right to the input and down to the output.
        View().setCurrentIndex(window.Crosspoints().Cell(1, 1));
        for (int i = 1; i < input; ++i) QTest::keyClick(&View(), Qt::Key_Right);
        for (int i = 1; i < output; ++i) QTest::keyClick(&View(), Qt::Key_Down);
    }
    QRadioButton& ModeButton(char mode)
    {
        // 'M' is audio and video, 'V' is video, and any other letter is audio.
        return mode == 'M' ? window.AudioVideoMode() : mode == 'V' ? window.VideoMode() : window.AudioMode();
    }

    FakePanel panel{16, 8};
    grid::GridWindow window{panel, &panel.window};
};

struct RouteCase {
    char mode;
    int output;
    int input;
    const char* bytes;
};

// The bytes are "00V", the input in two digits, the mode letter, and the output in two digits. For
// example mode A, output 1, input 16 gives 00V16A01.
const RouteCase kRouteCases[] = {
    {'M', 3, 5, "00V05M03"},
    {'V', 8, 1, "00V01V08"},
    {'A', 1, 16, "00V16A01"},
    {'M', 8, 10, "00V10M08"},
};

TEST_F(GridWindowTest, AClickSendsTheSwitchButtonsBytesForEachMode)
{
    for (const RouteCase& route : kRouteCases) {
        SCOPED_TRACE(route.bytes);
        ClickButton(ModeButton(route.mode));
        // Clearing after the mode click leaves only what the cell click sends to compare.
        panel.sent.clear();
        Click(route.output, route.input);
        EXPECT_EQ(panel.sent, (std::vector<Sent>{{route.bytes, true}}));
    }
}

TEST_F(GridWindowTest, ArrowsThenSpaceOrEnterSendTheSameBytes)
{
    // Space, Return and the keypad Enter each route the current cell.
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        for (const RouteCase& route : kRouteCases) {
            SCOPED_TRACE(std::string(route.bytes) + " key " + std::to_string(key));
            ClickButton(ModeButton(route.mode));
            WalkTo(route.output, route.input);
            panel.sent.clear();
            QTest::keyClick(&View(), key);
            EXPECT_EQ(panel.sent, (std::vector<Sent>{{route.bytes, true}}));
        }
    }
}

TEST_F(GridWindowTest, ADoubleClickRoutesOnce)
{
    const QPoint cell = View().visualRect(window.Crosspoints().Cell(2, 3)).center();
    // A double click is a click, then the second press as a double click.
    QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(View().viewport(), Qt::LeftButton, {}, cell);
    // Only one entry: the double-click event does not send the route again.
    EXPECT_EQ(panel.sent, (std::vector<Sent>{{"00V03M02", true}}));
}

TEST_F(GridWindowTest, ReadBackAsksForTheStatusAsTheWindowDoes)
{
    // Read back sends the status query through SendCommand, not as a route.
    ClickButton(window.ReadBackButton());
    EXPECT_EQ(panel.sent, (std::vector<Sent>{{"00QUERY00", false}}));
}

TEST_F(GridWindowTest, MarksShowEachSignalAndWhetherItWasReadBack)
{
    // Each entry gives an output, then its video input and its audio input. A01->V03:A03 puts both
    // signals of output 1 on input 3, and A02->V04:A05 splits output 2 over inputs 4 and 5.
    panel.Receive("A01->V03:A03;A02->V04:A05;A03->V07:A07;");
    EXPECT_EQ(Mark(1, 3), (CellMark{Origin::ReadBack, Origin::ReadBack}));
    EXPECT_EQ(Mark(2, 4), (CellMark{Origin::ReadBack, Origin::Unknown}));
    EXPECT_EQ(Mark(2, 5), (CellMark{Origin::Unknown, Origin::ReadBack}));
    const auto text = [&](int output, int input) {
        return window.Crosspoints().Cell(output, input).data().toString().toStdString();
    };
    // The cell text names the signals it carries: "AV" for both, "V" for video, "A" for audio, and
    // empty for none.
    EXPECT_EQ(text(1, 3), "AV");
    EXPECT_EQ(text(2, 4), "V");
    EXPECT_EQ(text(2, 5), "A");
    EXPECT_EQ(text(2, 3), "");

    // Video of output 3 sent from the grid, not yet read back; its audio stays.
    ClickButton(window.VideoMode());
    Click(3, 9);
    // The video route from the grid is marked Sent until a reply comes. The audio still on input 7
    // keeps its read-back mark.
    EXPECT_EQ(Mark(3, 9), (CellMark{Origin::Sent, Origin::Unknown}));
    EXPECT_EQ(Mark(3, 7), (CellMark{Origin::Unknown, Origin::ReadBack}));
    // The next status reply confirms it.
    panel.Receive("A03->V09:A07;");
    // The reply turns the mark into ReadBack. The audio stays on input 7, so (3, 9) has no audio
    // mark.
    EXPECT_EQ(Mark(3, 9), (CellMark{Origin::ReadBack, Origin::Unknown}));
}

TEST_F(GridWindowTest, AChangeTellsAndRepaintsOnlyTheCellsItTouches)
{
    // Puts both signals of output 2 on input 4 first, so the next reply moves them away from a
    // marked cell.
    panel.Receive("A02->V04:A04;");
    QApplication::processEvents();

    // Counts the cells painted from here on.
    struct CountingDelegate : grid::CellDelegate {
        using grid::CellDelegate::CellDelegate;
        void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
        {
            painted.insert({index.row() + 1, index.column() + 1});
            grid::CellDelegate::paint(painter, option, index);
        }
        mutable std::set<std::pair<int, int>> painted;
    };
    auto* counting = new CountingDelegate(&View());
    View().setItemDelegate(counting);
    QTest::qWait(50);  // the whole-view repaint the new delegate asks for
    counting->painted.clear();

    QSignalSpy told(&window.Crosspoints(), &QAbstractItemModel::dataChanged);
    panel.Receive("A02->V09:A09;");
    ASSERT_EQ(told.size(), 4);  // video then audio, each leaving one cell and entering another
    std::set<std::pair<int, int>> cells;
    // Each signal carries a top-left and a bottom-right index. Equal ones mean each change names
    // one cell, not a range.
    for (const QList<QVariant>& signal : told) {
        const auto from = signal[0].value<QModelIndex>();
        EXPECT_EQ(from, signal[1].value<QModelIndex>());
        cells.insert({from.row() + 1, from.column() + 1});
    }
    EXPECT_EQ(cells, (std::set<std::pair<int, int>>{{2, 4}, {2, 9}}));

    // Painting happens later on the event loop, so QTRY waits for it. After that, every painted
    // cell must lie on output 2.
    QTRY_VERIFY(counting->painted.contains({2, 9}));
    EXPECT_TRUE(counting->painted.contains({2, 4}));
    for (const auto& [output, input] : counting->painted) EXPECT_EQ(output, 2) << "input " << input;
}

TEST_F(GridWindowTest, ALockedOutputRefusesARouteAndSaysWhy)
{
    // The outlock table only appears with the first lock.
    EXPECT_FALSE(HasLockTable(panel));
    Click(1, 1);  // routing alone makes no table
    EXPECT_FALSE(HasLockTable(panel));

    WalkTo(2, 1);
    // Ctrl+L on a cell of output 2's row toggles that output's lock. The lock shows in the model,
    // as a table row on file, in the row's header and on every cell of the row.
    QTest::keyClick(&View(), Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(panel.routing.IsLocked(2));
    EXPECT_TRUE(HasLockTable(panel));
    EXPECT_EQ(settings_test::NumbersOnFile(panel.SettingsFile(), "outlock"), std::vector<int>{2});
    EXPECT_EQ(window.Crosspoints().headerData(1, Qt::Vertical).toString(), QStringLiteral("锁 2 out 2"));
    EXPECT_TRUE(Mark(2, 5).locked);

    panel.sent.clear();
    // Neither a click nor a key routes the locked output, and the message names the output.
    Click(2, 5);
    WalkTo(2, 6);
    QTest::keyClick(&View(), Qt::Key_Space);
    EXPECT_TRUE(panel.sent.empty());
    EXPECT_TRUE(window.Message().text().contains(QStringLiteral("输出2已锁定,未切换")))
        << window.Message().text().toStdString();
    // The lock is per output, so output 3 on the same input still routes.
    Click(3, 5);  // another output still routes
    EXPECT_EQ(panel.sent, (std::vector<Sent>{{"00V05M03", true}}));

    WalkTo(2, 1);
    // A second Ctrl+L unlocks, and the output's row leaves the file.
    QTest::keyClick(&View(), Qt::Key_L, Qt::ControlModifier);
    EXPECT_FALSE(panel.routing.IsLocked(2));
    EXPECT_TRUE(settings_test::NumbersOnFile(panel.SettingsFile(), "outlock").empty());
    panel.sent.clear();
    Click(2, 5);
    EXPECT_EQ(panel.sent, (std::vector<Sent>{{"00V05M02", true}}));
}

// Another program holds the settings file: the lock is not made, and the
// grid says why in the run's language, the settings file's own words too.
TEST_F(GridWindowTest, ALockTheFileRefusesChangesNothingAndIsSaidInTheRunsLanguage)
{
    // Installs English, so the message is checked in the run's language.
    language::Translations english(language::UiLanguage::English, QStringLiteral("velmora"));
    english.Install();
    // A second connection opens the same file and holds an exclusive transaction, so the grid
    // cannot write the lock while it lasts.
    db::SqliteDatabase otherProgram;
    otherProgram.Open(panel.SettingsFile(), false);
    otherProgram.Execute("PRAGMA key = '482917'");
    otherProgram.Execute("BEGIN EXCLUSIVE");

    WalkTo(2, 1);
    QTest::keyClick(&View(), Qt::Key_L, Qt::ControlModifier);
    // Released only after the attempt.
    otherProgram.Execute("ROLLBACK");
    // The failed save leaves the model unlocked and creates no table.
    EXPECT_FALSE(panel.routing.IsLocked(2));
    EXPECT_FALSE(HasLockTable(panel));
    const QString said = window.Message().text();
    // The message starts with the lock sentence, followed by the settings file's own error, both
    // in English.
    EXPECT_TRUE(said.startsWith(QStringLiteral("Cannot save the lock of output 2: Sorry, the settings file is locked")))
        << said.toStdString();
}

// The current channel's name is drawn bold, a locked output's with its mark:
// at every zoom the headers are wide enough that neither is cut short.
TEST_F(GridWindowTest, TheCurrentAndLockedNamesAreDrawnWhole)
{
    // Ctrl+L here locks output 2, so its header carries the lock mark, and input 12 and output 2
    // become current, so their names are drawn bold.
    WalkTo(2, 12);
    QTest::keyClick(&View(), Qt::Key_L, Qt::ControlModifier);
    constexpr int kPadding = 4;  // either side of a header's text
    for (const int steps : {0, -3, 6}) {
        View().Zoom(steps);
        for (QHeaderView* header : {View().horizontalHeader(), View().verticalHeader()}) {
            QFont bold = header->font();
            bold.setBold(true);
            const QFontMetrics metrics(bold);
            // Output names lie across the width of the vertical header. Input names run along the
            // height of the horizontal header.
            const bool across = header->orientation() == Qt::Vertical;
            const int room = (across ? header->width() : header->height()) - 2 * kPadding;
            for (int section = 0; section < header->count(); ++section) {
                const QString text = window.Crosspoints().headerData(section, header->orientation()).toString();
                // elidedText returns the text unchanged only when it fits the room. Bold metrics
                // are used because they are the widest case.
                EXPECT_EQ(metrics.elidedText(text, Qt::ElideRight, room), text) << "zoom " << steps;
            }
        }
    }
}

TEST_F(GridWindowTest, TheOutputHeadersMenuLocksAndUnlocks)
{
    QHeaderView& outputs = *View().verticalHeader();
    // The middle of section 3, which is output 4, in the header's viewport coordinates.
    const QPoint onOutput4(outputs.width() / 2, outputs.sectionViewportPosition(3) + outputs.sectionSize(3) / 2);
    for (const bool locks : {true, false}) {
        // The menu runs its own event loop once shown, so the keys are queued to run after it
        // opens. The same entry locks on the first round and unlocks on the second.
        QTimer::singleShot(0, [] {
            QWidget* menu = QApplication::activePopupWidget();
            ASSERT_NE(menu, nullptr);
            QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        // Emitting the signal directly stands in for a right click at that point.
        emit outputs.customContextMenuRequested(onOutput4);
        EXPECT_EQ(panel.routing.IsLocked(4), locks);
    }
}

TEST_F(GridWindowTest, PreselectionMarksThenExecutesAsOneRecall)
{
    // With preselect on, clicks mark routes instead of sending them, and Execute stays disabled
    // while nothing is marked.
    ClickButton(window.PreselectBox());
    EXPECT_FALSE(window.ExecuteButton().isEnabled());
    ClickButton(window.VideoMode());
    Click(2, 3);
    ClickButton(window.AudioMode());
    // Audio on a cell whose video is already marked merges into one audio-and-video route; both
    // pending flags show at (2, 3).
    Click(2, 3);  // with the video: one audio-and-video route
    Click(4, 6);
    // A second click on the same cell in the same mode takes the mark away.
    Click(4, 6);  // taken back
    ClickButton(window.AudioVideoMode());
    Click(5, 1);
    ClickButton(window.VideoMode());
    Click(7, 12);
    EXPECT_TRUE(panel.sent.empty());
    EXPECT_EQ(Mark(2, 3), (CellMark{Origin::Unknown, Origin::Unknown, true, true}));
    EXPECT_EQ(Mark(7, 12), (CellMark{Origin::Unknown, Origin::Unknown, true, false}));
    EXPECT_EQ(Mark(4, 6), CellMark{});

    ClickButton(window.ExecuteButton());
    // Execute hands all marked routes to the panel's paced sending as one labelled recall, in the
    // order they were marked. Afterwards the marks clear and Execute is disabled again.
    EXPECT_EQ(panel.paced,
              (std::vector<FakePanel::Paced>{{QStringLiteral("预选"), {"00V03M02", "00V01M05", "00V12V07"}}}));
    EXPECT_EQ(Mark(2, 3), CellMark{});
    EXPECT_FALSE(window.ExecuteButton().isEnabled());
}

TEST_F(GridWindowTest, CancelDropsThePreselectionAndABusyRecallKeepsIt)
{
    ClickButton(window.PreselectBox());
    // Cancel drops the marks, and Execute with nothing marked hands nothing on.
    Click(1, 1);
    Click(2, 2);
    ClickButton(window.CancelButton());
    EXPECT_EQ(Mark(1, 1), CellMark{});
    EXPECT_TRUE(window.Crosspoints().Pending().Empty());
    ClickButton(window.ExecuteButton());
    EXPECT_TRUE(panel.paced.empty());

    Click(3, 3);
    // While the panel's pacing is busy, Execute sends nothing, keeps the marks and says so.
    panel.pacingBusy = true;
    ClickButton(window.ExecuteButton());
    EXPECT_TRUE(panel.paced.empty());
    EXPECT_TRUE(Mark(3, 3).pendingVideo);
    EXPECT_TRUE(window.Message().text().contains(QStringLiteral("未发送")));

    // Leaving preselect mode drops the marks too.
    ClickButton(window.PreselectBox());
    EXPECT_TRUE(window.Crosspoints().Pending().Empty());
    // Nothing in this test went out directly.
    EXPECT_TRUE(panel.sent.empty());
}

TEST_F(GridWindowTest, AnOutputLockedAfterItsPreselectionIsLeftOut)
{
    ClickButton(window.PreselectBox());
    Click(1, 4);
    Click(2, 4);
    // Output 2 is locked after it was marked, so Execute leaves its route out and reports one
    // skipped.
    panel.routing.Lock(2);
    ClickButton(window.ExecuteButton());
    ASSERT_EQ(panel.paced.size(), 1u);
    EXPECT_EQ(panel.paced[0].commands, std::vector<std::string>{"00V04M01"});
    EXPECT_TRUE(window.Message().text().contains(QStringLiteral("跳过1条"))) << window.Message().text().toStdString();
}

TEST_F(GridWindowTest, ThePreselectionIsSavedAsAScene)
{
    ClickButton(window.PreselectBox());
    Click(1, 4);
    ClickButton(window.VideoMode());
    Click(3, 2);
    ClickButton(window.SaveSceneButton());  // no name yet
    EXPECT_TRUE(scenes::LoadScenes(panel.store).empty());
    // Saving without a name stores nothing and leaves a message.
    EXPECT_FALSE(window.Message().text().isEmpty());

    window.SceneNameBox().setText(QStringLiteral("开场"));
    ClickButton(window.SaveSceneButton());
    const std::vector<scenes::Scene> stored = scenes::LoadScenes(panel.store);
    ASSERT_EQ(stored.size(), 1u);
    // A scene route holds input, output and mode, and comes with the default gap. Click(1, 4) in
    // mode M therefore becomes {4, 1, 'M'}.
    EXPECT_EQ(stored[0], (scenes::Scene{"开场", scenes::kDefaultGapMs, {{4, 1, 'M'}, {2, 3, 'V'}}}));

    ClickButton(window.SaveSceneButton());  // the same name again is refused
    EXPECT_EQ(scenes::LoadScenes(panel.store).size(), 1u);
    EXPECT_TRUE(window.Message().text().contains(QStringLiteral("重复")));
}

TEST_F(GridWindowTest, AChangeOfSizeKeepsWhatStillFits)
{
    // Output 6 is on input 10, which falls outside the smaller size.
    panel.Receive("A02->V03:A03;A06->V10:A10;");
    ClickButton(window.PreselectBox());
    Click(3, 2);
    Click(7, 1);

    // At 8 inputs and 4 outputs, output 2 on input 3 and the mark at output 3, input 2 still fit.
    // Output 6's route and output 7's mark do not.
    panel.routing.SetSize({8, 4});
    EXPECT_EQ(window.Crosspoints().rowCount(), 4);
    EXPECT_EQ(window.Crosspoints().columnCount(), 8);
    EXPECT_EQ(Mark(2, 3), (CellMark{Origin::ReadBack, Origin::ReadBack}));
    EXPECT_TRUE(Mark(3, 2).pendingVideo);
    EXPECT_EQ(window.Crosspoints().Pending().Routes(), (std::vector<scenes::SceneRoute>{{2, 3, 'M'}}));

    // Headers take names from ChannelNames, so the new input needs its name before the size grows.
    panel.inputNames.push_back("in 17");
    panel.routing.SetSize({17, 8});
    EXPECT_EQ(window.Crosspoints().columnCount(), 17);
    EXPECT_EQ(window.Crosspoints().headerData(16, Qt::Horizontal).toString(), QStringLiteral("17 in 17"));
    // Growing again does not bring back output 6's route, which was dropped at the shrink.
    EXPECT_EQ(Mark(6, 10), CellMark{});  // its output was gone meanwhile
    Click(8, 17);
    EXPECT_TRUE(Mark(8, 17).pendingVideo);
}

// Names written while the grid is open (a name editor, an import) show at once.
TEST_F(GridWindowTest, NamesWrittenWhileItIsOpenShowAtOnce)
{
    panel.inputNames[0] = "Camera";
    panel.outputNames[7] = "Projector";
    // Tells the grid that both input and output names changed; the headers then read the new
    // names.
    panel.ChannelNamesWritten(true, true);
    EXPECT_EQ(window.Crosspoints().headerData(0, Qt::Horizontal).toString(), QStringLiteral("1 Camera"));
    EXPECT_EQ(window.Crosspoints().headerData(7, Qt::Vertical).toString(), QStringLiteral("8 Projector"));
}

TEST_F(GridWindowTest, ZoomWithCtrlKeysAndWheel)
{
    // Ctrl+= grows the cells and Ctrl+- shrinks them, and both header section sizes follow the
    // cell size.
    const int start = View().CellSize();
    View().setFocus();
    QTest::keyClick(&View(), Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_GT(View().CellSize(), start);
    EXPECT_EQ(View().horizontalHeader()->sectionSize(0), View().CellSize());
    EXPECT_EQ(View().verticalHeader()->sectionSize(0), View().CellSize());
    QTest::keyClick(&View(), Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(&View(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_LT(View().CellSize(), start);

    const int before = View().CellSize();
    const QPointF at = View().viewport()->rect().center();
    // Two wheel steps with Ctrl zoom instead of scrolling. The size grows by 2 per step here, and
    // nothing is sent.
    QWheelEvent wheel(at, View().viewport()->mapToGlobal(at), {}, {0, 2 * QWheelEvent::DefaultDeltasPerStep},
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(View().viewport(), &wheel);
    EXPECT_EQ(View().CellSize(), before + 4);
    EXPECT_TRUE(panel.sent.empty());
}

TEST(GridToolTest, TheToolsMenuOpensTheOneNonModalGrid)
{
    FakePanel panel(16, 8);
    // The tool adds one action to the panel's tools menu. Triggering it shows a non-modal grid
    // parented to the panel's window, and triggering it again returns the same window instead of
    // opening a second.
    grid::GridTool tool(panel);
    const QList<QAction*> actions = panel.toolsMenu.actions();
    ASSERT_EQ(actions.size(), 1);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("交叉点矩阵..."));
    actions[0]->trigger();
    grid::GridWindow* window = tool.Window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("交叉点矩阵"));
    EXPECT_EQ(window->parentWidget(), panel.Window());
    EXPECT_EQ(window->Crosspoints().headerData(0, Qt::Vertical).toString(), QStringLiteral("1 out 1"));
    actions[0]->trigger();
    EXPECT_EQ(tool.Window(), window);
}

}  // namespace
