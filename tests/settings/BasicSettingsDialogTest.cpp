// The basic settings dialog: its layout, the port list, and the OK checks in
// their order, then what a confirmed dialog stores.

#include "FormLayout.h"
#include "ScriptedSeam.h"
#include "SettingsFiles.h"
#include "settings/ErrorDisplay.h"
#include "settings/TForm2.h"
#include "ui_TForm2.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class BasicSettingsDialog : public ::testing::Test {
protected:
    ScriptedSeam seam;
    modal::ScopedSeam seamInPlace{seam};
    TForm2 dialog{nullptr};
};

TEST_F(BasicSettingsDialog, HasTheFormsLayout)
{
    EXPECT_EQ(dialog.windowTitle(), "基本设置");
    EXPECT_EQ(dialog.size(), QSize(368, 100));
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    ExpectControls(dialog, {{"Label1", {30, 24, 33, 13}, "串口"},
                            {"Label2", {171, 25, 45, 13}, "输入数"},
                            {"Label3", {17, 60, 45, 13}, "输出数"},
                            {"bsSkinComboBox1", {63, 21, 84, 20}, ""},
                            {"bsSkinEdit1", {220, 22, 76, 18}, ""},
                            {"bsSkinEdit2", {64, 58, 83, 18}, ""},
                            {"RzBmpButton5", {183, 59, 83, 24}, "确 定(&O)"},
                            {"RzBmpButton1", {273, 59, 83, 24}, "取 消(&C)"}});
    EXPECT_EQ(TabOrder(dialog, "bsSkinComboBox1", 5),
              (std::vector<QString>{"bsSkinComboBox1", "bsSkinEdit1", "bsSkinEdit2", "RzBmpButton5", "RzBmpButton1"}));
    dialog.show();
    EXPECT_EQ(PaintedColour(*dialog.findChild<QWidget*>("Panel1"), {3, 3}), QColor(0, 105, 155));
    EXPECT_TRUE(dialog.findChild<QWidget*>("Panel1")->styleSheet().contains("color: rgb(242, 242, 242)"));
    EXPECT_FALSE(dialog.ui().bsSkinComboBox1->isEditable());
}

TEST_F(BasicSettingsDialog, PortListHoldsCom1ToCom8AndSelectsIgnoringCase)
{
    QComboBox& ports = *dialog.ui().bsSkinComboBox1;
    ASSERT_EQ(ports.count(), 8);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(ports.itemText(i), QString("COM%1").arg(i + 1));
    EXPECT_EQ(ports.currentIndex(), -1);

    struct Case {
        const char* stored;
        int index;
        const char* handedBack;
    };
    for (const Case& c : {Case{"com3", 2, "COM3"}, Case{"COM8", 7, "COM8"}, Case{"COM9", -1, ""}, Case{"", -1, ""}}) {
        SCOPED_TRACE(c.stored);
        dialog.Load({c.stored, "16", "8"});
        EXPECT_EQ(ports.currentIndex(), c.index);
        EXPECT_EQ(ports.currentText(), c.index < 0 ? "" : c.handedBack);
        EXPECT_EQ(dialog.Values().com, c.handedBack);
    }
    EXPECT_EQ(dialog.ui().bsSkinEdit1->text(), "16");
    EXPECT_EQ(dialog.ui().bsSkinEdit2->text(), "8");
}

TEST_F(BasicSettingsDialog, OkChecksEmptyThenIntegerThenRange)
{
    const QString empty = "对不起,输入及输出通道数不能为空!";
    const QString range = "对不起,输入及输出通道数必须为1--128!";
    struct Case {
        const char* inputs;
        const char* outputs;
        QString warning;     // "" when none
        QString conversion;  // the error display's text, "" when none
    };
    const Case cases[] = {
        {"0", "5", range, ""},           {"129", "5", range, ""},       {"-1", "5", range, ""},
        {"5", "0", range, ""},           {"5", "129", range, ""},       {"1", "128", "", ""},
        {"128", "1", "", ""},            {"   ", "5", empty, ""},       {"\t", "5", empty, ""},
        {"5", "", empty, ""},            {"", "abc", empty, ""},        {"abc", "5", "", "'abc' is not a valid integer value."},
        {"abc", "999", "", "'abc' is not a valid integer value."},      {" 12", "12", "", ""},
        {"12 ", "5", "", "'12 ' is not a valid integer value."},        {"5", "x", "", "'x' is not a valid integer value."},
        {"$20", "0x10", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.inputs) + " / " + c.outputs);
        TForm2 form(nullptr);
        seam.boxes.clear();
        form.Load({"COM1", c.inputs, c.outputs});
        form.show();
        form.ui().RzBmpButton5->click();
        const bool accepted = c.warning.isEmpty() && c.conversion.isEmpty();
        EXPECT_EQ(form.result(), accepted ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(form.isVisible(), !accepted);
        ASSERT_EQ(seam.boxes.size(), accepted ? 0u : 1u);
        if (accepted) continue;
        const RecordedBox& box = seam.boxes[0];
        EXPECT_EQ(box.owner, &form);
        if (!c.warning.isEmpty()) {
            EXPECT_EQ(box.icon, modal::Icon::Warning);
            EXPECT_EQ(box.title, "系统提示");
            EXPECT_EQ(box.text, c.warning);
        } else {
            EXPECT_EQ(box.icon, modal::Icon::Error);
            EXPECT_EQ(box.title, modal::ApplicationTitle());
            EXPECT_EQ(box.text, c.conversion);
        }
        // The operator's text stays as typed.
        EXPECT_EQ(form.ui().bsSkinEdit1->text(), c.inputs);
        EXPECT_EQ(form.ui().bsSkinEdit2->text(), c.outputs);
    }
}

TEST_F(BasicSettingsDialog, ConfirmedValuesAreStoredAndShownNextTime)
{
    settings_test::TempFolder folder;
    settings_test::MakeSettingsFile(folder.Path(), "INSERT INTO swset (com, incount, outcount) VALUES ('com3', 16, 8);");
    SettingsStore store;
    store.ConnectAtStartup(folder.Path());

    dialog.Load(ReadSwitcherSettings(store));
    EXPECT_EQ(dialog.ui().bsSkinComboBox1->currentText(), "COM3");
    dialog.ui().bsSkinEdit1->setText("$20");
    dialog.ui().bsSkinEdit2->setText(" 12");
    dialog.ui().RzBmpButton5->click();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    SaveSwitcherSettings(store, dialog.Values());
    EXPECT_EQ(settings_test::ReadTable(folder.SettingsFile(), "swset")[0],
              (std::vector<std::string>{"1", "<null>", "COM3", "32", "12"}));

    TForm2 next(nullptr);
    next.Load(ReadSwitcherSettings(store));
    EXPECT_EQ(next.ui().bsSkinEdit1->text(), "32");

    // A name that is not in the list is shown as no choice and saved empty.
    settings_test::ExecuteOnFile(folder.SettingsFile(), "UPDATE swset SET com = 'COM9'");
    SettingsStore reopened;
    reopened.ConnectAtStartup(folder.Path());
    TForm2 other(nullptr);
    other.Load(ReadSwitcherSettings(reopened));
    other.ui().RzBmpButton5->click();
    SaveSwitcherSettings(reopened, other.Values());
    EXPECT_EQ(settings_test::ReadTable(folder.SettingsFile(), "swset")[0][2], "");
}

TEST_F(BasicSettingsDialog, CancelClosesWithTheCancelResult)
{
    dialog.Load({"COM1", "4", "4"});
    dialog.show();
    dialog.ui().RzBmpButton1->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

}  // namespace
