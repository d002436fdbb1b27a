#include "ScenesTool.h"

#include "SceneStore.h"

#include "app/TForm1.h"
#include "settings/ErrorDisplay.h"

#include <QShortcut>

namespace scenes {

ScenesTool::ScenesTool(TForm1& window) : QObject(&window), window(window), recall(window)
{
    for (int place = 0; place < 9; ++place) {
        auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + place)), &window);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, place] { RecallAt(place); });
    }
}

void ScenesTool::RecallAt(int place)
{
    modal::RunShowingErrors(&window, [&] {
        const std::vector<Scene> scenes = LoadScenes(window.store());
        if (place < static_cast<int>(scenes.size())) recall.Start(scenes[static_cast<std::size_t>(place)]);
    });
}

}  // namespace scenes
