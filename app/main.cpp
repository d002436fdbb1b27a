// Program entry: the main window, created with the executable's folder
// (title.txt and mswdb.mdb live there), runs until it is closed.

#include "LaunchOptions.h"
#include "TApplication.h"
#include "Tools.h"
#include "Version.h"

#include "window/TForm1.h"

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
    TForm1 Form1(QCoreApplication::applicationDirPath().toStdString() + "/", nullptr,
                 [&options](TForm1& window) { AddTools(window.panel(), options); });
    Form1.show();
    return application.exec();
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("velmora"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION));
    try {
        return RunPanel(argc, argv);
    } catch (const LaunchError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
