/*
 * Loads the translators for the run's language and installs them into the application, and finds a
 * --lang choice among the program's arguments. The constructor loads at most one of its two
 * translators, and Install puts in only those that loaded. LanguageForThisRun's error text falls
 * back to its Chinese source when no translator is installed yet.
 */
#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

#include <cstdio>
#include <stdexcept>

namespace language {

Translations::Translations(UiLanguage language, const QString& program) : language(language)
{
    // Qt's own texts are English already; only Chinese needs its translation.
    if (language == UiLanguage::Chinese &&
        !qt.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        std::fprintf(stderr, "%s: Qt's Chinese translation (qtbase_zh_CN.qm) was not found in %s\n",
                     qPrintable(program), qPrintable(QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    // The panel's texts are written in Chinese, so only English loads the program's own
    // translation from the resources.
    if (language == UiLanguage::English && !panel.load(QStringLiteral(":/i18n/%1_en.qm").arg(program)))
        std::fprintf(stderr, "%s: the English translation is missing from the program\n", qPrintable(program));
}

void Translations::Install()
{
    // A translator that was not loaded, or failed to load, is empty and is left out.
    if (!qt.isEmpty()) QCoreApplication::installTranslator(&qt);
    if (!panel.isEmpty()) QCoreApplication::installTranslator(&panel);
}

std::optional<UiLanguage> LanguageForThisRun(const QStringList& arguments)
{
    const QString name = QStringLiteral("--lang");
    // Scanning starts at 1 to skip the program name and stops at "--", so {"panel", "--",
    // "--lang", "en"} gives none.
    for (qsizetype at = 1; at < arguments.size() && arguments[at] != QStringLiteral("--"); ++at) {
        QString value;
        // A "--lang" with nothing after it is skipped, so it gives none rather than an error.
        if (arguments[at] == name && at + 1 < arguments.size()) value = arguments[at + 1];
        else if (arguments[at].startsWith(name + '=')) value = arguments[at].mid(name.size() + 1);
        else continue;
        // The first --lang found decides: a valid one returns at once, and an invalid one throws
        // even when a later one is valid.
        if (const auto language = ParseUiLanguage(value.toStdString())) return language;
        throw std::invalid_argument(
            QCoreApplication::translate("LanguageOption", "--lang: 语言应为 zh 或 en").toStdString());
    }
    return std::nullopt;
}

}  // namespace language
