// The basic settings dialog: its layout, the port list, and the OK checks in
// their order, then what a confirmed dialog stores.

#include "FormLayout.h"
#include "ScriptedSeam.h"
#include "SettingsFiles.h"
#include "modal/ErrorDisplay.h"
#include "window/PresentPorts.h"
#include "window/TForm2.h"
#include "ui_TForm2.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Collects every item text in index order, so a test can compare the whole list at once, including
// entries appended after the fixed COM items.
QStringList Entries(const QComboBox& box)
{
    QStringList entries;
    for (int i = 0; i < box.count(); ++i) entries << box.itemText(i);
    return entries;
}

// Index i holds COM(i+1): COM3 is index 2 and COM8 index 7, which the cases below rely on.
const QStringList kComEntries{"COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8"};

// Members are built in declaration order, so the port enumeration and the message seam are in
// place before the dialog is constructed and fills its port list.
class BasicSettingsDialog : public ::testing::Test {
protected:
    std::vector<PresentPort> present;  // what the machine has, as the dialog opens
    // The enumeration reads present through the lambda when a form is built, so the fixture's
    // dialog saw an empty list; a test that assigns present must build a new TForm2 to see those
    // ports.
    ScopedPortEnumeration portsInPlace{[this] { return present; }};
    ScriptedSeam seam;
    // Every message box the dialog raises lands in seam.boxes, where tests read its owner, icon,
    // title and text.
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
    // Five Tab stops from the port box: port, input count, output count, OK, Cancel.
    EXPECT_EQ(TabOrder(dialog, "bsSkinComboBox1", 5),
              (std::vector<QString>{"bsSkinComboBox1", "bsSkinEdit1", "bsSkinEdit2", "RzBmpButton5", "RzBmpButton1"}));
    dialog.show();
    EXPECT_EQ(PaintedColour(*dialog.findChild<QWidget*>("Panel1"), {3, 3}), QColor(0, 105, 155));
    EXPECT_TRUE(dialog.findChild<QWidget*>("Panel1")->styleSheet().contains("color: rgb(242, 242, 242)"));
    // The port box cannot be typed into; a stored value missing from the list is appended as an
    // entry instead (see the next test).
    EXPECT_FALSE(dialog.ui().bsSkinComboBox1->isEditable());
}

TEST_F(BasicSettingsDialog, PortListHoldsCom1ToCom8AndSelectsIgnoringCase)
{
    QComboBox& ports = *dialog.ui().bsSkinComboBox1;
    EXPECT_EQ(Entries(ports), kComEntries);
    // Nothing is selected before Load: index -1.
    EXPECT_EQ(ports.currentIndex(), -1);

    struct Case {
        const char* stored;
        int index;
        const char* handedBack;
    };
    // COM1 is the entry at index 0: a choice there is a choice, not none.
    for (const Case& c : {Case{"com3", 2, "COM3"}, Case{"COM1", 0, "COM1"}, Case{"COM8", 7, "COM8"}, Case{"", -1, ""}}) {
        SCOPED_TRACE(c.stored);
        // Load takes port, input text and output text in that order. For example, "com3" matches
        // "COM3" ignoring case, so index 2 is selected and Values() hands back the list's spelling
        // "COM3", not the stored one.
        dialog.Load({c.stored, "16", "8"});
        // A value matching a COM entry reuses it, so the count stays 8 across all four loads.
        EXPECT_EQ(ports.count(), 8);
        EXPECT_EQ(ports.currentIndex(), c.index);
        // At index -1 currentText is empty, so an empty stored port selects nothing and hands back
        // "".
        EXPECT_EQ(ports.currentText(), c.index < 0 ? "" : c.handedBack);
        EXPECT_EQ(dialog.Values().com, c.handedBack);
    }
    // The last Load, with an empty port, still filled both count edits.
    EXPECT_EQ(dialog.ui().bsSkinEdit1->text(), "16");
    EXPECT_EQ(dialog.ui().bsSkinEdit2->text(), "8");
}

TEST_F(BasicSettingsDialog, PortListOffersThePortsPresentAfterTheComEntries)
{
    const QString byId = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K1234-if00-port0";
    // ttyACM0 appears twice, and ttyS1 is a device the COM2 entry already stands for.
    present = {{byId, "ttyUSB0", "FTDI", "FT232R USB UART"},
               {"/dev/ttyACM0", "ttyACM0", "", ""},
               {"/dev/ttyS1", "ttyS1", "", "16550A"},  // a UART the COM entries name already
               {"/dev/ttyACM0", "ttyACM0", "", ""}};
    // A fresh form, because the fixture's dialog enumerated ports while present was empty.
    TForm2 form(nullptr);
    QComboBox& ports = *form.ui().bsSkinComboBox1;
    // The by-id path lands at index 8 and /dev/ttyACM0 at 9; ttyS1 adds nothing because COM2
    // covers it, and the duplicate ttyACM0 is listed once.
    EXPECT_EQ(Entries(ports), (kComEntries + QStringList{byId, "/dev/ttyACM0"}));
    EXPECT_EQ(ports.currentIndex(), -1);
    // A tooltip has one line per non-empty field (device, then the third and fourth fields);
    // ttyACM0 has neither, so only its device line remains.
    EXPECT_EQ(ports.itemData(8, Qt::ToolTipRole).toString(), "设备:ttyUSB0\n厂商:FTDI\n产品:FT232R USB UART");
    EXPECT_EQ(ports.itemData(9, Qt::ToolTipRole).toString(), "设备:ttyACM0");
    // COM2 at index 1 takes ttyS1's fields, product included, while COM1 at index 0, absent from
    // present, still names ttyS0: COM n maps to ttyS(n-1).
    EXPECT_EQ(ports.itemData(1, Qt::ToolTipRole).toString(), "设备:ttyS1\n产品:16550A");
    EXPECT_EQ(ports.itemData(0, Qt::ToolTipRole).toString(), "设备:ttyS0");
    // The closed box keeps its place and width; the open list shows whole names.
    EXPECT_EQ(ports.geometry(), QRect(63, 21, 84, 20));
    // Only the dropdown view is widened past the longest name's text width.
    EXPECT_GT(ports.view()->minimumWidth(), ports.fontMetrics().horizontalAdvance(byId));

    struct Case {
        const char* what;
        QString stored;
        int index;
        QString handedBack;
    };
    // Index 10 means the stored value matched nothing and was appended after the 10 entries, and
    // Values() hands it back as stored. The kernel name ttyUSB0 does not match the by-id path of
    // that device, and COM9 is not among COM1..COM8.
    const Case cases[] = {
        {"present, other case", "/DEV/TTYACM0", 9, "/dev/ttyACM0"},
        {"by-id name", byId, 8, byId},
        {"unplugged adapter", "/dev/serial/by-id/usb-Prolific_PL2303-if00-port0", 10,
         "/dev/serial/by-id/usb-Prolific_PL2303-if00-port0"},
        {"no such COM entry", "COM9", 10, "COM9"},
        {"plain kernel name", "ttyUSB0", 10, "ttyUSB0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case builds its own form, so an entry appended in one case cannot show up in the
        // next.
        TForm2 next(nullptr);
        QComboBox& list = *next.ui().bsSkinComboBox1;
        next.Load({c.stored.toStdString(), "16", "8"});
        EXPECT_EQ(list.currentIndex(), c.index);
        // For example, a matched value leaves 10 entries, while an appended one at index 10 makes
        // 11.
        EXPECT_EQ(list.count(), std::max(10, c.index + 1));
        EXPECT_EQ(next.Values().com, c.handedBack.toStdString());
        if (c.index == 10) {
            // An appended entry gets its own tooltip and widens the dropdown to fit it as well.
            EXPECT_EQ(list.itemData(10, Qt::ToolTipRole).toString(), "设置中保存的串口,当前未找到");
            EXPECT_GT(list.view()->minimumWidth(), list.fontMetrics().horizontalAdvance(c.stored));
        }
    }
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
    // The checks run in order: a blank field (either one), then integer conversion, then the range
    // 1..128. So "abc"/"999" reports conversion, not range, and "0"/"5" converts and then fails
    // range. " 12" converts but "12 " does not. "$20" and "0x10" convert as hex to 32 and 16.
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
        // The fixture's seam is shared across cases, so its record is cleared each time.
        seam.boxes.clear();
        form.Load({"COM1", c.inputs, c.outputs});
        // Shown so that isVisible can tell whether OK closed the dialog.
        form.show();
        form.ui().RzBmpButton5->click();
        // A case with no expected message must close the dialog Accepted; any failed check leaves
        // it open with the Rejected result.
        const bool accepted = c.warning.isEmpty() && c.conversion.isEmpty();
        EXPECT_EQ(form.result(), accepted ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(form.isVisible(), !accepted);
        // Exactly one box: the first failed check ends the OK handling, even when both fields are
        // bad.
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
            // Conversion failures use the error icon and the application title rather than the
            // warning's own title.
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
    // The stored port is the lowercase "com3".
    settings_test::MakeSettingsFile(folder.Path(), "INSERT INTO swset (com, incount, outcount) VALUES ('com3', 16, 8);");
    SettingsStore store;
    store.ConnectAtStartup(folder.Path());

    dialog.Load(ReadSwitcherSettings(store));
    EXPECT_EQ(dialog.ui().bsSkinComboBox1->currentText(), "COM3");
    // "$20" converts to 32 and " 12" converts despite its leading blank, so OK accepts both.
    dialog.ui().bsSkinEdit1->setText("$20");
    dialog.ui().bsSkinEdit2->setText(" 12");
    dialog.ui().RzBmpButton5->click();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    SaveSwitcherSettings(store, dialog.Values());
    // The row reads id 1, a null column, the list's spelling "COM3" rather than the stored "com3",
    // and the converted integers 32 and 12 rather than the typed text.
    EXPECT_EQ(settings_test::ReadTable(folder.SettingsFile(), "swset")[0],
              (std::vector<std::string>{"1", "<null>", "COM3", "32", "12"}));

    TForm2 next(nullptr);
    next.Load(ReadSwitcherSettings(store));
    // The next load shows the converted number, so "$20" comes back as "32".
    EXPECT_EQ(next.ui().bsSkinEdit1->text(), "32");

}

// Confirmed unchanged, the dialog saves the very port it was given, and the
// row is written even though nothing in it changed.
TEST_F(BasicSettingsDialog, UnchangedConfirmWritesTheSamePortBack)
{
    present = {{"/dev/ttyACM0", "ttyACM0", "", ""}};
    // Covers a listed COM entry, an unlisted one, a present port, an absent by-id path, and an
    // empty port.
    for (const std::string stored :
         {"COM1", "COM9", "/dev/ttyACM0", "/dev/serial/by-id/usb-Prolific_PL2303-if00-port0", ""}) {
        SCOPED_TRACE(stored);
        settings_test::TempFolder folder;
        settings_test::MakeSettingsFile(folder.Path(), "INSERT INTO swset (com, incount, outcount) VALUES ('" +
                                                           stored + "', 16, 8);");
        SettingsStore store;
        store.ConnectAtStartup(folder.Path());
        // Someone changes the file while the panel runs.
        settings_test::ExecuteOnFile(folder.SettingsFile(), "UPDATE swset SET com = 'COM4', incount = 99");

        TForm2 form(nullptr);
        form.Load(ReadSwitcherSettings(store));
        form.ui().RzBmpButton5->click();
        ASSERT_EQ(form.result(), QDialog::Accepted);
        // The unchanged save still rewrites the row, putting stored, 16 and 8 back over COM4 and
        // 99.
        SaveSwitcherSettings(store, form.Values());
        EXPECT_EQ(settings_test::ReadTable(folder.SettingsFile(), "swset")[0],
                  (std::vector<std::string>{"1", "<null>", stored, "16", "8"}));
    }
}

TEST_F(BasicSettingsDialog, CancelClosesWithTheCancelResult)
{
    dialog.Load({"COM1", "4", "4"});
    dialog.show();
    // Cancel closes the dialog Rejected without running any of the OK checks.
    dialog.ui().RzBmpButton1->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

}  // namespace
