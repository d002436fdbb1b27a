/*
 * Dialog that edits the basic switcher settings: the serial port and the input and output channel
 * counts. Load fills the widgets from a BasicSettings, and Values reads them back in the same
 * form. The confirm button checks both counts before accept, and any exception it raises is shown
 * through modal::RunShowingErrors. The cancel button rejects without checking anything.
 */
#include "TForm2.h"

#include "Db.h"
#include "DialogWindow.h"
#include "ErrorDisplay.h"
#include "ModalSeam.h"
#include "protocol/Bytes.h"
#include "ui_TForm2.h"

namespace {

// Blanks and control characters (codes up to 32) only.
bool IsBlank(const QString& text) { return protocol::TrimBlankBytes(text.toStdString()).empty(); }

}  // namespace

TForm2::TForm2(QWidget* parent) : QDialog(parent), form(std::make_unique<Ui::TForm2>())
{
    // setupUi must run first, because the calls after it use the widgets it creates.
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
    form->bsSkinComboBox1->clear();
    // The port list is always COM1 to COM8. Index -1 means that no port is chosen.
    for (int port = 1; port <= 8; ++port) form->bsSkinComboBox1->addItem(QStringLiteral("COM%1").arg(port));
    form->bsSkinComboBox1->setCurrentIndex(-1);
}

void TForm2::Load(const BasicSettings& values)
{
    const QString com = QString::fromStdString(values.com);
    // MatchFixedString compares without case. A stored port that is not in the list gives -1,
    // which shows no port, and Values then returns an empty com.
    form->bsSkinComboBox1->setCurrentIndex(com.isEmpty() ? -1 : form->bsSkinComboBox1->findText(com, Qt::MatchFixedString));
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
    // The blank check runs first, so two empty fields give the message below instead of a
    // conversion error.
    if (IsBlank(form->bsSkinEdit1->text()) || IsBlank(form->bsSkinEdit2->text())) {
        modal::ShowMessage(this, modal::Icon::Warning, "系统提示", "对不起,输入及输出通道数不能为空!");
        return;
    }
    // The texts as typed, untrimmed: the column applies the same rule on saving.
    const int inputs = db::TextToInteger(form->bsSkinEdit1->text().toStdString());
    // Text such as "abc" or "12 " makes TextToInteger throw, and the error leaves this method for
    // RunShowingErrors to show. A leading space, as in " 12", is accepted.
    const int outputs = db::TextToInteger(form->bsSkinEdit2->text().toStdString());
    // The checked range, 1 to 128, is the same one velmora-initdb enforces.
    if (inputs < 1 || inputs > 128 || outputs < 1 || outputs > 128) {
        modal::ShowMessage(this, modal::Icon::Warning, "系统提示", "对不起,输入及输出通道数必须为1--128!");
        return;
    }
    accept();
}
