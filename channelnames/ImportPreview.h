#pragma once
// Shows what an import will change before anything is written: each name
// that changes, old beside new, and the channels skipped as outside the
// current matrix. The file's encoding is shown as guessed and may be switched
// (UTF-8 / GBK); the file is then read again that way. Accepted with
// "导 入", refused with "取 消".

#include "NameImport.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class ImportPreview;
}

class ImportPreview : public QDialog {
    Q_OBJECT

public:
    // The file read in the other encoding, on the operator's switch.
    using ReadAs = std::function<ImportReading(TextEncoding)>;

    // guessed holds the reading in the encoding guessed, with changes.
    ImportPreview(ImportReading guessed, ReadAs readAs, QWidget* parent);
    ~ImportPreview() override;

    Ui::ImportPreview& ui() { return *form; }
    // What is shown now: the plan to import once accepted.
    const ImportReading& reading() const { return shown; }

private:
    void Show();

    std::unique_ptr<Ui::ImportPreview> form;
    ReadAs readAs;
    ImportReading shown;
};

// "输入" or "输出".
QString KindName(bool input);
// The skipped channels, for the preview and for a notice: empty when none.
QString SkippedText(const ImportPlan& plan);
