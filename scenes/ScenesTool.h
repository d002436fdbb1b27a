#pragma once
// The scenes of the main window: the editor behind "场景...", Ctrl+1 to
// Ctrl+9 for the first nine scenes while the window or the editor has focus
// (a held key recalls once), and the one recall that every way of recalling
// shares.

#include "SceneRecall.h"

#include <QObject>
#include <QTimer>

class Panel;

namespace scenes {

class RecallProgress;
class SceneEditor;

class ScenesTool : public QObject {
    Q_OBJECT

public:
    // A child of the panel, living as long as it; adds "场景..." to the tools menu.
    explicit ScenesTool(Panel& panel);

    SceneRecall& Recall() { return recall; }

    // Recalls the stored scene at that place (0-based), if there is one and
    // no recall runs. Errors of the file are shown by the general error display.
    void RecallAt(int place);

    // Shows the editor, made on first use; its scenes read afresh.
    void OpenEditor();
    SceneEditor* Editor() { return editor; }

private:
    // A recall that does not come from the open editor shows its progress
    // in a small window of its own, which stays up only when it went wrong.
    void ShowProgress();
    // Ctrl+1..9 on that window.
    void AddRecallKeys(QWidget& target);

    Panel& panel;
    SceneRecall recall;
    SceneEditor* editor = nullptr;      // a child of the window
    RecallProgress* progress;  // a child of the window
    QTimer hideProgress;       // after a completed recall; a later one stops it
};

}  // namespace scenes
