// Every window and dialog in both languages: no label, button or check box
// text is wider than its widget, and each window keeps the size it has in
// Chinese. With VELMORA_SHOTS set to a folder, each window is also saved
// there as a PNG, for looking at.

#include "tests/app/FakeComm.h"
#include "tests/settings/ScriptedSeam.h"

#include "app/Tools.h"
#include "channelnames/ImportPreview.h"
#include "language/Translations.h"
#include "modal/ModalSeam.h"
#include "remote/RemoteDialog.h"
#include "scenes/RecallProgress.h"
#include "scenes/SceneEditor.h"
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
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

using language::UiLanguage;

// The text as drawn: "&&" shows one "&", a single "&" marks the access key.
QString Shown(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    return text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// Where the text of a button is drawn, by the widget's own style.
QRect TextArea(QAbstractButton& button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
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
        if (!widget->isVisibleTo(&window)) continue;
        const QFontMetrics metrics(widget->font());
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            const QString text = label->hasSelectedText() ? label->text() : Shown(label->text());
            if (text.isEmpty() || label->textFormat() == Qt::RichText) continue;
            const QRect area = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                              -label->margin());
            if (label->wordWrap()) {
                const int need = metrics.boundingRect(QRect(0, 0, area.width(), 100000), Qt::TextWordWrap, text).height();
                if (need > area.height()) note(*label, text, need, area.height());
                continue;
            }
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

class TextFitTest : public ::testing::TestWithParam<UiLanguage> {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QProcess::execute(VELMORA_INITDB, {folder.path(), "--port", "COM3"}), 0);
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
        static std::map<QString, QSize> chineseSizes;
        if (GetParam() == UiLanguage::Chinese) {
            chineseSizes[name] = shown.size();
        } else if (sameSize && chineseSizes.count(name)) {
            EXPECT_EQ(shown.size(), chineseSizes[name]) << name.toStdString() << " in English";
        }
        const QString shots = qEnvironmentVariable("VELMORA_SHOTS");
        if (!shots.isEmpty())
            shown.grab().save(QDir(shots).filePath(
                QStringLiteral("%1-%2.png").arg(name, language::UiLanguageCode(GetParam()))));
    }

    QTemporaryDir folder;
    ScriptedSeam seam;
    modal::ScopedSeam seamInPlace{seam};
    std::unique_ptr<language::Translations> translations;
    std::unique_ptr<TForm1> window;
};

TEST_P(TextFitTest, MainWindowAndSettingsDialogs)
{
    Check(*window, "main");
    TForm2 basic(window.get());
    Check(basic, "basic-settings");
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
    scenesTool->OpenEditor();
    Check(*scenesTool->Editor(), "scene-editor");
    scenes::RecallProgress progress(scenesTool->Recall(), window.get());
    Check(progress, "recall-progress");
    Check(window->findChild<TrafficLog*>()->ShowWindow(), "traffic-log");
    remote::RemoteDialog remoteDialog(window.get(), {}, QStringLiteral("x"));
    Check(remoteDialog, "remote-control");
    ImportReading reading;
    reading.plan.changes.push_back({{NameKind::Input, 1, QStringLiteral("讲台摄像机"), 2}, 0, QStringLiteral("输入1")});
    reading.plan.skipped.push_back({NameKind::Output, 99, QStringLiteral("投影机"), 3});
    ImportPreview preview(reading, [reading](TextEncoding) { return reading; }, window.get());
    Check(preview, "import-preview");
}

// Qt's own buttons follow the language: 确定 in Chinese, OK in English.
TEST_P(TextFitTest, MessageBoxButtons)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("系统提示"), QStringLiteral("对不起,打开串口COM3失败!"),
                    QMessageBox::Ok, window.get());
    EXPECT_EQ(box.button(QMessageBox::Ok)->text(),
              GetParam() == UiLanguage::Chinese ? QStringLiteral("确定") : QStringLiteral("OK"));
    Check(box, "message-box", false);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, TextFitTest, ::testing::Values(UiLanguage::Chinese, UiLanguage::English),
                         [](const auto& info) { return std::string(language::UiLanguageCode(info.param)); });

}  // namespace
