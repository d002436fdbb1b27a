#include "TrafficRecorder.h"

#include "app/TForm1.h"

#include <QDateTime>

TrafficRecorder::TrafficRecorder(QObject* parent) : QObject(parent), entries(this)
{
    batchTimer.setSingleShot(true);
    batchTimer.setInterval(kBatchMs);
    connect(&batchTimer, &QTimer::timeout, this, &TrafficRecorder::Flush);
}

TrafficRecorder::~TrafficRecorder() = default;

void TrafficRecorder::Watch(TForm1& window)
{
    connect(&window, &TForm1::commandSent, this, [this](const QByteArray& bytes, bool accepted) {
        Record(accepted ? TrafficKind::Sent : TrafficKind::Refused, bytes);
    });
    connect(&window, &TForm1::dataReceived, this, [this](const QByteArray& bytes) { Record(TrafficKind::Received, bytes); });
    connect(&window, &TForm1::receiveError, this, [this](quint32 mask) { Record(TrafficKind::LineError, {}, mask); });
    connect(&window, &TForm1::modemStateChanged, this,
            [this](quint32 event) { Record(TrafficKind::ModemChange, {}, event); });
    connect(&window, &TForm1::lineHungUp, this, [this] { Record(TrafficKind::HangUp); });
    // Confirmed settings close the port on purpose and open it again: that
    // close is no failure of the line, and is not shown as one.
    connect(&window, &TForm1::portReopening, this, [this] { reopeningForSettings = true; });
    connect(&window, &TForm1::linkStateChanged, this, [this](bool up) {
        const bool forSettings = std::exchange(reopeningForSettings, false);
        Record(up ? TrafficKind::LinkUp : forSettings ? TrafficKind::SettingsReopen : TrafficKind::LinkDown);
    });
}

bool TrafficRecorder::AppendTo(const QString& path, QString* error, bool reopenOnHangup, std::size_t queueLimit)
{
    logFile_ = LogFileWriter::Open(path, error, reopenOnHangup, queueLimit);
    return logFile_ != nullptr;
}

void TrafficRecorder::Record(TrafficKind kind, const QByteArray& bytes, quint32 value)
{
    TrafficEntry entry{QDateTime::currentMSecsSinceEpoch(), kind, bytes, value};
    if (logFile_) logFile_->Append(entry);
    pending.push_back(std::move(entry));
    // A paused log keeps only what the model would keep.
    if (pending.size() > 2 * std::size_t(TrafficLogModel::kKeptEntries))
        pending.erase(pending.begin(), pending.end() - TrafficLogModel::kKeptEntries);
    if (!paused && !batchTimer.isActive()) batchTimer.start();
}

void TrafficRecorder::SetPaused(bool value)
{
    paused = value;
    if (!paused && !pending.empty()) batchTimer.start();
}

void TrafficRecorder::Clear()
{
    pending.clear();
    entries.Clear();
}

void TrafficRecorder::Flush()
{
    if (paused) return;
    entries.Append(std::exchange(pending, {}));
}
