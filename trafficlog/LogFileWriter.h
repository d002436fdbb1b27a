#pragma once
// The --log file, written by a thread of its own, so that a slow or full disk
// or a pipe whose reader stops reading never holds up the window, the serial
// line or remote clients. Entries wait in a bounded queue; what does not fit,
// and what cannot be written, is counted as lost and said at once (stderr,
// statusChanged, the run's exit status); the next line that reaches the file
// is one saying how many entries are missing from it. Lines are written whole:
// a line that a full disk cut short is taken back out of the file.
//
// The file is opened without waiting: a FIFO that nobody reads fails at once
// instead of blocking start-up. With reopenOnHangup, SIGHUP closes the file
// and opens the same path again (log rotation).

#include "HangupSignal.h"
#include "TrafficEntry.h"

#include "sim/UniqueFd.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

class LogFileWriter : public QObject {
    Q_OBJECT

public:
    // Entries that may wait for the file; about a minute of a busy line.
    static constexpr std::size_t kQueueLimit = 10000;
    // How often a file that would not open again is retried.
    static constexpr std::chrono::seconds kReopenRetry{1};

    struct Status {
        bool failing = false;  // entries were lost, and the file has not yet taken the line saying so
        QString reason;        // why the last entries were lost
        quint64 lost = 0;      // every entry lost in this run
    };

    // Nullptr, with the reason in *error, when path cannot be opened for appending.
    static std::unique_ptr<LogFileWriter> Open(const QString& path, QString* error, bool reopenOnHangup = false,
                                               std::size_t queueLimit = kQueueLimit);
    // Writes what the file takes without waiting; what a stalled pipe still
    // holds back is lost (and said), so that closing never waits for a reader.
    ~LogFileWriter() override;

    // Never waits: the entry is queued, or counted as lost when the queue is full.
    void Append(TrafficEntry entry);
    // Closes the file and opens the same path again, as SIGHUP does.
    void Reopen();

    Status status() const;
    const QString& path() const { return path_; }

signals:
    // Entries were lost, or the file took lines again after a loss. Emitted in
    // the thread this object lives in.
    void statusChanged();

private:
    struct Line {
        QByteArray bytes;
        bool entry = true;     // false: the line that reports lost entries
        quint64 reports = 0;   // of that line: how many it reports
    };

    LogFileWriter(const QString& path, sim::UniqueFd file, std::unique_ptr<HangupSignal> hangup, std::size_t queueLimit);

    void Wake() const;
    // The writer thread's own.
    void Run(std::stop_token stop);
    void Collect();
    void WriteOut();
    bool TryOpen();
    void ReopenFile();
    void TakeBackPartOfLine();
    // Counts every entry still waiting (and alsoLost more) as lost.
    void DropUnwritten(const QString& reason, quint64 alsoLost = 0);
    void Lose(quint64 entries, const QString& reason);
    // The file took the line that says what was lost: writing works again.
    void LossSaid();
    void WaitForWork();
    bool QueueWaiting() const;
    void Notify();

    const QString path_;
    const std::size_t queueLimit;
    const sim::UniqueFd wake;  // an eventfd: entries or a request wait
    const std::unique_ptr<HangupSignal> hangup;

    mutable std::mutex mutex;  // guards what both threads touch
    std::deque<TrafficEntry> queue;
    quint64 overflowed = 0;  // turned away by a full queue, not yet counted by the thread
    bool reopenAsked = false;
    Status status_;
    std::atomic<bool> notifyPending{false};

    // Only the writer thread touches these.
    sim::UniqueFd file;
    std::deque<Line> unwritten;
    qsizetype frontWritten = 0;  // bytes of the first line already in a pipe that filled
    quint64 unreported = 0;      // lost since the file last took a line
    QString openError;
    std::chrono::steady_clock::time_point lastOpenAttempt;

    std::jthread thread;  // last: started when everything above is ready
};
