#include "ScenesTool.h"

#include "RecallProgress.h"
#include "SceneEditor.h"
#include "SceneStore.h"

#include "app/TForm1.h"
#include "settings/ErrorDisplay.h"
#include "ui_TForm1.h"

#include <QShortcut>
#include <QTimer>

namespace scenes {

ScenesTool::ScenesTool(TForm1& window)
    : QObject(&window), window(window), recall(window), progress(new RecallProgress(recall, &window))
{
    progress->setWindowFlags(Qt::Tool);
    // The main window keeps the focus, so Ctrl+1..9 go on working.
    progress->setAttribute(Qt::WA_ShowWithoutActivating);
    connect(&recall, &SceneRecall::finished, progress, [this](int, int, bool completed) {
        if (!completed) return;
        QTimer::singleShot(2000, progress, [this] {
            if (!recall.Running()) progress->hide();
        });
    });
    for (int place = 0; place < 9; ++place) {
        auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + place)), &window);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, place] { RecallAt(place); });
    }
    connect(window.ui().actionScenes, &QAction::triggered, this, &ScenesTool::OpenEditor);
    connect(&recall, &SceneRecall::started, this, &ScenesTool::ShowProgress);
}

void ScenesTool::RecallAt(int place)
{
    modal::RunShowingErrors(&window, [&] {
        const std::vector<Scene> scenes = LoadScenes(window.store());
        if (place < static_cast<int>(scenes.size())) recall.Start(scenes[static_cast<std::size_t>(place)]);
    });
}

void ScenesTool::OpenEditor()
{
    if (!editor) editor = new SceneEditor(window, recall);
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
