/*
 * The machine-ID dialog shows the current ID for editing. On OK it converts the text to code page
 * 936, builds the set-ID command, sends it through the callback it was given, shows when it takes
 * effect, and closes with the OK result.
 */
#include "TForm3.h"

#include "DialogWindow.h"
#include "modal/ErrorDisplay.h"
#include "modal/ModalSeam.h"
#include "protocol/Commands.h"
#include "protocol/Cp936.h"
#include "ui_TForm3.h"

TForm3::TForm3(QWidget* parent, const std::string& matrixId, SendCommand sendCommand)
    : QDialog(parent), form(std::make_unique<Ui::TForm3>()), sendCommand(std::move(sendCommand))
{
    form->setupUi(this);
    settings_dialogs::UseCaptionWithoutButtons(*this);
    form->bsSkinEdit2->setText(QString::fromStdString(matrixId));
    connect(form->RzBmpButton5, &QPushButton::clicked, this,
            [this] { modal::RunShowingErrors(this, [this] { RzBmpButton5Click(); }); });
    connect(form->RzBmpButton1, &QPushButton::clicked, this, &QDialog::reject);
}

TForm3::~TForm3() = default;

void TForm3::RzBmpButton5Click()
{
    // The switcher takes the ID's first two bytes in code page 936; a blank ID
    // (blanks and control characters only) makes no command.
    const auto command = protocol::SetMachineId(protocol::Utf8ToCp936(form->bsSkinEdit2->text().toStdString()));
    // An empty result means the ID was blank; the dialog stays open for another try.
    if (!command) {
        modal::ShowMessage(this, modal::Icon::Warning, tr("提示"), tr("ID号不能为空"));
        return;
    }
    // Accept comes only after the send, so the caller asks for the ID again only when a command
    // went out.
    sendCommand(*command);
    modal::ShowMessage(this, modal::Icon::Warning, tr("提示"), tr("机器重新上电后才能生效"));
    accept();
}
