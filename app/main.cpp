// Program entry: the main window, created with the executable's folder
// (title.txt and mswdb.mdb live there), runs until it is closed.

#include "LaunchOptions.h"
#include "TApplication.h"
#include "Tools.h"
#include "Version.h"

#include "language/LanguageStore.h"
#include "language/Translations.h"
#include "panel/RunStatus.h"
#include "window/TForm1.h"

#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

int RunPanel(int argc, char* argv[])
{
    LaunchOptions options;
    std::unique_ptr<language::Translations> translations;
    std::string exeFolder;
    {
        // --help and --version answer without a display, in the run's language.
        QCoreApplication parsing(argc, argv);
        exeFolder = QCoreApplication::applicationDirPath().toStdString() + "/";
        std::optional<language::UiLanguage> forThisRun;
        try {
            forThisRun = language::LanguageForThisRun(QCoreApplication::arguments());
        } catch (const std::invalid_argument& error) {
            throw LaunchError(error.what());
        }
        translations = std::make_unique<language::Translations>(
            language::ChooseUiLanguage(forThisRun,
                                       forThisRun ? std::nullopt : language::ReadStoredLanguageBeforeStart(exeFolder)),
            QStringLiteral("velmora"));
        translations->Install();
        options = ParseLaunchOptions(QCoreApplication::arguments());
    }
    TApplication application(argc, argv);
    translations->Install();
    const language::UiLanguage running = translations->Language();
    int status = 0;
    {
        TForm1 Form1(exeFolder, nullptr,
                     [&options, running](TForm1& window) { AddTools(window.panel(), options, running); });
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
