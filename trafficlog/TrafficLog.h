#pragma once
// The traffic log tool of the main window: a recorder that follows the
// window's serial line from the moment it is attached (so the start-up's
// commands and replies are in it), the window that "通讯记录..." opens, and
// the log file of the --log option, whose write failures it shows.

#include <QObject>
#include <QPointer>
#include <QString>

class Panel;
class TrafficLogWindow;
class TrafficRecorder;

class TrafficLog : public QObject {
    Q_OBJECT

public:
    // A child of the panel; adds "通讯记录..." to the tools menu. With a log
    // file, every entry is appended to it as well, and SIGHUP reopens it; a
    // file that cannot be opened throws LaunchError (see the .cpp).
    TrafficLog(Panel& panel, const QString& logFile);

    TrafficRecorder& recorder() { return *recorder_; }
    // Shows the window (made on first use, then kept) and brings it to the front.
    TrafficLogWindow& ShowWindow();

    // What went wrong with the log file, empty while nothing has.
    const QString& logFileWarning() const { return warning; }

private:
    // The window, made on first use with what the log file has said so far.
    TrafficLogWindow& Window();
    // Entries of the log file were lost, or it takes lines again: said in
    // the log window, which comes up (without taking the focus) the first time.
    void ShowLogFileStatus();

    Panel& panel;
    TrafficRecorder* recorder_;
    QPointer<TrafficLogWindow> logWindow;
    QString warning;
};
