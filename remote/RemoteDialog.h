#pragma once
// The remote-control dialog: on or off, where to listen, and the token. It
// refuses what the server could not use and hands back plain values.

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

    RemoteSettings Values() const;
    // Checks the fields; a warning for the first fault, else closes with OK.
    void Confirm();

    Ui::RemoteDialog& ui() { return *form; }

private:
    std::unique_ptr<Ui::RemoteDialog> form;
};

// What the settings say is wrong, in the dialog's words; empty when nothing.
QString RemoteSettingsFault(const RemoteSettings& settings);

}  // namespace remote
