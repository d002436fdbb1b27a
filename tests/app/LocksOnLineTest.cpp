// Output locks on a pseudo-terminal pair through the real serial component,
// with the tools composed as the program composes them: the exact bytes the
// switcher reads from the switch and all-outputs buttons and from the
// crosspoint grid's clicks and keys, with and without locked outputs.

#include "LineSettingsFile.h"
#include "PtyPair.h"
#include "ToolsMenuEntry.h"

#include "ui_TForm1.h"

#include "app/Tools.h"
#include "grid/CrosspointModel.h"
#include "grid/CrosspointView.h"
#include "grid/GridWindow.h"
#include "modal/ModalSeam.h"
#include "tests/settings/ScriptedSeam.h"
#include "window/TForm1.h"

#include <QAction>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>

namespace {

using std::chrono::milliseconds;

class LocksOnLine : public ::testing::Test {
protected:
    void SetUp() override
    {
        WriteLineSettingsFile(Folder(), pty.SlavePath(), 16, 8);
        window = std::make_unique<TForm1>(Folder(), nullptr, [](TForm1& form) { AddTools(form.panel(), {}); });
        ASSERT_EQ(pty.Read(14, milliseconds(2000)), "GETID00QUERY00");
    }

    std::string Folder() const { return folder.path().toStdString() + "/"; }

    void Lock(const std::set<int>& outputs)
    {
        for (int output = 1; output <= 8; ++output) window->panel().SetOutputLocked(output, outputs.contains(output));
    }

    // What the switcher reads until count bytes came or the limit passed,
    // the window's event loop running meanwhile (paced routes need it).
    std::string Read(std::size_t count, milliseconds limit = milliseconds(3000))
    {
        std::string bytes;
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (bytes.size() < count && std::chrono::steady_clock::now() < deadline) {
            bytes += pty.Read(count - bytes.size(), milliseconds(2));
            QTest::qWait(1);
        }
        return bytes;
    }
    // The next bytes on the line after whatever the action sent: 读回状态
    // adds its query, so that an action that sent nothing reads as the query alone.
    std::string SentThenQuery(std::size_t expected)
    {
        window->ui().RzBmpButton1->click();
        return Read(expected + 9);
    }

    QTemporaryDir folder;
    PtyPair pty;
    ScriptedSeam seam;
    modal::ScopedSeam seamInPlace{seam};
    std::unique_ptr<TForm1> window;
};

TEST_F(LocksOnLine, TheSwitchButtonRefusesOnlyALockedOutput)
{
    struct Case {
        std::set<int> locked;
        int output;  // selected, from 1
        const char* bytes;
        const char* box;  // the message box's text; none when the route went out
    };
    const Case cases[] = {
        {{}, 2, "00V04M02", nullptr},
        {{2}, 2, "", "对不起,输出2已锁定,不能切换!"},
        {{2}, 3, "00V04M03", nullptr},
        {{2, 8}, 8, "", "对不起,输出8已锁定,不能切换!"},
        {{}, 8, "00V04M08", nullptr},
    };
    window->ui().bsSkinComboBox1->setCurrentIndex(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        Lock(c.locked);
        seam.boxes.clear();
        window->ui().Label6->clear();
        window->ui().bsSkinComboBox2->setCurrentIndex(c.output - 1);
        window->ui().RzBmpButton5->click();
        EXPECT_EQ(SentThenQuery(std::string(c.bytes).size()), std::string(c.bytes) + "00QUERY00");
        if (c.box) {
            ASSERT_EQ(seam.boxes.size(), 1u);
            EXPECT_EQ(seam.boxes[0].title, QStringLiteral("系统提示"));
            EXPECT_EQ(seam.boxes[0].text, QString::fromUtf8(c.box));
            EXPECT_EQ(window->ui().Label6->text(), QString());
        } else {
            EXPECT_TRUE(seam.boxes.empty());
            EXPECT_EQ(window->ui().Label6->text(), QStringLiteral("协议:") + c.bytes);
        }
    }
}

TEST_F(LocksOnLine, AllOutputsRoutesToEachUnlockedOutputOneAtATime)
{
    struct Case {
        std::set<int> locked;
        std::string bytes;  // then the paced routes' status query, when there are any
        QString box;
    };
    const Case cases[] = {
        {{}, "00VM03TOALL", {}},
        {{2, 7}, "00V03M0100V03M0300V03M0400V03M0500V03M0600V03M0800QUERY00",
         QStringLiteral("2个输出已锁定,不切换;其余6个输出逐个切换。")},
        {{1, 2, 3, 4, 5, 6, 7}, "00V03M0800QUERY00", QStringLiteral("7个输出已锁定,不切换;其余1个输出逐个切换。")},
        {{1, 2, 3, 4, 5, 6, 7, 8}, "", QStringLiteral("对不起,所有输出都已锁定,不能切换!")},
    };
    window->ui().bsSkinComboBox1->setCurrentIndex(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        Lock(c.locked);
        seam.boxes.clear();
        window->ui().RzBmpButton2->click();
        EXPECT_EQ(Read(c.bytes.size()), c.bytes);
        EXPECT_EQ(SentThenQuery(0), "00QUERY00");  // nothing more came
        if (c.box.isEmpty()) {
            EXPECT_TRUE(seam.boxes.empty());
        } else {
            ASSERT_EQ(seam.boxes.size(), 1u);
            EXPECT_EQ(seam.boxes[0].text, c.box);
        }
    }
}

TEST_F(LocksOnLine, TheGridRoutesUnlockedOutputsAndRefusesLockedOnes)
{
    ToolsMenuEntry(*window, QStringLiteral("交叉点矩阵...")).trigger();
    auto* grid = window->findChild<grid::GridWindow*>();
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(grid));
    grid::CrosspointView& view = grid->View();
    const auto click = [&](int output, int input) {
        const QModelIndex cell = grid->Crosspoints().Cell(output, input);
        view.scrollTo(cell);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(cell).center());
    };
    const auto key = [&](int output, int input, Qt::Key pressed, Qt::KeyboardModifiers modifiers = {}) {
        view.setFocus();
        view.setCurrentIndex(grid->Crosspoints().Cell(output, input));
        QTest::keyClick(&view, pressed, modifiers);
    };

    key(3, 1, Qt::Key_L, Qt::ControlModifier);  // locks output 3, on the file too
    EXPECT_EQ(window->panel().Routing().Locks(), std::set<int>{3});
    click(2, 5);
    EXPECT_EQ(SentThenQuery(8), "00V05M0200QUERY00");
    click(3, 5);
    EXPECT_EQ(SentThenQuery(0), "00QUERY00");
    QTest::mouseClick(&grid->VideoMode(), Qt::LeftButton);
    key(3, 6, Qt::Key_Space);
    EXPECT_EQ(SentThenQuery(0), "00QUERY00");
    key(4, 6, Qt::Key_Space);
    EXPECT_EQ(SentThenQuery(8), "00V06V0400QUERY00");
    EXPECT_TRUE(seam.boxes.empty());  // the grid says it in its own window

    key(3, 1, Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(window->panel().Routing().Locks().empty());
    key(3, 6, Qt::Key_Space);
    EXPECT_EQ(SentThenQuery(8), "00V06V0300QUERY00");
}

}  // namespace
