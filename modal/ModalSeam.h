#pragma once
// Every message box and modal dialog goes through here, so that a headless
// test can answer them without a click.

#include <QString>

#include <functional>

class QDialog;
class QWidget;

namespace modal {

enum class Icon { Warning, Error };

class Seam {
public:
    virtual ~Seam() = default;
    // A box with the icon, the title, the text and a single OK button, owned
    // by owner; returns when it has been dismissed.
    virtual void MessageBox(QWidget* owner, Icon icon, const QString& title, const QString& text) = 0;
    // Shows the dialog modally; returns its result (QDialog::Accepted/Rejected).
    virtual int Exec(QDialog& dialog) = 0;
};

void ShowMessage(QWidget* owner, Icon icon, const QString& title, const QString& text);
int ExecDialog(QDialog& dialog);

// Puts another seam in place for its lifetime (tests); the previous one
// comes back when it ends.
class ScopedSeam {
public:
    explicit ScopedSeam(Seam& replacement);
    ~ScopedSeam();
    ScopedSeam(const ScopedSeam&) = delete;
    ScopedSeam& operator=(const ScopedSeam&) = delete;

private:
    Seam* previous;
};

}  // namespace modal
