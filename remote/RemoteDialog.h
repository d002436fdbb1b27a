#pragma once
// The remote-control dialog: on or off, where to listen, and the token. The
// stored token is never shown (only its hash is kept): a new one is typed or
// made at random, shown so that it can be copied, and replaces it; left
// empty, the stored one stays. It refuses what the server could not use and
// hands back plain values.

#include "RemoteSettings.h"

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class RemoteDialog;
}

namespace remote {

class RemoteDialog : public QDialog {
    Q_OBJECT

public:
    // status: what runs now, shown under the fields.
    RemoteDialog(QWidget* parent, const RemoteSettings& settings, const QString& status);
    ~RemoteDialog() override;

    // The settings confirmed: a new token hashed, else the stored one kept
    // (or none, when cleared).
    RemoteSettings Values() const { return confirmed; }
    // Checks the fields; a warning for the first fault, else closes with OK.
    void Confirm();

    Ui::RemoteDialog& ui() { return *form; }

private:
    std::unique_ptr<Ui::RemoteDialog> form;
    RemoteSettings stored;
    RemoteSettings confirmed;
};

// What the settings, with the token typed (empty: none typed), do wrong, in
// the dialog's words; empty when nothing.
QString RemoteSettingsFault(const RemoteSettings& settings, const QString& typedToken);

}  // namespace remote
