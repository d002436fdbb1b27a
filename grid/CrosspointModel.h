#pragma once
// The routing as a table for the crosspoint grid: a row for each output, a
// column for each input, each cell saying whether that output's video and
// audio come from that input (read back or sent), and which of them are
// preselected there. Follows the routing model's changes and tells the view
// only the cells they touch.

#include "Preselection.h"

#include "routing/RoutingModel.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <functional>
#include <vector>

namespace grid {

// What one cell shows.
struct CellMark {
    routing::Origin video = routing::Origin::Unknown;  // Unknown: the output's video is not from this input
    routing::Origin audio = routing::Origin::Unknown;
    bool pendingVideo = false;
    bool pendingAudio = false;
    bool locked = false;  // the cell's output
    bool operator==(const CellMark&) const = default;
};

class CrosspointModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Role {
        MarkRole = Qt::UserRole,  // a CellMark
        LockedRole,               // vertical header: whether the output is locked
    };

    // How to follow the routing's changes (Panel::WatchRouting).
    using Watch = std::function<routing::Subscription(routing::Listener)>;

    // Reads the routing for as long as it lives; routing outlives it.
    CrosspointModel(const routing::RoutingModel& routing, const Watch& watch, QObject* parent = nullptr);

    // The entries of the name tables ("number name"), channel 1 first; a
    // channel without one shows its number.
    void SetChannelNames(const QStringList& inputs, const QStringList& outputs);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Channel numbers (from 1) of a cell, and the cell of a crosspoint.
    static int OutputOf(const QModelIndex& index) { return index.row() + 1; }
    static int InputOf(const QModelIndex& index) { return index.column() + 1; }
    QModelIndex Cell(int output, int input) const { return index(output - 1, input - 1); }

    CellMark MarkAt(int output, int input) const;
    QString InputName(int input) const;
    QString OutputName(int output) const;

    const Preselection& Pending() const { return pending; }
    void TogglePending(int output, int input, char mode);
    void ClearPending();

private:
    void Follow(const routing::Change& change);
    void TellCell(int output, std::optional<int> input);
    void TellRow(int output);

    const routing::RoutingModel& routing;
    routing::MatrixSize size;
    std::vector<routing::OutputRoutes> shown;  // as last told to the view, output n at n - 1
    Preselection pending;
    QStringList inputNames;
    QStringList outputNames;
    routing::Subscription subscription;
};

}  // namespace grid

Q_DECLARE_METATYPE(grid::CellMark)
