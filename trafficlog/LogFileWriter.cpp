#include "LogFileWriter.h"

#include "panel/RunStatus.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <system_error>

namespace {

// O_NONBLOCK: opening a FIFO must not wait for a reader, and writing to a
// full pipe must leave the thread free to stop.
sim::UniqueFd OpenForAppend(const QString& path, int* error)
{
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    *error = errno;
    return sim::UniqueFd(fd);
}

QString ErrorText(int error)
{
    // A FIFO (or a pipe under /dev/stdout) that nobody reads yet.
    if (error == ENXIO) return QCoreApplication::translate("LogFileWriter", "管道没有读取方,请先启动读取它的程序");
    return QString::fromStdString(std::generic_category().message(error));
}

void PrintToStderr(const QString& text) { std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData()); }

}  // namespace

std::unique_ptr<LogFileWriter> LogFileWriter::Open(const QString& path, QString* error, bool reopenOnHangup,
                                                   std::size_t queueLimit)
{
    int openErrno = 0;
    sim::UniqueFd file = OpenForAppend(path, &openErrno);
    if (!file) {
        if (error) *error = ErrorText(openErrno);
        return nullptr;
    }
    auto hangup = reopenOnHangup ? std::make_unique<HangupSignal>() : nullptr;
    return std::unique_ptr<LogFileWriter>(new LogFileWriter(path, std::move(file), std::move(hangup), queueLimit));
}

LogFileWriter::LogFileWriter(const QString& path, sim::UniqueFd openFile, std::unique_ptr<HangupSignal> hangupSignal,
                             std::size_t limit)
    : path_(path),
      queueLimit(limit),
      wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)),
      hangup(std::move(hangupSignal)),
      file(std::move(openFile))
{
    if (!wake) throw std::system_error(errno, std::generic_category(), "eventfd");
    thread = std::jthread([this](std::stop_token stop) { Run(std::move(stop)); });
}

LogFileWriter::~LogFileWriter()
{
    thread.request_stop();
    Wake();
    thread.join();
}

void LogFileWriter::Append(TrafficEntry entry)
{
    // The writer thread gets bytes of its own. Sharing Qt's implicitly shared
    // data across threads is safe, but Qt's library is not built for the
    // thread checker, which then reports each release as a race.
    entry.bytes = QByteArray(entry.bytes.constData(), entry.bytes.size());
    entry.text = QString(entry.text.constData(), entry.text.size());
    bool wakeWriter = false;
    {
        const std::lock_guard lock(mutex);
        if (queue.size() >= queueLimit) {
            wakeWriter = overflowed++ == 0;
        } else {
            wakeWriter = queue.empty();
            queue.push_back(std::move(entry));
        }
    }
    if (wakeWriter) Wake();
}

void LogFileWriter::Reopen()
{
    {
        const std::lock_guard lock(mutex);
        reopenAsked = true;
    }
    Wake();
}

LogFileWriter::Status LogFileWriter::status() const
{
    const std::lock_guard lock(mutex);
    Status copy = status_;
    copy.reason = QString(status_.reason.constData(), status_.reason.size());  // as in Append
    return copy;
}

void LogFileWriter::Wake() const { ::eventfd_write(wake.Get(), 1); }

void LogFileWriter::Run(std::stop_token stop)
{
    // A reader that left gives EPIPE here, which is reported; the signal
    // would end the whole panel.
    sigset_t brokenPipe;
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    ::pthread_sigmask(SIG_BLOCK, &brokenPipe, nullptr);

    for (;;) {
        const bool stopping = stop.stop_requested();
        Collect();
        WriteOut();
        if (stopping) break;
        if (unwritten.empty() && QueueWaiting()) continue;
        WaitForWork();
    }
    quint64 stillQueued = 0;
    {
        const std::lock_guard lock(mutex);
        stillQueued = queue.size() + std::exchange(overflowed, 0);
        queue.clear();
    }
    DropUnwritten(QCoreApplication::translate("LogFileWriter", "关闭时文件仍不接收,其余记录未能写入"), stillQueued);
}

bool LogFileWriter::QueueWaiting() const
{
    const std::lock_guard lock(mutex);
    return !queue.empty();
}

void LogFileWriter::Collect()
{
    std::deque<TrafficEntry> entries;
    quint64 turnedAway = 0;
    bool reopen = false;
    {
        const std::lock_guard lock(mutex);
        reopen = std::exchange(reopenAsked, false);
        turnedAway = std::exchange(overflowed, 0);
        // While a full pipe holds lines back, new entries stay in the queue,
        // so that the queue's limit is what bounds them.
        if (unwritten.empty()) entries.swap(queue);
    }
    if (hangup && hangup->Consume()) reopen = true;
    if (reopen) ReopenFile();
    // Lines are written in the order things happened: what was lost before
    // these entries is said ahead of them; what the full queue turned away
    // meanwhile is newer than they are, and is said after them.
    if (!entries.empty() && unreported > 0) {
        const QString text = LostEntriesLine(QDateTime::currentMSecsSinceEpoch(), unreported);
        unwritten.push_back({(text + '\n').toUtf8(), false, std::exchange(unreported, 0)});
    }
    for (const TrafficEntry& entry : entries) unwritten.push_back({(EntryLine(entry) + '\n').toUtf8()});
    if (turnedAway > 0)
        Lose(turnedAway, QCoreApplication::translate("LogFileWriter", "写入跟不上,等待写入的 %1 条记录已满").arg(queueLimit));
}

void LogFileWriter::WriteOut()
{
    if (unwritten.empty()) return;
    if (!file) {
        const bool retry = std::chrono::steady_clock::now() - lastOpenAttempt >= kReopenRetry;
        if (!retry || !TryOpen()) {
            DropUnwritten(QCoreApplication::translate("LogFileWriter", "无法重新打开:%1").arg(openError));
            return;
        }
        LossSaid();  // open again before anything was lost
    }
    while (!unwritten.empty()) {
        const Line& line = unwritten.front();
        const ssize_t written =
            ::write(file.Get(), line.bytes.constData() + frontWritten, std::size_t(line.bytes.size() - frontWritten));
        if (written >= 0) {
            frontWritten += written;
            if (frontWritten == line.bytes.size()) {
                const bool saysLoss = !line.entry;
                unwritten.pop_front();
                frontWritten = 0;
                if (saysLoss) LossSaid();
            }
            continue;
        }
        if (errno == EINTR) continue;
        if (errno == EAGAIN) return;  // a full pipe: wait until it takes more
        const int error = errno;
        TakeBackPartOfLine();
        DropUnwritten(ErrorText(error));
        return;
    }
}

void LogFileWriter::TakeBackPartOfLine()
{
    // A file that filled up part-way through a line ends with the part; a
    // pipe's reader has it already (and a reader that left has nothing).
    struct stat info {};
    if (frontWritten > 0 && ::fstat(file.Get(), &info) == 0 && S_ISREG(info.st_mode))
        [[maybe_unused]] const int cut = ::ftruncate(file.Get(), info.st_size - frontWritten);
    frontWritten = 0;
}

void LogFileWriter::DropUnwritten(const QString& reason, quint64 alsoLost)
{
    quint64 entries = alsoLost;
    for (const Line& line : unwritten) {
        if (line.entry)
            ++entries;
        else
            unreported += line.reports;  // already counted, still to be said
    }
    unwritten.clear();
    frontWritten = 0;
    if (entries > 0) Lose(entries, reason);
}

bool LogFileWriter::TryOpen()
{
    lastOpenAttempt = std::chrono::steady_clock::now();
    int error = 0;
    file = OpenForAppend(path_, &error);
    if (!file) openError = ErrorText(error);
    return bool(file);
}

void LogFileWriter::ReopenFile()
{
    // A line half-way into the old file cannot be finished in the new one.
    if (frontWritten > 0) {
        frontWritten = 0;
        const Line part = unwritten.front();
        unwritten.pop_front();
        if (part.entry)
            Lose(1, QCoreApplication::translate("LogFileWriter", "重新打开文件时未写完"));
        else
            unreported += part.reports;
    }
    file.Reset();
    if (!TryOpen()) {
        PrintToStderr(QCoreApplication::translate("LogFileWriter", "警告:无法重新打开通讯记录文件 %1:%2").arg(path_, openError));
        {
            const std::lock_guard lock(mutex);
            status_.failing = true;
            status_.reason = QCoreApplication::translate("LogFileWriter", "无法重新打开:%1").arg(openError);
        }
        MarkRunFailed();
        Notify();
    }
}

void LogFileWriter::Lose(quint64 entries, const QString& reason)
{
    unreported += entries;
    bool news = false;
    {
        const std::lock_guard lock(mutex);
        status_.lost += entries;
        news = !status_.failing || status_.reason != reason;
        status_.failing = true;
        status_.reason = reason;
    }
    MarkRunFailed();
    if (news)
        PrintToStderr(QCoreApplication::translate("LogFileWriter", "警告:通讯记录文件 %1 写入失败:%2。丢失的记录条数会在文件中注明。").arg(path_, reason));
    Notify();
}

void LogFileWriter::LossSaid()
{
    // More lost meanwhile, still to be said.
    if (unreported > 0 || std::any_of(unwritten.begin(), unwritten.end(), [](const Line& l) { return !l.entry; }))
        return;
    quint64 lost = 0;
    {
        const std::lock_guard lock(mutex);
        if (!status_.failing) return;
        status_.failing = false;
        lost = status_.lost;
    }
    PrintToStderr(QCoreApplication::translate("LogFileWriter", "通讯记录文件 %1 已恢复写入,本次运行共丢失 %2 条记录。").arg(path_).arg(lost));
    Notify();
}

void LogFileWriter::WaitForWork()
{
    pollfd fds[3] = {{wake.Get(), POLLIN, 0}};
    nfds_t count = 1;
    if (hangup) fds[count++] = {hangup->Descriptor(), POLLIN, 0};
    // Lines held back by a full pipe: wait for room too.
    if (!unwritten.empty() && file) fds[count++] = {file.Get(), POLLOUT, 0};
    while (::poll(fds, count, -1) < 0 && errno == EINTR) {
    }
    eventfd_t ignored = 0;
    ::eventfd_read(wake.Get(), &ignored);
}

void LogFileWriter::Notify()
{
    // One notice on its way is enough: the receiver reads the status as it
    // is then, so a flood of losses costs the window one update per turn.
    if (notifyPending.exchange(true)) return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            notifyPending = false;
            emit statusChanged();
        },
        Qt::QueuedConnection);
}
