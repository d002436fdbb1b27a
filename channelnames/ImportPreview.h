#pragma once
// Shows what an import will change before anything is written: each name
// that changes, old beside new, and the channels skipped as outside the
// current matrix. Accepted with "导 入", refused with "取 消".

#include <QDialog>

#include <memory>

struct ImportPlan;

namespace Ui {
class ImportPreview;
}

class ImportPreview : public QDialog {
    Q_OBJECT

public:
    ImportPreview(const ImportPlan& plan, QWidget* parent);
    ~ImportPreview() override;

    Ui::ImportPreview& ui() { return *form; }

private:
    std::unique_ptr<Ui::ImportPreview> form;
};

// "输入" or "输出".
QString KindName(bool input);
// The skipped channels, for the preview and for a notice: empty when none.
QString SkippedText(const ImportPlan& plan);
