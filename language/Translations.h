#pragma once
// The translations of one language: Qt's own (standard buttons, file
// dialogs, context menus, the command line's help) and, for English, the
// panel's. Chinese needs no panel translation: its texts are the sources.

#include "UiLanguage.h"

#include <QString>
#include <QStringList>
#include <QTranslator>

#include <optional>

namespace language {

class Translations {
public:
    // Loads both; program: the name of the program's own translation
    // (":/i18n/<program>_en.qm"). A missing Qt translation leaves Qt's texts in English and
    // is said on stderr (qt6-translations-l10n not installed).
    Translations(UiLanguage language, const QString& program);
    Translations(const Translations&) = delete;
    Translations& operator=(const Translations&) = delete;

    // Installs them into the running application object (each new one
    // needs it again); they stay until this object ends.
    void Install();
    UiLanguage Language() const { return language; }

private:
    UiLanguage language;
    QTranslator qt;
    QTranslator panel;
};

// --lang zh|en (or --lang=zh|en) among a program's arguments, looked for
// before anything else so that the help is in that language too; none when
// not given. Another value throws std::invalid_argument.
std::optional<UiLanguage> LanguageForThisRun(const QStringList& arguments);

}  // namespace language
