/*
 * Fills the preview from one ImportReading and rebuilds it whenever the operator switches
 * encoding. The constructor fills the encoding box and connects it to readAs, whose result
 * replaces shown just before Show redraws the table, the summary, the skipped notice and the
 * import button. So reading() returns the reading the table last showed.
 */
#include "ImportPreview.h"

#include "ui_ImportPreview.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTableWidgetItem>

namespace {

// An entry's index in the encoding box is its index here: the entries are added in this order and
// the switch looks the chosen entry up here, so a new order must also change the index picked for
// the guessed encoding.
constexpr TextEncoding kEncodings[] = {TextEncoding::Utf8, TextEncoding::Gbk};  // the entries of the encoding box

}  // namespace

QString KindName(bool input) { return input ? QCoreApplication::translate("ImportPreview", "输入") : QCoreApplication::translate("ImportPreview", "输出"); }

QString SkippedText(const ImportPlan& plan)
{
    if (plan.skipped.empty()) return {};
    QStringList channels;
    for (const NameRecord& record : plan.skipped)
        channels << (record.kind == NameKind::Input ? QCoreApplication::translate("ImportPreview", "输入%1")
                                                    : QCoreApplication::translate("ImportPreview", "输出%1"))
                        .arg(record.number);
    return QCoreApplication::translate("ImportPreview", "以下 %1 个通道不在当前矩阵内,已跳过:%2").arg(plan.skipped.size()).arg(channels.join(QCoreApplication::translate("ImportPreview", "、")));
}

ImportPreview::ImportPreview(ImportReading guessed, ReadAs readAs, QWidget* parent)
    : QDialog(parent), form(std::make_unique<Ui::ImportPreview>()), readAs(std::move(readAs)), shown(std::move(guessed))
{
    form->setupUi(this);
    form->EncodingLabel->setText(QCoreApplication::translate("ImportPreview", "文件编码(自动识别为 %1):").arg(EncodingName(shown.encoding)));
    for (const TextEncoding encoding : kEncodings) form->EncodingBox->addItem(EncodingName(encoding));
    // There are only two encodings, so anything other than UTF-8 is entry 1, GBK.
    form->EncodingBox->setCurrentIndex(shown.encoding == TextEncoding::Utf8 ? 0 : 1);
    // The box is filled and set before this connection, so the initial entry does not trigger a
    // reread.
    connect(form->EncodingBox, &QComboBox::currentIndexChanged, this, [this](int entry) {
        shown = this->readAs(kEncodings[entry]);
        Show();
    });
    QTableWidget& table = *form->ChangeTable;
    table.setColumnWidth(0, 60);
    table.setColumnWidth(1, 60);
    table.setColumnWidth(2, 200);
    Show();
}

ImportPreview::~ImportPreview() = default;

void ImportPreview::Show()
{
    const ImportPlan& plan = shown.plan;
    QTableWidget& table = *form->ChangeTable;
    // setRowCount drops rows beyond the new count and setItem replaces the items of the rows kept,
    // so a reread leaves no rows from the previous encoding.
    table.setRowCount(int(plan.changes.size()));
    for (int row = 0; row < table.rowCount(); ++row) {
        const NameChange& change = plan.changes[std::size_t(row)];
        const QString cells[] = {KindName(change.record.kind == NameKind::Input),
                                 QString::number(change.record.number), change.oldName, change.record.name};
        for (int column = 0; column < 4; ++column) table.setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    if (!shown.error.isEmpty())
        form->SummaryLabel->setText(
            QCoreApplication::translate("ImportPreview", "按 %1 读取,文件不能导入:%2").arg(EncodingName(shown.encoding), shown.error));
    else
        form->SummaryLabel->setText(QCoreApplication::translate("ImportPreview", "将修改 %1 个通道名称,%2 个名称与文件相同。确定导入吗?")
                                        .arg(plan.changes.size())
                                        .arg(plan.unchanged));
    const QString skipped = SkippedText(plan);
    form->SkippedLabel->setText(skipped);
    form->SkippedLabel->setVisible(!skipped.isEmpty());
    // A sound reading whose names all match, or whose channels are all skipped, leaves import
    // disabled.
    form->ImportButton->setEnabled(shown.error.isEmpty() && !plan.changes.empty());
}
