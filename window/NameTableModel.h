#pragma once
// A grid's view of a name table query (incap or outcap): the query itself,
// not a copy. Column 0 is the channel number, column 1 the name. Writing a
// cell makes its row the query's current row (which posts a pending change
// of the row left) and changes the name in the query's edit buffer.

#include "settings/Db.h"

#include <QAbstractTableModel>

class QWidget;

class NameTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // A failed write is shown over errorOwner.
    NameTableModel(db::Query& names, QString numberTitle, QWidget* errorOwner);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // The query moved to another row: the row indicator follows.
    void CurrentRowMoved();

private:
    db::Query& names;
    QString numberTitle;
    QWidget* errorOwner;
};
