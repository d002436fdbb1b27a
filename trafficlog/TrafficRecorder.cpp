/*
 * Turns the panel's signals into time-stamped entries through Record and Keep. Keep hands each
 * entry to the log file writer first, then queues it in pending. A single-shot timer, started by
 * the first queued entry, flushes pending into the model kBatchMs later, so everything that
 * arrives in that span goes in as one batch. Pausing stops the flushes but not the queue or the
 * file. A flag set by portReopening lets the link-change handler tell a settings reopen from a
 * lost line.
 */
#include "TrafficRecorder.h"

#include "panel/Panel.h"

#include <QDateTime>

TrafficRecorder::TrafficRecorder(QObject* parent) : QObject(parent), entries(this)
{
    batchTimer.setSingleShot(true);
    batchTimer.setInterval(kBatchMs);
    connect(&batchTimer, &QTimer::timeout, this, &TrafficRecorder::Flush);
}

TrafficRecorder::~TrafficRecorder() = default;

void TrafficRecorder::Watch(Panel& panel)
{
    connect(&panel, &Panel::commandSent, this, [this](const QByteArray& bytes, bool accepted) {
        // A refused command keeps its bytes, recorded as Refused.
        Record(accepted ? TrafficKind::Sent : TrafficKind::Refused, bytes);
    });
    connect(&panel, &Panel::dataReceived, this, [this](const QByteArray& bytes) { Record(TrafficKind::Received, bytes); });
    connect(&panel, &Panel::receiveError, this, [this](quint32 mask) { Record(TrafficKind::LineError, {}, mask); });
    connect(&panel, &Panel::modemStateChanged, this,
            [this](quint32 event) { Record(TrafficKind::ModemChange, {}, event); });
    connect(&panel, &Panel::lineHungUp, this, [this] { Record(TrafficKind::HangUp); });
    // Confirmed settings close the port on purpose and open it again: that
    // close is no failure of the line, and is not shown as one.
    connect(&panel, &Panel::portReopening, this, [this] { reopeningForSettings = true; });
    connect(&panel, &Panel::linkStateChanged, this, [this](bool up) {
        // The flag is read and cleared in one step, so it covers only the next link change.
        // portReopening then a link-down gives SettingsReopen, and the link-up that follows is an
        // ordinary LinkUp.
        const bool forSettings = std::exchange(reopeningForSettings, false);
        Record(up ? TrafficKind::LinkUp : forSettings ? TrafficKind::SettingsReopen : TrafficKind::LinkDown);
    });
}

bool TrafficRecorder::AppendTo(const QString& path, QString* error, bool reopenOnHangup, std::size_t queueLimit)
{
    // A failed open leaves logFile_ null, and any writer opened earlier is released by the
    // assignment.
    logFile_ = LogFileWriter::Open(path, error, reopenOnHangup, queueLimit);
    return logFile_ != nullptr;
}

void TrafficRecorder::Record(TrafficKind kind, const QByteArray& bytes, quint32 value)
{
    Keep({QDateTime::currentMSecsSinceEpoch(), kind, bytes, value, {}});
}

void TrafficRecorder::RecordRemoteNotice(const QString& text)
{
    Keep({QDateTime::currentMSecsSinceEpoch(), TrafficKind::RemoteNotice, {}, 0, text});
}

void TrafficRecorder::Keep(TrafficEntry entry)
{
    if (logFile_) logFile_->Append(entry);
    pending.push_back(std::move(entry));
    // A paused log keeps only what the model would keep.
    if (pending.size() > 2 * std::size_t(TrafficLogModel::kKeptEntries))
        pending.erase(pending.begin(), pending.end() - TrafficLogModel::kKeptEntries);
    // A running timer is not restarted, so a batch reaches the model at most kBatchMs after its
    // first entry, however steady the flow.
    if (!paused && !batchTimer.isActive()) batchTimer.start();
}

void TrafficRecorder::SetPaused(bool value)
{
    paused = value;
    // Keep starts no timer while paused, so resuming with a queue has to start it here.
    if (!paused && !pending.empty()) batchTimer.start();
}

void TrafficRecorder::Clear()
{
    pending.clear();
    entries.Clear();
}

void TrafficRecorder::Flush()
{
    // A timer that fires during a pause does nothing; pending waits until SetPaused(false) starts
    // the timer again.
    if (paused) return;
    entries.Append(std::exchange(pending, {}));
}
