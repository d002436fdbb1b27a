#include "TrafficLog.h"

#include "TrafficLogWindow.h"
#include "TrafficRecorder.h"

#include "panel/LaunchError.h"
#include "panel/Panel.h"

#include <QAction>
#include <QCoreApplication>

TrafficLog::TrafficLog(Panel& panel, const QString& logFile)
    : QObject(&panel), panel(panel), recorder_(new TrafficRecorder(this))
{
    if (!logFile.isEmpty()) {
        QString reason;
        if (!recorder_->AppendTo(logFile, &reason, true)) {
            // --log asks for a record of an unattended run: a run that cannot
            // keep it must not pass for one that does. Like any other bad
            // command-line value, it stops here, before the line is opened.
            throw LaunchError(QCoreApplication::translate("TrafficLog", "错误:无法打开通讯记录文件 %1:%2").arg(logFile, reason).toStdString());
        }
        connect(recorder_->logFile(), &LogFileWriter::statusChanged, this, &TrafficLog::ShowLogFileStatus);
    }
    recorder_->Watch(panel);
    auto* open = new QAction(QCoreApplication::translate("TrafficLog", "通讯记录..."), this);
    connect(open, &QAction::triggered, this, [this] { ShowWindow(); });
    panel.AddToolsMenuAction(open);
}

TrafficLogWindow& TrafficLog::Window()
{
    if (!logWindow) {
        logWindow = new TrafficLogWindow(*recorder_, panel.Window());
        logWindow->ShowLogFileWarning(warning);
    }
    return *logWindow;
}

TrafficLogWindow& TrafficLog::ShowWindow()
{
    TrafficLogWindow& window = Window();
    window.show();
    window.raise();
    window.activateWindow();
    return window;
}

void TrafficLog::ShowLogFileStatus()
{
    const LogFileWriter::Status status = recorder_->logFile()->status();
    const QString path = recorder_->logFile()->path();
    const bool first = warning.isEmpty();
    if (status.failing)
        warning = QCoreApplication::translate("TrafficLog", "通讯记录文件 %1 写入失败:%2。已丢失 %3 条记录。").arg(path, status.reason).arg(status.lost);
    else if (status.lost > 0)
        warning = QCoreApplication::translate("TrafficLog", "通讯记录文件 %1 曾写入失败(%2),共丢失 %3 条记录;现已恢复写入。")
                      .arg(path, status.reason)
                      .arg(status.lost);
    else
        return;
    const bool made = !logWindow;
    Window().ShowLogFileWarning(warning);
    // Up the first time, without taking the focus from the operator's window.
    if (made) logWindow->setAttribute(Qt::WA_ShowWithoutActivating);
    if (first) logWindow->show();
}
