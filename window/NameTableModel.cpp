/*
 * Reads cells straight from the query by row and column. A cell is written by moving the query to
 * its row, putting the query into edit and setting the field, all inside RunShowingErrors, so a
 * failure is shown over errorOwner and the view gets false. The vertical header marks the query's
 * current row; CurrentRowMoved repaints every header section, since the row marked before is not
 * kept.
 */
#include "NameTableModel.h"

#include "modal/ErrorDisplay.h"

#include <QCoreApplication>
#include <QWidget>

NameTableModel::NameTableModel(db::Query& names, QString numberTitle, QWidget* errorOwner)
    : QAbstractTableModel(errorOwner), names(names), numberTitle(std::move(numberTitle)), errorOwner(errorOwner)
{
}

int NameTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : names.RecordCount(); }

int NameTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant NameTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return QString::fromStdString(names.CellText(index.row(), index.column()));
    if (role == Qt::TextAlignmentRole && index.column() == 0) return int(Qt::AlignCenter);
    return {};
}

QVariant NameTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The row indicator column marks the query's current row.
    if (orientation != Qt::Horizontal) {
        if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
        if (role != Qt::DisplayRole) return {};
        // Example: with RecNo 3, section 3 shows the marker and every other section is blank.
        return section == names.RecNo() ? QStringLiteral("▶") : QString();
    }
    if (role == Qt::DisplayRole) return section == 0 ? numberTitle : QCoreApplication::translate("NameEditor", "名  称");
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    return {};
}

Qt::ItemFlags NameTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // The number column follows the query's read-only flag.
    if (!names.Fields(index.column()).ReadOnly()) flags |= Qt::ItemIsEditable;
    return flags;
}

bool NameTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole) return false;
    const std::string text = value.toString().toStdString();
    // Unchanged text returns true without calling Edit, so merely leaving a cell does not put the
    // row into edit or give FormClose anything to post.
    if (text == names.CellText(index.row(), index.column())) return true;
    bool written = false;
    modal::RunShowingErrors(errorOwner, [&] {
        // Moving first makes the edited row current; per the header, this posts any pending change
        // of the row left.
        if (index.row() != names.RecNo()) {
            names.MoveTo(index.row());
            CurrentRowMoved();
        }
        names.Edit();
        names.Fields(index.column()).SetAsString(text);
        written = true;
    });
    // dataChanged is sent only after a successful write, so the view re-reads just the cell that
    // changed.
    if (written) emit dataChanged(index, index);
    return written;
}

void NameTableModel::CurrentRowMoved()
{
    if (rowCount() > 0) emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
}
