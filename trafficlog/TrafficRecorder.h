#pragma once
// Records the traffic of the main window's serial line: every command handed
// to the port, every receive event, line events and hang-ups. On the receive
// path an entry is only stamped and queued (and, with a log file, written);
// the queue goes to the model in batches from a timer, so a flood of replies
// costs the window one insertion per batch.

#include "LogFileWriter.h"
#include "TrafficEntry.h"
#include "TrafficLogModel.h"

#include <QObject>
#include <QTimer>

#include <memory>
#include <vector>

class Panel;

class TrafficRecorder : public QObject {
    Q_OBJECT

public:
    // How long entries gather before they go to the model: the list moves
    // ten times a second at most, which a reader can still follow.
    static constexpr int kBatchMs = 100;

    explicit TrafficRecorder(QObject* parent = nullptr);
    ~TrafficRecorder() override;

    // Follows the window's line from now on.
    void Watch(Panel& panel);

    // Appends every entry from now on to the file, one line each, written
    // as it happens by the file's own thread. False, with the reason in
    // *error, when the file cannot be opened for appending.
    bool AppendTo(const QString& path, QString* error, bool reopenOnHangup = false,
                  std::size_t queueLimit = LogFileWriter::kQueueLimit);
    // The file's writer, or none without a log file.
    LogFileWriter* logFile() { return logFile_.get(); }

    // Stamps the entry with the current time and records it.
    void Record(TrafficKind kind, const QByteArray& bytes = {}, quint32 value = 0);
    // A client the remote control refused, in its own words.
    void RecordRemoteNotice(const QString& text);

    // While paused the model takes nothing; entries wait (the newest
    // kKeptEntries of them) and arrive when recording goes on. The log file is
    // written all the same.
    void SetPaused(bool paused);
    bool Paused() const { return paused; }
    // Empties the model and what waits for it; the log file keeps its lines.
    void Clear();

    TrafficLogModel& model() { return entries; }

private:
    void Keep(TrafficEntry entry);
    void Flush();

    TrafficLogModel entries;
    std::vector<TrafficEntry> pending;
    QTimer batchTimer;
    bool paused = false;
    bool reopeningForSettings = false;  // until the next change of the line
    std::unique_ptr<LogFileWriter> logFile_;
};
