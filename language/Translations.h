#pragma once
// The translations of one language: Qt's own (standard buttons, file
// dialogs, context menus, the command line's help) and, for English, the
// panel's. Chinese needs no panel translation: its texts are the sources.

#include "UiLanguage.h"

#include <QTranslator>

namespace language {

class Translations {
public:
    // Loads both; a missing Qt translation leaves Qt's texts in English and
    // is said on stderr (qt6-translations-l10n not installed).
    explicit Translations(UiLanguage language);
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

}  // namespace language
