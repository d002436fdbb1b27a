#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

#include <cstdio>

namespace language {
namespace {

QLocale LocaleOf(UiLanguage language)
{
    return language == UiLanguage::English ? QLocale(QLocale::English, QLocale::UnitedStates)
                                           : QLocale(QLocale::Chinese, QLocale::China);
}

}  // namespace

Translations::Translations(UiLanguage language) : language(language)
{
    const QLocale locale = LocaleOf(language);
    // Qt's own texts are English already; only Chinese needs its translation.
    if (language == UiLanguage::Chinese &&
        !qt.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        std::fprintf(stderr, "velmora: Qt's Chinese translation (qtbase_zh_CN.qm) was not found in %s\n",
                     qPrintable(QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    if (language == UiLanguage::English && !panel.load(QStringLiteral(":/i18n/velmora_en.qm")))
        std::fprintf(stderr, "velmora: the English translation is missing from the program\n");
}

void Translations::Install()
{
    if (!qt.isEmpty()) QCoreApplication::installTranslator(&qt);
    if (!panel.isEmpty()) QCoreApplication::installTranslator(&panel);
}

}  // namespace language
