#pragma once
// The entries the traffic log window lists: the newest kKeptEntries, oldest
// first. Entries arrive in batches; each batch is one insertion and at most
// one removal at the front, so a view redraws once per batch.

#include "TrafficEntry.h"

#include <QAbstractTableModel>

#include <deque>
#include <vector>

class TrafficLogModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int kKeptEntries = 10000;
    enum Column { TimeColumn, DirectionColumn, ContentColumn, HexColumn, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Adds the batch at the end and drops the oldest beyond kKeptEntries.
    void Append(std::vector<TrafficEntry> batch);
    void Clear();
    const TrafficEntry& Entry(int row) const { return rows[std::size_t(row)].entry; }

signals:
    // Around each Append, so that a view can keep following the newest entry.
    void aboutToAppend();
    void appended();

private:
    // The texts are made once, when the batch arrives, not at every repaint.
    struct Row {
        TrafficEntry entry;
        QString time;
        QString content;
        QString hex;
    };
    std::deque<Row> rows;
};
