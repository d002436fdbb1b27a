#include "TForm2.h"

#include "settings/Db.h"
#include "DialogWindow.h"
#include "modal/ErrorDisplay.h"
#include "modal/ModalSeam.h"
#include "PresentPorts.h"
#include "protocol/Bytes.h"
#include "ui_TForm2.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QScrollBar>
#include <QStringList>

#include <algorithm>

namespace {

constexpr int kComEntries = 8;

// Blanks and control characters (codes up to 32) only.
bool IsBlank(const QString& text) { return protocol::TrimBlankBytes(text.toStdString()).empty(); }

// "COM<n>" opens the UART ttyS<n-1>: such a port, when present, is that
// entry and gets no second one. -1 for any other port.
int ComEntryOf(const PresentPort& port)
{
    for (int entry = 0; entry < kComEntries; ++entry)
        if (port.kernelName == QStringLiteral("ttyS%1").arg(entry)) return entry;
    return -1;
}

QString ToolTipOf(const PresentPort& port)
{
    QStringList lines{QCoreApplication::translate("TForm2", "设备:") + port.kernelName};
    if (!port.manufacturer.isEmpty()) lines << QCoreApplication::translate("TForm2", "厂商:") + port.manufacturer;
    if (!port.product.isEmpty()) lines << QCoreApplication::translate("TForm2", "产品:") + port.product;
    return lines.join('\n');
}

// The closed box keeps its width; the open list is as wide as its longest
// entry, so that long device names can be read whole.
void WidenDropDown(QComboBox& box)
{
    int widest = 0;
    for (int i = 0; i < box.count(); ++i) widest = std::max(widest, box.fontMetrics().horizontalAdvance(box.itemText(i)));
    QAbstractItemView& list = *box.view();
    list.setMinimumWidth(widest + list.verticalScrollBar()->sizeHint().width() + 2 * list.frameWidth() + 16);
}

}  // namespace

TForm2::TForm2(QWidget* parent) : QDialog(parent), form(std::make_unique<Ui::TForm2>())
{
    form->setupUi(this);
    settings_dialogs::UseCaptionWithoutButtons(*this);
    FormCreate();
    connect(form->RzBmpButton5, &QPushButton::clicked, this,
            [this] { modal::RunShowingErrors(this, [this] { RzBmpButton5Click(); }); });
    connect(form->RzBmpButton1, &QPushButton::clicked, this, &QDialog::reject);
}

TForm2::~TForm2() = default;

void TForm2::FormCreate()
{
    QComboBox& ports = *form->bsSkinComboBox1;
    ports.clear();
    for (int entry = 0; entry < kComEntries; ++entry) {
        ports.addItem(QStringLiteral("COM%1").arg(entry + 1));
        ports.setItemData(entry, QCoreApplication::translate("TForm2", "设备:ttyS%1").arg(entry), Qt::ToolTipRole);
    }
    for (const PresentPort& port : PresentPorts()) {
        int entry = ComEntryOf(port);
        if (entry < 0 && ports.findText(port.name, Qt::MatchFixedString) >= 0) continue;
        if (entry < 0) {
            ports.addItem(port.name);
            entry = ports.count() - 1;
        }
        ports.setItemData(entry, ToolTipOf(port), Qt::ToolTipRole);
    }
    ports.setCurrentIndex(-1);
    WidenDropDown(ports);
}

void TForm2::Load(const BasicSettings& values)
{
    QComboBox& ports = *form->bsSkinComboBox1;
    const QString com = QString::fromStdString(values.com);
    int stored = com.isEmpty() ? -1 : ports.findText(com, Qt::MatchFixedString);
    // A stored port that is not here now (unplugged, or named another way)
    // stays the choice: confirming the dialog must not lose it.
    if (!com.isEmpty() && stored < 0) {
        ports.addItem(com);
        stored = ports.count() - 1;
        ports.setItemData(stored, QCoreApplication::translate("TForm2", "设置中保存的串口,当前未找到"), Qt::ToolTipRole);
        WidenDropDown(ports);
    }
    ports.setCurrentIndex(stored);
    form->bsSkinEdit1->setText(QString::fromStdString(values.inputText));
    form->bsSkinEdit2->setText(QString::fromStdString(values.outputText));
}

BasicSettings TForm2::Values() const
{
    return {form->bsSkinComboBox1->currentIndex() < 0 ? std::string() : form->bsSkinComboBox1->currentText().toStdString(),
            form->bsSkinEdit1->text().toStdString(), form->bsSkinEdit2->text().toStdString()};
}

void TForm2::RzBmpButton5Click()
{
    if (IsBlank(form->bsSkinEdit1->text()) || IsBlank(form->bsSkinEdit2->text())) {
        modal::ShowMessage(this, modal::Icon::Warning, tr("系统提示"), tr("对不起,输入及输出通道数不能为空!"));
        return;
    }
    // The texts as typed, untrimmed: the column applies the same rule on saving.
    const int inputs = db::TextToInteger(form->bsSkinEdit1->text().toStdString());
    const int outputs = db::TextToInteger(form->bsSkinEdit2->text().toStdString());
    if (inputs < 1 || inputs > 128 || outputs < 1 || outputs > 128) {
        modal::ShowMessage(this, modal::Icon::Warning, tr("系统提示"), tr("对不起,输入及输出通道数必须为1--128!"));
        return;
    }
    accept();
}
