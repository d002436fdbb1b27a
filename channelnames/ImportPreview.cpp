#include "ImportPreview.h"

#include "NameImport.h"
#include "ui_ImportPreview.h"

#include <QStringList>
#include <QTableWidgetItem>

QString KindName(bool input) { return input ? QStringLiteral("输入") : QStringLiteral("输出"); }

QString SkippedText(const ImportPlan& plan)
{
    if (plan.skipped.empty()) return {};
    QStringList channels;
    for (const NameRecord& record : plan.skipped)
        channels << KindName(record.kind == NameKind::Input) + QString::number(record.number);
    return QStringLiteral("以下 %1 个通道不在当前矩阵内,已跳过:%2").arg(plan.skipped.size()).arg(channels.join("、"));
}

ImportPreview::ImportPreview(const ImportPlan& plan, QWidget* parent)
    : QDialog(parent), form(std::make_unique<Ui::ImportPreview>())
{
    form->setupUi(this);
    form->SummaryLabel->setText(QStringLiteral("将修改 %1 个通道名称,%2 个名称与文件相同。确定导入吗?")
                                    .arg(plan.changes.size())
                                    .arg(plan.unchanged));
    QTableWidget& table = *form->ChangeTable;
    table.setRowCount(int(plan.changes.size()));
    for (int row = 0; row < table.rowCount(); ++row) {
        const NameChange& change = plan.changes[std::size_t(row)];
        const QString cells[] = {KindName(change.record.kind == NameKind::Input),
                                 QString::number(change.record.number), change.oldName, change.record.name};
        for (int column = 0; column < 4; ++column) table.setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    table.setColumnWidth(0, 60);
    table.setColumnWidth(1, 60);
    table.setColumnWidth(2, 200);
    const QString skipped = SkippedText(plan);
    form->SkippedLabel->setText(skipped);
    form->SkippedLabel->setVisible(!skipped.isEmpty());
}

ImportPreview::~ImportPreview() = default;
