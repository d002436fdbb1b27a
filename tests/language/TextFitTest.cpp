// Every window and dialog in both languages: no label, button or check box
// text is wider than its widget, and each window keeps the size it has in
// Chinese. With VELMORA_SHOTS set to a folder, each window is also saved
// there as a PNG, for looking at.

#include "tests/app/FakeComm.h"
#include "tests/settings/ScriptedSeam.h"

#include "app/Tools.h"
#include "channelnames/ImportPreview.h"
#include "grid/GridTool.h"
#include "grid/CrosspointView.h"
#include "grid/GridWindow.h"
#include "grid/Legend.h"
#include "language/Translations.h"
#include "modal/ModalSeam.h"
#include "panel/Panel.h"
#include "protocol/Commands.h"
#include "remote/RemoteDialog.h"
#include "scenes/RecallProgress.h"
#include "scenes/SceneEditor.h"
#include "scenes/SceneRecall.h"
#include "scenes/ScenesTool.h"
#include "trafficlog/TrafficLog.h"
#include "trafficlog/TrafficLogWindow.h"
#include "window/NameEditor.h"
#include "window/TForm1.h"
#include "window/TForm2.h"
#include "window/TForm3.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

namespace {

using language::UiLanguage;

// The text as drawn: "&&" shows one "&", a single "&" marks the access key.
QString Shown(QString text)
{
    // "&&" is first swapped for \x01 so that removing single '&' spares it. For example, "A&&B &C"
    // becomes "A\x01B &C", then "A\x01B C", then "A&B C".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    return text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// Where the text of a button is drawn, by the widget's own style.
QRect TextArea(QAbstractButton& button)
{
    // The option is filled the way the button paints itself, icon included, since an icon takes
    // room from the text.
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    // Check boxes and radio buttons have their own content elements; every other button is
    // measured as a push button.
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<QCheckBox*>(&button)) element = QStyle::SE_CheckBoxContents;
    if (qobject_cast<QRadioButton*>(&button)) element = QStyle::SE_RadioButtonContents;
    return button.style()->subElementRect(element, &option, &button);
}

// One line per text that does not fit its widget.
QStringList Clipped(QWidget& window)
{
    QStringList found;
    const auto note = [&found](const QWidget& widget, const QString& text, int need, int have) {
        found << QStringLiteral("%1 \"%2\": needs %3, has %4").arg(widget.objectName(), text).arg(need).arg(have);
    };
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        // Widgets hidden within the window are never drawn, so they are not measured.
        if (!widget->isVisibleTo(&window)) continue;
        const QFontMetrics metrics(widget->font());
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            // A label with selected text is measured as it is; otherwise its access-key ampersands
            // are stripped as when drawn.
            const QString text = label->hasSelectedText() ? label->text() : Shown(label->text());
            // Empty labels and rich text, whose width the font metrics cannot give, are skipped.
            if (text.isEmpty() || label->textFormat() == Qt::RichText) continue;
            // The room for text is the contents rectangle shrunk by the label's margin on all four
            // sides.
            const QRect area = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                              -label->margin());
            if (label->wordWrap()) {
                // Wrapped text is laid out at the area's width inside a very tall rectangle, so
                // only the height it needs is compared.
                const int need = metrics.boundingRect(QRect(0, 0, area.width(), 100000), Qt::TextWordWrap, text).height();
                if (need > area.height()) note(*label, text, need, area.height());
                continue;
            }
            // Unwrapped text is checked line by line against the width.
            for (const QString& line : text.split(QLatin1Char('\n')))
                if (metrics.horizontalAdvance(line) > area.width())
                    note(*label, line, metrics.horizontalAdvance(line), area.width());
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            const QString text = Shown(button->text());
            const int have = TextArea(*button).width();
            if (!text.isEmpty() && metrics.horizontalAdvance(text) > have)
                note(*button, text, metrics.horizontalAdvance(text), have);
        }
    }
    return found;
}

// Han characters: in the English run, a text the panel wrote in Chinese.
bool HasHan(const QString& text)
{
    // Only one Han character is needed; an empty string has none.
    return std::ranges::any_of(text, [](QChar c) { return c.script() == QChar::Script_Han; });
}

// The panel's own texts in a window: its title, labels, buttons, hints and tool tips.
QStringList OwnTexts(QWidget& window)
{
    // Empty strings, such as missing tool tips, are collected as well and never count as Chinese.
    QStringList texts{window.windowTitle()};
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        texts << widget->toolTip();
        if (auto* label = qobject_cast<QLabel*>(widget)) texts << label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) texts << button->text();
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) texts << edit->placeholderText();
    }
    return texts;
}

// Every test runs once per language.
class TextFitTest : public ::testing::TestWithParam<UiLanguage> {
protected:
    void SetUp() override
    {
        // Settings for port COM3 with 16 inputs and 8 outputs, the matrix the grid test relies on.
        ASSERT_EQ(QProcess::execute(VELMORA_INITDB, {folder.path(), "--port", "COM3", "--inputs", "16", "--outputs", "8"}), 0);
        // Translations are installed before the window is built, so the window is created with
        // them in place.
        translations = std::make_unique<language::Translations>(GetParam(), QStringLiteral("velmora"));
        translations->Install();
        fakecomm::Reset();
        const UiLanguage running = GetParam();
        window = std::make_unique<TForm1>(folder.path().toStdString() + "/", nullptr,
                                          [running](TForm1& form) { AddTools(form.panel(), {}, running); });
        window->show();
    }

    // Checks the window's texts and (sameSize) its size against the Chinese one's.
    void Check(QWidget& shown, const QString& name, bool sameSize = true)
    {
        shown.show();
        QApplication::processEvents();
        const QStringList clipped = Clipped(shown);
        EXPECT_TRUE(clipped.isEmpty()) << name.toStdString() << ":\n" << clipped.join('\n').toStdString();
        // The map is static, so sizes stored by Chinese runs stay for the English runs. A size is
        // compared only when the Chinese run of that name has already stored one.
        static std::map<QString, QSize> chineseSizes;
        if (GetParam() == UiLanguage::Chinese) {
            chineseSizes[name] = shown.size();
        } else if (sameSize && chineseSizes.count(name)) {
            EXPECT_EQ(shown.size(), chineseSizes[name]) << name.toStdString() << " in English";
        }
        // Screenshots are named "<name>-<language code>.png" in the VELMORA_SHOTS folder.
        const QString shots = qEnvironmentVariable("VELMORA_SHOTS");
        if (!shots.isEmpty())
            shown.grab().save(QDir(shots).filePath(
                QStringLiteral("%1-%2.png").arg(name, language::UiLanguageCode(GetParam()))));
    }

    // In English no text the panel wrote is left in Chinese (the channel
    // names here are numbers, so anything Chinese is the panel's own).
    void ExpectEnglish(const QStringList& texts, const QString& name)
    {
        if (GetParam() != UiLanguage::English) return;
        for (const QString& text : texts) EXPECT_FALSE(HasHan(text)) << name.toStdString() << ": " << text.toStdString();
    }

    void Receive(const std::string& bytes)
    {
        TComm& comm = window->comm();
        // Bytes are fed straight into the comm's receive handler, as if the device sent them, with
        // a 16-bit length.
        comm.OnReceiveData(&comm, bytes.data(), static_cast<std::uint16_t>(bytes.size()));
    }

    QTemporaryDir folder;
    ScriptedSeam seam;
    modal::ScopedSeam seamInPlace{seam};
    std::unique_ptr<language::Translations> translations;
    // Declared last, so the window is destroyed before the translations, the seam and the folder.
    std::unique_ptr<TForm1> window;
};

TEST_P(TextFitTest, MainWindowAndSettingsDialogs)
{
    Check(*window, "main");
    TForm2 basic(window.get());
    Check(basic, "basic-settings");
    // A machine id of "01" and a callback that does nothing with the result.
    TForm3 machineId(window.get(), "01", [](const std::string&) {});
    Check(machineId, "machine-id");
    TForm4 inputNames(window->store().ADOQuery2, window.get());
    Check(inputNames, "input-names");
    TForm5 outputNames(window->store().ADOQuery3, window.get());
    Check(outputNames, "output-names");
}

TEST_P(TextFitTest, ToolWindows)
{
    auto* scenesTool = window->findChild<scenes::ScenesTool*>();
    // The editor has to be opened before Editor() is read.
    scenesTool->OpenEditor();
    Check(*scenesTool->Editor(), "scene-editor");
    scenes::RecallProgress progress(scenesTool->Recall(), window.get());
    Check(progress, "recall-progress");
    Check(window->findChild<TrafficLog*>()->ShowWindow(), "traffic-log");
    remote::RemoteDialog remoteDialog(window.get(), {}, QStringLiteral("x"));
    Check(remoteDialog, "remote-control");
    ImportReading reading;
    // One change and one skipped name, so both parts of the preview have a row to lay out.
    reading.plan.changes.push_back({{NameKind::Input, 1, QStringLiteral("讲台摄像机"), 2}, 0, QStringLiteral("输入1")});
    reading.plan.skipped.push_back({NameKind::Output, 99, QStringLiteral("投影机"), 3});
    // Re-reading in any encoding gives the same reading back.
    ImportPreview preview(reading, [reading](TextEncoding) { return reading; }, window.get());
    Check(preview, "import-preview");
}

// The grid at 16x8 with routes read back, one sent and not yet confirmed,
// one preselected, and a locked output the operator clicked on. Its size is
// the operator's, so only clipping counts.
TEST_P(TextFitTest, CrosspointGrid)
{
    Panel& panel = window->panel();
    // A status line with routes read back from the device, as the grid shows them.
    Receive("A01->V01:A01;A02->V03:A03;A03->V05:A06;A05->V16:A16;A08->V02:A02;\r\n");
    panel.SendRouteCommand(protocol::Route(6, 'V', 3));  // input 7 to output 4
    ASSERT_TRUE(panel.SetOutputLocked(6, true));
    auto& tool = *window->findChild<grid::GridTool*>();
    tool.Open();
    grid::GridWindow& grid = *tool.Window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    grid::CrosspointView& view = grid.View();
    const auto click = [&](int output, int input) {
        const QModelIndex cell = grid.Crosspoints().Cell(output, input);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(cell).center());
    };
    // The preselect box is clicked near its left edge, at mid-height.
    QTest::mouseClick(&grid.PreselectBox(), Qt::LeftButton, {}, QPoint(4, grid.PreselectBox().height() / 2));
    // This is the preselected crosspoint the later tool-tip check reads at (7, 9).
    click(7, 9);
    click(6, 2);  // locked: refused, and said
    grid.SceneNameBox().setText(QStringLiteral("Stage"));

    QStringList texts = OwnTexts(grid) + grid::Legend::Texts();
    const grid::CrosspointModel& crosspoints = grid.Crosspoints();
    // Tool tips for a route read back, the one sent but not confirmed, one on locked output 6, and
    // the preselected cell.
    for (const auto& [output, input] : {std::pair{1, 1}, {4, 7}, {6, 5}, {7, 9}})
        texts << crosspoints.data(crosspoints.Cell(output, input), Qt::ToolTipRole).toString();
    // Header sections are zero-based, so output n is section n-1.
    for (const int output : {1, 6})
        texts << crosspoints.headerData(output - 1, Qt::Vertical, Qt::DisplayRole).toString()
              << crosspoints.headerData(output - 1, Qt::Vertical, Qt::ToolTipRole).toString();
    texts << crosspoints.headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString();
    QHeaderView& outputs = *view.verticalHeader();
    // Queued before the emit below: the timer reads whichever popup is active when it fires, takes
    // its actions and closes it.
    QTimer::singleShot(0, [&texts] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (const QAction* action : menu->actions()) texts << action->text();
        menu->close();
    });
    // Asks for the context menu two pixels into section 5, the row of locked output 6.
    emit outputs.customContextMenuRequested(QPoint(outputs.width() / 2, outputs.sectionViewportPosition(5) + 2));
    ExpectEnglish(texts, "grid");

    const auto& legend = *grid.findChild<grid::Legend*>();
    // The legend must be at least as wide as its size hint.
    EXPECT_GE(legend.width(), legend.sizeHint().width()) << "the legend is cut off";
    // The grid's size is the operator's, so only clipping is checked.
    Check(grid, "grid", false);
}

// The main window's refusals for locked outputs and a recall's report of
// the outputs it left out.
TEST_P(TextFitTest, LockTexts)
{
    Panel& panel = window->panel();
    ASSERT_TRUE(panel.SetOutputLocked(1, true));
    auto& switchButton = *window->findChild<QAbstractButton*>(QStringLiteral("RzBmpButton5"));
    auto& allOutputs = *window->findChild<QAbstractButton*>(QStringLiteral("RzBmpButton2"));
    // With output 1 locked, switching and then selecting every output each give refusals.
    QTest::mouseClick(&switchButton, Qt::LeftButton);
    QTest::mouseClick(&allOutputs, Qt::LeftButton);
    for (int output = 2; output <= 8; ++output) ASSERT_TRUE(panel.SetOutputLocked(output, true));
    QTest::mouseClick(&allOutputs, Qt::LeftButton);
    QStringList texts;
    for (const RecordedBox& box : seam.boxes) texts << box.title << box.text;
    // Three recorded boxes, each adding a title and a text.
    ASSERT_EQ(texts.size(), 6);
    // A completed recall of "Stage" that reports outputs 2 and 5 as left out.
    texts << scenes::EndText(QStringLiteral("Stage"), 2, 2, scenes::SceneRecall::End::Completed, {2, 5});
    ExpectEnglish(texts, "locks");
}

// Qt's own buttons follow the language: 确定 in Chinese, OK in English.
TEST_P(TextFitTest, MessageBoxButtons)
{
    // The title and text are given in Chinese either way; only Qt's button text is checked against
    // the language.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("系统提示"), QStringLiteral("对不起,打开串口COM3失败!"),
                    QMessageBox::Ok, window.get());
    EXPECT_EQ(box.button(QMessageBox::Ok)->text(),
              GetParam() == UiLanguage::Chinese ? QStringLiteral("确定") : QStringLiteral("OK"));
    Check(box, "message-box", false);
}

// Chinese is listed first, and each instance is named by its language code.
INSTANTIATE_TEST_SUITE_P(BothLanguages, TextFitTest, ::testing::Values(UiLanguage::Chinese, UiLanguage::English),
                         [](const auto& info) { return std::string(language::UiLanguageCode(info.param)); });

}  // namespace
