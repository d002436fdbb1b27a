#include "ChannelNames.h"

#include "ImportPreview.h"
#include "NameImport.h"

#include "app/TForm1.h"
#include "settings/ErrorDisplay.h"
#include "settings/ModalSeam.h"
#include "ui_TForm1.h"

#include <QFile>
#include <QFileDialog>
#include <QSaveFile>

#include <algorithm>

namespace {

// More than any two tables of 128 names of 200 characters: not a name file.
constexpr qint64 kLargestFile = 1 << 20;

const QString kFilter = QStringLiteral("CSV 文件 (*.csv);;所有文件 (*)");

// The chosen file, or empty when the operator cancelled.
QString AskForFile(QWidget* owner, const QString& caption, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(owner, caption, QString(), kFilter);
    dialog.setAcceptMode(mode);
    if (mode == QFileDialog::AcceptSave) {
        dialog.setDefaultSuffix(QStringLiteral("csv"));
        dialog.selectFile(QStringLiteral("通道名称.csv"));
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (modal::ExecDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

void Warn(QWidget* owner, const QString& text)
{
    modal::ShowMessage(owner, modal::Icon::Warning, QStringLiteral("系统提示"), text);
}

}  // namespace

ChannelNames::ChannelNames(TForm1& window) : QObject(&window), window(window)
{
    connect(window.ui().actionExportNames, &QAction::triggered, this,
            [this] { modal::RunShowingErrors(&this->window, [this] { Export(); }); });
    connect(window.ui().actionImportNames, &QAction::triggered, this,
            [this] { modal::RunShowingErrors(&this->window, [this] { Import(); }); });
}

void ChannelNames::Export()
{
    const QString path = AskForFile(&window, QStringLiteral("导出通道名称"), QFileDialog::AcceptSave);
    if (path.isEmpty()) return;
    // Written whole or not at all: an existing file is replaced only on success.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(WriteNameCsv(ReadNameTables(window.store()))) < 0 ||
        !file.commit())
        Warn(&window, QStringLiteral("导出通道名称失败:%1\n%2").arg(path, file.errorString()));
}

void ChannelNames::Import()
{
    const QString path = AskForFile(&window, QStringLiteral("导入通道名称"), QFileDialog::AcceptOpen);
    if (path.isEmpty()) return;
    const auto refuse = [&](const QString& reason) {
        Warn(&window, QStringLiteral("导入通道名称失败:%1\n%2\n通道名称没有改动。").arg(path, reason));
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return refuse(file.errorString());
    if (file.size() > kLargestFile) return refuse(QStringLiteral("文件过大,不是通道名称文件"));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return refuse(file.errorString());
    const NameCsvRead read = ReadNameCsv(bytes);
    if (!read.error.isEmpty()) return refuse(read.error);

    const ImportPlan plan = PlanImport(window.store(), read.records);
    if (plan.changes.empty()) {
        const QString skipped = SkippedText(plan);
        modal::ShowMessage(&window, modal::Icon::Warning, QStringLiteral("提示"),
                           QStringLiteral("文件中的通道名称与现有名称相同,没有需要修改的。") +
                               (skipped.isEmpty() ? QString() : '\n' + skipped));
        return;
    }
    ImportPreview preview(plan, &window);
    if (modal::ExecDialog(preview) != QDialog::Accepted) return;
    ApplyImport(window.store(), plan);
    // The selectors show the new names, as after the name editors.
    const auto changes = [&](NameKind kind) {
        return std::any_of(plan.changes.begin(), plan.changes.end(),
                           [kind](const NameChange& change) { return change.record.kind == kind; });
    };
    if (changes(NameKind::Input)) window.FillInputList();
    if (changes(NameKind::Output)) window.FillOutputList();
}
