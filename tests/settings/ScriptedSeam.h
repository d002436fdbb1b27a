#pragma once
// The modal seam of the settings tests: message boxes are recorded, and each
// modal dialog is shown and handed to the next script, which acts as the
// operator and closes it. A dialog without a script is cancelled.

#include "modal/ModalSeam.h"

#include <QDialog>
#include <QString>

#include <deque>
#include <functional>
#include <vector>

struct RecordedBox {
    QWidget* owner;
    modal::Icon icon;
    QString title;
    QString text;
};

class ScriptedSeam final : public modal::Seam {
public:
    using Script = std::function<void(QDialog&)>;

    void MessageBox(QWidget* owner, modal::Icon icon, const QString& title, const QString& text) override
    {
        boxes.push_back({owner, icon, title, text});
    }

    int Exec(QDialog& dialog) override
    {
        if (scripts.empty()) return QDialog::Rejected;
        const Script script = std::move(scripts.front());
        scripts.pop_front();
        dialog.setResult(QDialog::Rejected);
        dialog.show();
        script(dialog);
        if (dialog.isVisible()) dialog.reject();  // the operator closes the window
        return dialog.result();
    }

    std::vector<RecordedBox> boxes;
    std::deque<Script> scripts;
};
