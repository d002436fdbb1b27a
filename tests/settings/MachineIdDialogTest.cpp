// The machine-ID dialog: its layout, the blank check and what is sent.

#include "FormLayout.h"
#include "ScriptedSeam.h"
#include "window/TForm3.h"
#include "ui_TForm3.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class MachineIdDialog : public ::testing::Test {
protected:
    // The send callback appends each command to sent, so a test sees exactly what the dialog hands
    // over.
    TForm3::SendCommand Recorder()
    {
        return [this](const std::string& command) { sent.push_back(command); };
    }

    ScriptedSeam seam;
    modal::ScopedSeam seamInPlace{seam};
    std::vector<std::string> sent;
};

TEST_F(MachineIdDialog, HasTheFormsLayoutAndShowsTheKnownId)
{
    // The second argument is the known ID, shown in the edit when the dialog opens.
    TForm3 dialog(nullptr, "07", Recorder());
    EXPECT_EQ(dialog.windowTitle(), "ID设置");
    EXPECT_EQ(dialog.size(), QSize(363, 87));
    ExpectControls(dialog, {{"Label3", {17, 36, 45, 13}, "矩阵ID"},
                            {"bsSkinEdit2", {64, 34, 83, 18}, ""},
                            {"Label1", {64, 64, 49, 13}, "如01"},
                            {"RzBmpButton5", {175, 33, 83, 24}, "设 置(&O)"},
                            {"RzBmpButton1", {273, 33, 83, 24}, "取 消(&C)"}});
    EXPECT_EQ(TabOrder(dialog, "bsSkinEdit2", 3),
              (std::vector<QString>{"bsSkinEdit2", "RzBmpButton5", "RzBmpButton1"}));
    EXPECT_EQ(dialog.ui().bsSkinEdit2->text(), "07");
    dialog.show();
    EXPECT_TRUE(dialog.ui().Label1->styleSheet().contains("rgb(255, 0, 0)"));
    EXPECT_EQ(PaintedColour(*dialog.findChild<QWidget*>("Panel1"), {3, 3}), QColor(0, 105, 155));
}

TEST_F(MachineIdDialog, SendsDytAndTheFirstTwoBytesOfTheTrimmedId)
{
    struct Case {
        const char* typed;
        const char* command;
    };
    // The typed ID is trimmed, and at most its first two characters follow "DYT": " 7 " gives
    // DYT7, "123" gives DYT12, and " 07 " keeps its zero as DYT07.
    for (const Case& c : {Case{" 7 ", "DYT7"}, Case{"123", "DYT12"}, Case{"5", "DYT5"}, Case{" 07 ", "DYT07"},
                          Case{"ab", "DYTab"}}) {
        SCOPED_TRACE(c.typed);
        sent.clear();
        seam.boxes.clear();
        TForm3 dialog(nullptr, "", Recorder());
        dialog.show();
        dialog.ui().bsSkinEdit2->setText(c.typed);
        dialog.ui().RzBmpButton5->click();
        // Exactly one command per click.
        EXPECT_EQ(sent, (std::vector<std::string>{c.command}));
        // A warning box follows the send, and the dialog then closes Accepted.
        ASSERT_EQ(seam.boxes.size(), 1u);
        EXPECT_EQ(seam.boxes[0].title, "提示");
        EXPECT_EQ(seam.boxes[0].text, "机器重新上电后才能生效");
        EXPECT_EQ(seam.boxes[0].icon, modal::Icon::Warning);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_FALSE(dialog.isVisible());
    }
}

TEST_F(MachineIdDialog, BlankIdIsRefusedAndNothingSent)
{
    // Empty and whitespace-only IDs both count as blank once trimmed.
    for (const char* typed : {"", "   ", "\t"}) {
        SCOPED_TRACE(typed);
        seam.boxes.clear();
        TForm3 dialog(nullptr, "", Recorder());
        dialog.show();
        dialog.ui().bsSkinEdit2->setText(typed);
        dialog.ui().RzBmpButton5->click();
        // sent is never cleared here, so staying empty proves that no case sent anything.
        EXPECT_TRUE(sent.empty());
        ASSERT_EQ(seam.boxes.size(), 1u);
        EXPECT_EQ(seam.boxes[0].title, "提示");
        EXPECT_EQ(seam.boxes[0].text, "ID号不能为空");
        EXPECT_EQ(seam.boxes[0].owner, &dialog);
        // The refused dialog stays open for another try.
        EXPECT_TRUE(dialog.isVisible());
    }
}

}  // namespace
