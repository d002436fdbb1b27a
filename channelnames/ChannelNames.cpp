/*
 * Adds import and export of channel names to the panel's tools menu, each run through
 * modal::RunShowingErrors with the panel's window as owner. Export reads the name tables from the
 * settings store and writes them as CSV to a chosen file. Import reads a chosen file under a size
 * cap and plans the changes against the store. If there are changes, it shows a preview that can
 * re-read the same bytes in another encoding, applies the accepted plan and tells the panel which
 * kinds of names changed.
 */
#include "ChannelNames.h"

#include "ImportPreview.h"
#include "NameFile.h"
#include "NameImport.h"

#include "modal/ErrorDisplay.h"
#include "modal/ModalSeam.h"
#include "panel/Panel.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileDialog>
#include <QSaveFile>

#include <algorithm>

namespace {

// More than any two tables of 128 names of 200 characters: not a name file.
constexpr qint64 kLargestFile = 1 << 20;

// QT_TRANSLATE_NOOP only marks the filter for translation, and AskForFile translates it when used.
const char* const kFilter = QT_TRANSLATE_NOOP("ChannelNames", "CSV 文件 (*.csv);;所有文件 (*)");

// The chosen file, or empty when the operator cancelled.
QString AskForFile(QWidget* owner, const QString& caption, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(owner, caption, QString(), QCoreApplication::translate("ChannelNames", kFilter));
    dialog.setAcceptMode(mode);
    // Saving suggests a file name with a csv suffix, while opening accepts only an existing file.
    if (mode == QFileDialog::AcceptSave) {
        dialog.setDefaultSuffix(QStringLiteral("csv"));
        dialog.selectFile(QCoreApplication::translate("ChannelNames", "通道名称.csv"));
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    // Returns an empty result when the dialog is cancelled or returns no selection, which callers
    // treat as doing nothing.
    if (modal::ExecDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

void Warn(QWidget* owner, const QString& text)
{
    modal::ShowMessage(owner, modal::Icon::Warning, QCoreApplication::translate("ChannelNames", "系统提示"), text);
}

}  // namespace

ChannelNames::ChannelNames(Panel& panel) : QObject(&panel), panel(panel)
{
    auto* importNames = new QAction(QCoreApplication::translate("ChannelNames", "导入通道名称..."), this);
    connect(importNames, &QAction::triggered, this,
            [this] { modal::RunShowingErrors(this->panel.Window(), [this] { Import(); }); });
    panel.AddToolsMenuAction(importNames);
    auto* exportNames = new QAction(QCoreApplication::translate("ChannelNames", "导出通道名称..."), this);
    connect(exportNames, &QAction::triggered, this,
            [this] { modal::RunShowingErrors(this->panel.Window(), [this] { Export(); }); });
    panel.AddToolsMenuAction(exportNames);
}

void ChannelNames::Export()
{
    const QString path = AskForFile(panel.Window(), QCoreApplication::translate("ChannelNames", "导出通道名称"), QFileDialog::AcceptSave);
    if (path.isEmpty()) return;
    // Written whole or not at all: an existing file is replaced only on success.
    QSaveFile file(path);
    // Evaluation stops at the first failed step: open, write or commit. Each failure warns with
    // the path and the file's error, and without commit QSaveFile leaves the target untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(WriteNameCsv(ReadNameTables(panel.Settings()))) < 0 ||
        !file.commit())
        Warn(panel.Window(), QCoreApplication::translate("ChannelNames", "导出通道名称失败:%1\n%2").arg(path, file.errorString()));
}

void ChannelNames::Import()
{
    const QString path = AskForFile(panel.Window(), QCoreApplication::translate("ChannelNames", "导入通道名称"), QFileDialog::AcceptOpen);
    if (path.isEmpty()) return;
    const auto refuse = [&](const QString& reason) {
        Warn(panel.Window(), QCoreApplication::translate("ChannelNames", "导入通道名称失败:%1\n%2\n通道名称没有改动。").arg(path, reason));
    };
    // The read is capped at kLargestFile (1 MiB), and read failures come back in file.error
    // instead of throwing.
    const NameFileBytes file = ReadNameFile(path, kLargestFile);
    if (!file.error.isEmpty()) return refuse(file.error);
    const QByteArray& bytes = file.bytes;
    SettingsStore& store = panel.Settings();
    // The first reading uses ReadNameCsv's default encoding, and the preview may replace it.
    const ImportReading guessed = PlanReading(store, ReadNameCsv(bytes));
    if (!guessed.error.isEmpty()) return refuse(guessed.error);

    // A file that changes nothing only informs the user, adding the skipped rows when there are
    // any, and skips the preview.
    if (guessed.plan.changes.empty()) {
        const QString skipped = SkippedText(guessed.plan);
        modal::ShowMessage(panel.Window(), modal::Icon::Warning, QCoreApplication::translate("ChannelNames", "提示"),
                           QCoreApplication::translate("ChannelNames", "文件中的通道名称与现有名称相同,没有需要修改的。") +
                               (skipped.isEmpty() ? QString() : '\n' + skipped));
        return;
    }
    // The re-reading callback captures store and bytes by reference. Both live in this function
    // beyond the modal dialog.
    ImportPreview preview(guessed, [&](TextEncoding encoding) { return PlanReading(store, ReadNameCsv(bytes, encoding)); },
                          panel.Window());
    if (modal::ExecDialog(preview) != QDialog::Accepted) return;
    // The plan comes from the preview's current reading, which may use another encoding than the
    // first guess.
    const ImportPlan& plan = preview.reading().plan;
    try {
        // A db::Error from applying becomes a refusal message shown to the user.
        ApplyImport(store, plan);
    } catch (const db::Error& error) {
        return refuse(modal::ErrorMessage(error));
    }
    // The selectors show the new names, as after the name editors.
    const auto changes = [&](NameKind kind) {
        // Tells the panel separately whether any input names and any output names changed.
        return std::any_of(plan.changes.begin(), plan.changes.end(),
                           [kind](const NameChange& change) { return change.record.kind == kind; });
    };
    panel.ChannelNamesWritten(changes(NameKind::Input), changes(NameKind::Output));
}
