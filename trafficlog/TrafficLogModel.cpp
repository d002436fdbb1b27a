/*
 * Keeps the window's rows in a deque, each holding its entry plus the time, content and hex texts
 * worked out once in Append. data answers the display, colour and tooltip roles from those stored
 * texts; only the direction text is made per call, from the kind. Append adds a batch as one row
 * range at the end, then drops any excess as one range at the front, between aboutToAppend and
 * appended. Clear resets the model.
 */
#include "TrafficLogModel.h"

#include <QBrush>
#include <QColor>
#include <QCoreApplication>


int TrafficLogModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows.size()); }

int TrafficLogModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant TrafficLogModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    const Row& row = rows[std::size_t(index.row())];
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case TimeColumn: return row.time;
        case DirectionColumn: return DirectionText(row.entry.kind);
        case ContentColumn: return row.content;
        case HexColumn: return row.hex;
        }
    }
    if (role == Qt::ForegroundRole) {
        // Sent commands in the panel's light grey, replies in light blue, a
        // refused command in red, events in yellow.
        switch (row.entry.kind) {
        case TrafficKind::Sent: return QBrush(QColor(242, 242, 242));
        case TrafficKind::Received: return QBrush(QColor(120, 200, 255));
        case TrafficKind::Refused: return QBrush(QColor(255, 96, 96));
        // The default covers every kind other than Sent, Received and Refused: line errors, modem
        // changes, hang-ups, link changes, settings reopens and remote notices.
        default: return QBrush(QColor(255, 220, 0));
        }
    }
    // The tooltip repeats the content so that a text wider than its column can still be read in
    // full.
    if (role == Qt::ToolTipRole && index.column() == ContentColumn) return row.content;
    return {};
}

QVariant TrafficLogModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
    case TimeColumn: return QCoreApplication::translate("TrafficLogWindow", "时间");
    case DirectionColumn: return QCoreApplication::translate("TrafficLogWindow", "方向");
    case ContentColumn: return QCoreApplication::translate("TrafficLogWindow", "内容");
    case HexColumn: return QCoreApplication::translate("TrafficLogWindow", "十六进制");
    }
    return {};
}

void TrafficLogModel::Append(std::vector<TrafficEntry> batch)
{
    if (batch.empty()) return;
    // Of a batch larger than what is kept, only its newest entries would stay.
    if (batch.size() > std::size_t(kKeptEntries)) batch.erase(batch.begin(), batch.end() - kKeptEntries);
    // Emitted before any row changes, so a listener still sees the scroll position over the old
    // rows.
    emit aboutToAppend();
    const int first = int(rows.size());
    // The last row is inclusive: 3 entries added to 5 rows insert rows 5 to 7.
    beginInsertRows({}, first, first + int(batch.size()) - 1);
    for (TrafficEntry& entry : batch) {
        Row row{std::move(entry), {}, {}, {}};
        row.time = TimeText(row.entry.msecsSinceEpoch, false);
        row.content = ContentText(row.entry);
        row.hex = BytesAsHex(row.entry.bytes);
        rows.push_back(std::move(row));
    }
    endInsertRows();
    // Example: 9500 rows plus a batch of 1000 gives 10500, so excess is 500 and rows 0 to 499 go,
    // leaving the newest 10000.
    if (rows.size() > std::size_t(kKeptEntries)) {
        const int excess = int(rows.size()) - kKeptEntries;
        beginRemoveRows({}, 0, excess - 1);
        rows.erase(rows.begin(), rows.begin() + excess);
        endRemoveRows();
    }
    emit appended();
}

void TrafficLogModel::Clear()
{
    beginResetModel();
    rows.clear();
    endResetModel();
}
