#include "TrafficLog.h"

#include "TrafficLogWindow.h"
#include "TrafficRecorder.h"

#include "app/LaunchOptions.h"
#include "app/TForm1.h"
#include "ui_TForm1.h"

TrafficLog::TrafficLog(TForm1& window, const QString& logFile)
    : QObject(&window), window(window), recorder_(new TrafficRecorder(this))
{
    if (!logFile.isEmpty()) {
        QString reason;
        if (!recorder_->AppendTo(logFile, &reason)) {
            // --log asks for a record of an unattended run: a run that cannot
            // keep it must not pass for one that does. Like any other bad
            // command-line value, it stops here, before the line is opened.
            throw LaunchError(QStringLiteral("错误:无法打开通讯记录文件 %1:%2").arg(logFile, reason).toStdString());
        }
    }
    recorder_->Watch(window);
    connect(window.ui().actionTrafficLog, &QAction::triggered, this, [this] { ShowWindow(); });
}

TrafficLogWindow& TrafficLog::ShowWindow()
{
    if (!logWindow) logWindow = new TrafficLogWindow(*recorder_, &window);
    logWindow->show();
    logWindow->raise();
    logWindow->activateWindow();
    return *logWindow;
}
