#pragma once
// "界面语言" in the tools menu: 中文 or English for the next start, kept in
// the settings file. The window's texts are set once when it is made, so the
// choice takes effect at the next start; the menu says so.

#include "UiLanguage.h"

#include <QObject>

class Panel;
class QAction;
class QMenu;

namespace language {

class LanguageMenu : public QObject {
    Q_OBJECT

public:
    // A child of the panel; running: the language this run shows.
    LanguageMenu(Panel& panel, UiLanguage running);

    QAction& Entry(UiLanguage language);

private:
    // Ticks the kept choice (Chinese when none) each time the menu opens.
    void ShowStoredChoice();
    void Choose(UiLanguage language);

    Panel& panel;
    UiLanguage running;
    QMenu* menu;  // owned by the main window
    QAction* chinese;
    QAction* english;
};

}  // namespace language
