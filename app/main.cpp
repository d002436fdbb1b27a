// Program entry: the main window, created with the executable's folder
// (title.txt and mswdb.mdb live there), runs until it is closed.

#include "LaunchOptions.h"
#include "TApplication.h"
#include "Tools.h"
#include "Version.h"

#include "panel/RunStatus.h"
#include "window/TForm1.h"

#include <csignal>
#include <cstdio>

namespace {

int RunPanel(int argc, char* argv[])
{
    LaunchOptions options;
    {
        // --help and --version answer without a display.
        QCoreApplication parsing(argc, argv);
        options = ParseLaunchOptions(QCoreApplication::arguments());
    }
    TApplication application(argc, argv);
    int status = 0;
    {
        TForm1 Form1(QCoreApplication::applicationDirPath().toStdString() + "/", nullptr,
                     [&options](TForm1& window) { AddTools(window.panel(), options); });
        Form1.show();
        status = application.exec();
    }
    // Checked once the window and its tools are gone: the log file's last
    // entries are written (or lost) as it closes.
    return status == 0 && RunFailed() ? kRunFailedStatus : status;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("velmora"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION));
    // A reader that went away (velmora --log /dev/stdout | head) makes a
    // write fail with EPIPE, which the writer reports; it must not end the panel.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        return RunPanel(argc, argv);
    } catch (const LaunchError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
