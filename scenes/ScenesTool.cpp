#include "ScenesTool.h"

#include "RecallProgress.h"
#include "SceneEditor.h"
#include "SceneStore.h"

#include "modal/ErrorDisplay.h"
#include "panel/Panel.h"

#include <QAction>
#include <QCoreApplication>
#include <QShortcut>
#include <QTimer>

namespace scenes {

ScenesTool::ScenesTool(Panel& panel)
    : QObject(&panel), panel(panel), recall(panel), progress(new RecallProgress(recall, panel.Window()))
{
    progress->setWindowFlags(Qt::Tool);
    // The main window keeps the focus, so Ctrl+1..9 go on working.
    progress->setAttribute(Qt::WA_ShowWithoutActivating);
    // A failure notice stays until the operator closes it.
    hideProgress.setSingleShot(true);
    hideProgress.setInterval(2000);
    connect(&hideProgress, &QTimer::timeout, progress, &QWidget::hide);
    connect(&recall, &SceneRecall::finished, this, [this](int, int, bool completed) {
        if (completed) hideProgress.start();
    });
    AddRecallKeys(*panel.Window());
    auto* open = new QAction(QCoreApplication::translate("ScenesTool", "场景..."), this);
    connect(open, &QAction::triggered, this, &ScenesTool::OpenEditor);
    panel.AddToolsMenuAction(open);
    connect(&recall, &SceneRecall::started, this, [this] {
        hideProgress.stop();
        ShowProgress();
    });
}

void ScenesTool::AddRecallKeys(QWidget& target)
{
    for (int place = 0; place < 9; ++place) {
        auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + place)), &target);
        shortcut->setContext(Qt::WindowShortcut);
        // A held key recalls once, not again with every repeat.
        shortcut->setAutoRepeat(false);
        connect(shortcut, &QShortcut::activated, this, [this, place] { RecallAt(place); });
    }
}

void ScenesTool::RecallAt(int place)
{
    modal::RunShowingErrors(panel.Window(), [&] {
        const std::vector<Scene> scenes = LoadScenes(panel.Settings());
        // While a recall runs the key is refused, as a remote request is.
        if (place < static_cast<int>(scenes.size())) recall.Start(scenes[static_cast<std::size_t>(place)]);
    });
}

void ScenesTool::OpenEditor()
{
    if (!editor) {
        editor = new SceneEditor(panel, recall);
        AddRecallKeys(*editor);
    }
    editor->Reload();
    editor->show();
    editor->raise();
    editor->activateWindow();
}

void ScenesTool::ShowProgress()
{
    if (!editor || !editor->isVisible()) progress->show();
}

}  // namespace scenes
