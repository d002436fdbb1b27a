#include "RemoteDialog.h"

#include "ControlServer.h"
#include "modal/ModalSeam.h"
#include "ui_RemoteDialog.h"

#include <QCoreApplication>


namespace remote {

QString RemoteSettingsFault(const RemoteSettings& settings)
{
    const std::optional<QHostAddress> address = BindAddress(QString::fromStdString(settings.bind));
    if (!address) return QCoreApplication::translate("RemoteDialog", "监听地址无效");
    if (settings.port < 1 || settings.port > 65535) return QCoreApplication::translate("RemoteDialog", "端口应为 1 到 65535");
    const QString token = QString::fromStdString(settings.token);
    if (token.contains(QLatin1Char(' ')) || token.contains(QLatin1Char('\t')))
        return QCoreApplication::translate("RemoteDialog", "令牌不能包含空格");
    if (ControlServer::NeedsToken(*address) && token.isEmpty())
        return QCoreApplication::translate("RemoteDialog", "监听非本机地址时必须设置令牌");
    return {};
}

RemoteDialog::RemoteDialog(QWidget* parent, const RemoteSettings& settings, const QString& status)
    : QDialog(parent), form(std::make_unique<Ui::RemoteDialog>())
{
    form->setupUi(this);
    form->enabledBox->setChecked(settings.enabled);
    form->bindEdit->setText(QString::fromStdString(settings.bind));
    form->portBox->setValue(settings.port);
    form->tokenEdit->setText(QString::fromStdString(settings.token));
    form->statusLabel->setText(status);
    connect(form->okButton, &QPushButton::clicked, this, &RemoteDialog::Confirm);
    connect(form->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

RemoteDialog::~RemoteDialog() = default;

RemoteSettings RemoteDialog::Values() const
{
    const QString bind = form->bindEdit->text().trimmed();
    return {form->enabledBox->isChecked(), form->portBox->value(),
            bind.isEmpty() ? std::string(kLoopback) : bind.toStdString(), form->tokenEdit->text().toStdString()};
}

void RemoteDialog::Confirm()
{
    const QString fault = RemoteSettingsFault(Values());
    if (!fault.isEmpty()) {
        modal::ShowMessage(this, modal::Icon::Warning, QCoreApplication::translate("RemoteDialog", "提示"), fault);
        return;
    }
    accept();
}

}  // namespace remote
