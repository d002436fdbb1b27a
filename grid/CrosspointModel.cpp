/*
 * CrosspointModel presents a RoutingModel as a Qt table, with a row per output and a column per
 * input. It builds each cell from a copy of the routes (shown) and from the preselection held in
 * pending. The constructor copies every output's routes and subscribes through watch. Follow then
 * updates the copy from each Change and tells the views only the cells an input left or entered. A
 * size change resets the whole table. TogglePending and ClearPending tell the cells whose
 * preselection changed.
 */
#include "CrosspointModel.h"

#include "panel/ChannelEntries.h"

#include <QBrush>
#include <QColor>
#include <QCoreApplication>


namespace grid {
namespace {

routing::Origin OriginFrom(const routing::Crosspoint& crosspoint, int input)
{
    // A cell shows a signal only when the route's input is this column's input. A route with no
    // input never matches, so it gives Unknown.
    return crosspoint.input == input ? crosspoint.origin : routing::Origin::Unknown;
}

QString OriginText(routing::Origin origin)
{
    // Every origin other than ReadBack is worded as sent and not yet confirmed.
    return origin == routing::Origin::ReadBack ? QCoreApplication::translate("CrosspointModel", "已读回")
                                               : QCoreApplication::translate("CrosspointModel", "已发送，未读回确认");
}

}  // namespace

CrosspointModel::CrosspointModel(const routing::RoutingModel& routing, const Watch& watch, QObject* parent)
    : QAbstractTableModel(parent), routing(routing), size(routing.Size())
{
    // shown holds one entry per output, where output n is at index n - 1.
    for (int output = 1; output <= size.outputs; ++output) shown.push_back(routing.RoutesOf(output));
    subscription = watch([this](const routing::Change& change) { Follow(change); });
}

void CrosspointModel::SetChannelNames(const QStringList& inputs, const QStringList& outputs)
{
    inputNames = inputs;
    outputNames = outputs;
    // The guards skip an empty axis, where the last section would be -1.
    if (size.inputs > 0) emit headerDataChanged(Qt::Horizontal, 0, size.inputs - 1);
    if (size.outputs > 0) emit headerDataChanged(Qt::Vertical, 0, size.outputs - 1);
}

int CrosspointModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : size.outputs; }

int CrosspointModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : size.inputs; }

CellMark CrosspointModel::MarkAt(int output, int input) const
{
    // output and input are one-based and must lie within size.
    const routing::OutputRoutes& routes = shown[output - 1];
    const PendingRoutes marks = pending.Of(output);
    // A preselection marks a cell only when its input is this column's input.
    return {OriginFrom(routes.video, input), OriginFrom(routes.audio, input), marks.video == input,
            marks.audio == input, routing.IsLocked(output)};
}

QString CrosspointModel::InputName(int input) const { return ChannelEntry(inputNames, input); }

QString CrosspointModel::OutputName(int output) const { return ChannelEntry(outputNames, output); }

QVariant CrosspointModel::data(const QModelIndex& index, int role) const
{
    // Only the upper bounds need checking: a valid index has a non-negative row and column.
    if (!index.isValid() || index.row() >= size.outputs || index.column() >= size.inputs) return {};
    const CellMark mark = MarkAt(OutputOf(index), InputOf(index));
    const bool video = mark.video != routing::Origin::Unknown;
    const bool audio = mark.audio != routing::Origin::Unknown;
    switch (role) {
    case MarkRole:
        return QVariant::fromValue(mark);
    case Qt::DisplayRole:  // the cell painter draws shapes; this text is for screen readers and tests
        return video && audio ? QStringLiteral("AV") : video ? QStringLiteral("V") : audio ? QStringLiteral("A") : QString();
    case Qt::ToolTipRole: {
        // The first tooltip line names the input and output. Lines follow for each routed signal,
        // for any preselection and for a lock.
        QStringList lines{QCoreApplication::translate("CrosspointModel", "输入 %1 → 输出 %2")
                              .arg(InputName(InputOf(index)), OutputName(OutputOf(index)))};
        if (video) lines << QCoreApplication::translate("CrosspointModel", "视频：%1").arg(OriginText(mark.video));
        if (audio) lines << QCoreApplication::translate("CrosspointModel", "音频：%1").arg(OriginText(mark.audio));
        if (mark.pendingVideo || mark.pendingAudio)
            lines << QCoreApplication::translate("CrosspointModel", "预选：%1")
                         .arg(mark.pendingVideo && mark.pendingAudio ? QCoreApplication::translate("CrosspointModel", "音视频")
                              : mark.pendingVideo ? QCoreApplication::translate("CrosspointModel", "视频")
                                                  : QCoreApplication::translate("CrosspointModel", "音频"));
        if (mark.locked) lines << QCoreApplication::translate("CrosspointModel", "输出已锁定");
        return lines.join(QLatin1Char('\n'));
    }
    default:
        return {};
    }
}

QVariant CrosspointModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Sections are zero-based and channels are one-based, so section 0 is channel 1.
    const int channel = section + 1;
    if (orientation == Qt::Horizontal) {
        if (channel > size.inputs) return {};
        if (role == Qt::DisplayRole) return InputName(channel);
        if (role == Qt::ToolTipRole) return QCoreApplication::translate("CrosspointModel", "输入 %1").arg(InputName(channel));
        return {};
    }
    if (channel > size.outputs) return {};
    // A lock changes the row header's text, tooltip, background and LockedRole.
    const bool locked = routing.IsLocked(channel);
    switch (role) {
    case Qt::DisplayRole:
        return locked ? QCoreApplication::translate("CrosspointModel", "锁 %1").arg(OutputName(channel)) : OutputName(channel);
    case Qt::ToolTipRole:
        return (locked ? QCoreApplication::translate("CrosspointModel", "输出 %1（已锁定）")
                       : QCoreApplication::translate("CrosspointModel", "输出 %1"))
            .arg(OutputName(channel));
    case Qt::BackgroundRole:
        // ChannelHeader fills this brush over its section.
        return locked ? QVariant(QBrush(QColor(0xf2, 0xd0, 0x8a))) : QVariant();
    case LockedRole:
        return locked;
    default:
        return {};
    }
}

void CrosspointModel::TogglePending(int output, int input, char mode)
{
    // Both the before and after states are read, whatever Toggle did, so that cells losing a mark
    // and cells gaining one are both repainted. Missing inputs are skipped by TellCell, and a
    // repeated input is simply told twice.
    const PendingRoutes before = pending.Of(output);
    pending.Toggle(output, input, mode);
    const PendingRoutes after = pending.Of(output);
    for (const std::optional<int> changed : {before.video, before.audio, after.video, after.audio})
        TellCell(output, changed);
}

void CrosspointModel::ClearPending()
{
    // The routes are copied before Clear, because afterwards none remain to tell.
    const std::vector<scenes::SceneRoute> marked = pending.Routes();
    pending.Clear();
    for (const scenes::SceneRoute& route : marked) TellCell(route.output, route.input);
}

void CrosspointModel::Follow(const routing::Change& change)
{
    if (const auto* route = std::get_if<routing::RouteChange>(&change)) {
        // A change for an output beyond the cached size is dropped, as the table has no row for
        // it.
        if (route->output > size.outputs) return;
        routing::OutputRoutes& routes = shown[route->output - 1];
        routing::Crosspoint& crosspoint = route->signal == routing::Signal::Video ? routes.video : routes.audio;
        const std::optional<int> before = crosspoint.input;
        crosspoint = route->now;
        TellCell(route->output, before);
        // When a route moves from input 3 to 7, cells 3 and 7 are told. When only the origin
        // changes at input 3, cell 3 is told once.
        if (route->now.input != before) TellCell(route->output, route->now.input);
    } else if (const auto* lock = std::get_if<routing::LockChange>(&change)) {
        emit headerDataChanged(Qt::Vertical, lock->output - 1, lock->output - 1);
        // The whole row is told because its locked ground and its tooltips change.
        TellRow(lock->output);
    } else if (std::holds_alternative<routing::SizeChange>(change)) {
        // Rare (the settings changed): the whole table is read again.
        beginResetModel();
        size = routing.Size();
        shown.clear();
        for (int output = 1; output <= size.outputs; ++output) shown.push_back(routing.RoutesOf(output));
        // The preselection is fitted to the new size before the views read the table again.
        pending.Fit(size.inputs, size.outputs);
        endResetModel();
    }
}

void CrosspointModel::TellCell(int output, std::optional<int> input)
{
    // A missing input, or a channel outside the table, tells nothing.
    if (!input || output > size.outputs || *input > size.inputs) return;
    const QModelIndex cell = Cell(output, *input);
    emit dataChanged(cell, cell, {MarkRole, Qt::DisplayRole, Qt::ToolTipRole});
}

void CrosspointModel::TellRow(int output)
{
    // With no inputs the row has no cells to tell. DisplayRole is left out because a lock does not
    // change the cell text.
    if (output > size.outputs || size.inputs == 0) return;
    emit dataChanged(Cell(output, 1), Cell(output, size.inputs), {MarkRole, Qt::ToolTipRole});
}

}  // namespace grid
