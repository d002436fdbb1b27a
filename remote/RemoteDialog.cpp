/*
 * Validates remote-control settings and lets the operator edit them. RemoteSettingsFault checks a
 * candidate set of values together with the token typed. The dialog fills its form from the stored
 * settings; on OK it builds new values, checks them and hashes a typed token before accepting.
 * stored holds what was read and confirmed holds what Values() hands back; confirmed starts as
 * stored, so a cancelled dialog gives the settings back unchanged.
 */
#include "RemoteDialog.h"

#include "ControlServer.h"
#include "Token.h"
#include "modal/ModalSeam.h"
#include "ui_RemoteDialog.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>

namespace remote {

// The checks run in order and the first fault found is returned: address, port, typed token, then
// the need for a token.
QString RemoteSettingsFault(const RemoteSettings& settings, const QString& typedToken)
{
    const std::optional<QHostAddress> address = BindAddress(QString::fromStdString(settings.bind));
    if (!address) return QCoreApplication::translate("RemoteDialog", "监听地址无效");
    if (settings.port < 1 || settings.port > 65535) return QCoreApplication::translate("RemoteDialog", "端口应为 1 到 65535");
    if (const QString fault = TokenFault(typedToken); !fault.isEmpty()) return fault;
    // A stored hash counts as a token, so a non-local bind keeps working with the old token when
    // the field is left empty.
    if (ControlServer::NeedsToken(*address) && typedToken.isEmpty() && settings.storedToken.empty())
        return QCoreApplication::translate("RemoteDialog", "监听非本机地址时必须设置令牌");
    return {};
}

RemoteDialog::RemoteDialog(QWidget* parent, const RemoteSettings& settings, const QString& status)
    : QDialog(parent), form(std::make_unique<Ui::RemoteDialog>()), stored(settings), confirmed(settings)
{
    form->setupUi(this);
    form->enabledBox->setChecked(settings.enabled);
    form->bindEdit->setText(QString::fromStdString(settings.bind));
    form->portBox->setValue(settings.port);
    form->tokenEdit->setPlaceholderText(settings.storedToken.empty() ? QCoreApplication::translate("RemoteDialog", "未设置")
                                                                     : QCoreApplication::translate("RemoteDialog", "已设置(留空则保持不变)"));
    // Clearing is offered only when a stored token exists.
    form->clearTokenBox->setEnabled(!settings.storedToken.empty());
    form->statusLabel->setText(status);
    // Selected and focused so that it can be copied at once; like a typed token, it is only hashed
    // on OK.
    connect(form->generateButton, &QPushButton::clicked, this, [this] {
        form->tokenEdit->setText(NewToken());
        form->tokenEdit->selectAll();
        form->tokenEdit->setFocus();
    });
    connect(form->copyButton, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(form->tokenEdit->text()); });
    connect(form->okButton, &QPushButton::clicked, this, &RemoteDialog::Confirm);
    connect(form->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

RemoteDialog::~RemoteDialog() = default;

void RemoteDialog::Confirm()
{
    const QString bind = form->bindEdit->text().trimmed();
    const QString typed = form->tokenEdit->text();
    // An empty bind becomes loopback. Ticking clear drops the stored hash, but a token typed as
    // well still replaces it below.
    RemoteSettings values{form->enabledBox->isChecked(), form->portBox->value(),
                          bind.isEmpty() ? std::string(kLoopback) : bind.toStdString(),
                          form->clearTokenBox->isChecked() ? std::string() : stored.storedToken};
    const QString fault = RemoteSettingsFault(values, typed);
    if (!fault.isEmpty()) {
        modal::ShowMessage(this, modal::Icon::Warning, QCoreApplication::translate("RemoteDialog", "提示"), fault);
        return;
    }
    // The checks see the typed token in clear; only after they pass is its hash kept.
    if (!typed.isEmpty()) values.storedToken = HashToken(typed.toStdString());
    confirmed = values;
    accept();
}

}  // namespace remote
