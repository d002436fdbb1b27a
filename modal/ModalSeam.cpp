/*
 * Sends every message box and modal dialog to the seam that current points to, which starts as a
 * real Qt implementation. ScopedSeam swaps it in and puts the previous one back, so nested scopes
 * must end in reverse order.
 */
#include "ModalSeam.h"

#include <QDialog>
#include <QMessageBox>

namespace modal {
namespace {

class RealSeam final : public Seam {
public:
    void MessageBox(QWidget* owner, Icon icon, const QString& title, const QString& text) override
    {
        // Any icon but Warning is shown as critical.
        QMessageBox box(icon == Icon::Warning ? QMessageBox::Warning : QMessageBox::Critical, title, text,
                        QMessageBox::Ok, owner);
        box.exec();
    }
    int Exec(QDialog& dialog) override { return dialog.exec(); }
};

RealSeam realSeam;
Seam* current = &realSeam;

}  // namespace

void ShowMessage(QWidget* owner, Icon icon, const QString& title, const QString& text)
{
    current->MessageBox(owner, icon, title, text);
}

int ExecDialog(QDialog& dialog) { return current->Exec(dialog); }

ScopedSeam::ScopedSeam(Seam& replacement) : previous(current) { current = &replacement; }
ScopedSeam::~ScopedSeam() { current = previous; }

}  // namespace modal
