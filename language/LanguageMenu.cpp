/*
 * Shows a checkable two-entry submenu that ticks the stored choice each time it opens and stores a
 * new choice when one is picked; every read and write runs inside RunShowingErrors with the
 * panel's window, so a settings failure is not thrown out of the menu.
 */
#include "LanguageMenu.h"

#include "LanguageStore.h"

#include "modal/ErrorDisplay.h"
#include "modal/ModalSeam.h"
#include "panel/Panel.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace language {

LanguageMenu::LanguageMenu(Panel& panel, UiLanguage running)
    : QObject(&panel), panel(panel), running(running), menu(new QMenu(panel.Window()))
{
    // Each language is named in itself, so that it can be found in any language.
    chinese = menu->addAction(QStringLiteral("中文"));
    english = menu->addAction(QStringLiteral("English"));
    // The group is exclusive, so ticking one entry unticks the other.
    auto* group = new QActionGroup(menu);
    for (QAction* entry : {chinese, english}) {
        entry->setCheckable(true);
        group->addAction(entry);
    }
    connect(chinese, &QAction::triggered, this, [this] { Choose(UiLanguage::Chinese); });
    connect(english, &QAction::triggered, this, [this] { Choose(UiLanguage::English); });
    connect(menu, &QMenu::aboutToShow, this, &LanguageMenu::ShowStoredChoice);

    auto* open = new QAction(tr("界面语言"), this);
    open->setMenu(menu);
    panel.AddToolsMenuAction(open);
}

QAction& LanguageMenu::Entry(UiLanguage language) { return language == UiLanguage::English ? *english : *chinese; }

void LanguageMenu::ShowStoredChoice()
{
    modal::RunShowingErrors(panel.Window(), [this] {
        // Ticks Chinese when the file holds no choice.
        Entry(ReadStoredLanguage(panel.Settings().ADOConnection1).value_or(UiLanguage::Chinese)).setChecked(true);
    });
}

void LanguageMenu::Choose(UiLanguage language)
{
    modal::RunShowingErrors(panel.Window(), [this, language] {
        SaveStoredLanguage(panel.Settings().ADOConnection1, language);
        // Picking the running language only saves; another one also warns that it applies at the
        // next start.
        if (language != running)
            modal::ShowMessage(panel.Window(), modal::Icon::Warning, tr("提示"),
                               tr("界面语言将在下次启动时改为%1。").arg(Entry(language).text()));
    });
}

}  // namespace language
