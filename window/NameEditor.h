#pragma once
// The channel-name editors: a grid over the main window's incap query
// (TForm4) or outcap query (TForm5). Names are changed in place; a changed
// row is written when the grid moves to another row and when the editor
// closes. Rows are neither added nor deleted here: the channel numbering
// belongs to SyncChannelTables.

#include "settings/Db.h"

#include <QDialog>

#include <memory>

class QTableView;
class NameCellDelegate;

namespace Ui {
class TForm4;
class TForm5;
}

class NameEditor : public QDialog {
    Q_OBJECT

public:
    ~NameEditor() override;

    // Writes the row being changed, with a name still being typed. On a
    // failure shows it and answers false, and the editor stays open.
    bool FormClose();

    QTableView& grid() { return *table; }

protected:
    explicit NameEditor(db::Query& names, QWidget* parent);

    struct ColumnLayout {
        QString numberTitle;
        int numberWidth;
        int nameWidth;
    };
    // Binds the form's grid to the query.
    void Bind(QTableView& grid, const ColumnLayout& layout);

    void done(int result) override;

private:
    db::Query& names;
    QTableView* table = nullptr;
    NameCellDelegate* delegate = nullptr;
};

class TForm4 : public NameEditor {
    Q_OBJECT

public:
    TForm4(db::Query& incap, QWidget* parent);
    ~TForm4() override;

private:
    std::unique_ptr<Ui::TForm4> form;
};

class TForm5 : public NameEditor {
    Q_OBJECT

public:
    TForm5(db::Query& outcap, QWidget* parent);
    ~TForm5() override;

private:
    std::unique_ptr<Ui::TForm5> form;
};
