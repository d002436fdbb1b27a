/*
 * Base of the two channel-name dialogs. Bind puts a NameCellDelegate and a NameTableModel on the
 * form's grid and keeps the query's current row in step with the grid's. Every close goes through
 * done, which closes only once FormClose has committed any open cell editor and posted a pending
 * edit. TForm4 and TForm5 differ only in their form and column layout.
 */
#include "NameEditor.h"

#include "DialogWindow.h"
#include "modal/ErrorDisplay.h"
#include "NameCellDelegate.h"
#include "NameTableModel.h"
#include "ui_TForm4.h"
#include "ui_TForm5.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QItemSelectionModel>

NameEditor::NameEditor(db::Query& names, QWidget* parent) : QDialog(parent), names(names) {}

NameEditor::~NameEditor() = default;

void NameEditor::Bind(QTableView& grid, const ColumnLayout& layout)
{
    settings_dialogs::UseCaptionWithoutButtons(*this);
    table = &grid;
    delegate = new NameCellDelegate(&grid);
    grid.setItemDelegate(delegate);
    auto* model = new NameTableModel(names, layout.numberTitle, this);
    grid.setModel(model);
    grid.setColumnWidth(0, layout.numberWidth);
    grid.setColumnWidth(1, layout.nameWidth);
    // The query's current row is the grid's current row.
    if (names.RecNo() >= 0) grid.setCurrentIndex(grid.model()->index(names.RecNo(), 1));
    connect(grid.selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, model](const QModelIndex& current) {
                if (!current.isValid() || current.row() == this->names.RecNo()) return;
                // A failed move is shown over the dialog. The indicator is refreshed either way,
                // so it marks the row the query actually stands on.
                modal::RunShowingErrors(this, [&] { this->names.MoveTo(current.row()); });
                model->CurrentRowMoved();
            });
}

bool NameEditor::FormClose()
{
    if (delegate) delegate->CommitOpenEditor();
    // Only the Edit state has anything to post; in any other state the dialog may close at once.
    if (names.GetState() != db::Query::State::Edit) return true;
    bool written = false;
    modal::RunShowingErrors(this, [&] {
        names.Post();
        // This is reached only when Post returns, so a failed post answers false and the dialog
        // stays open.
        written = true;
    });
    return written;
}

void NameEditor::done(int result)
{
    if (FormClose()) QDialog::done(result);
}

TForm4::TForm4(db::Query& incap, QWidget* parent) : NameEditor(incap, parent), form(std::make_unique<Ui::TForm4>())
{
    form->setupUi(this);
    Bind(*form->RzDBGrid1, {QCoreApplication::translate("NameEditor", "输入通道号"), 77, 235});
}

TForm4::~TForm4() = default;

TForm5::TForm5(db::Query& outcap, QWidget* parent) : NameEditor(outcap, parent), form(std::make_unique<Ui::TForm5>())
{
    form->setupUi(this);
    Bind(*form->RzDBGrid1, {QCoreApplication::translate("NameEditor", "输出通道号"), 75, 237});
}

TForm5::~TForm5() = default;
