#pragma once
// The crosspoint grid behind "交叉点矩阵...": every output's video and audio
// input at a glance, routed from the grid with the mode chosen here as the
// main window's switch button routes, one at a time or preselected and sent
// together as a scene is; outputs locked and unlocked; the switcher's status
// read back. Not modal: the main window goes on working beside it.

#include "CrosspointModel.h"

#include <QWidget>

#include <memory>

class Panel;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace grid {

class CrosspointView;

class GridWindow : public QWidget {
    Q_OBJECT

public:
    // The name a preselection's recall goes by.
    static QString PreselectionName();

    GridWindow(Panel& panel, QWidget* parent = nullptr);
    ~GridWindow() override;

    CrosspointView& View() { return *view; }
    CrosspointModel& Crosspoints() { return *crosspoints; }
    QRadioButton& AudioVideoMode() { return *audioVideo; }
    QRadioButton& VideoMode() { return *videoOnly; }
    QRadioButton& AudioMode() { return *audioOnly; }
    QCheckBox& PreselectBox() { return *preselect; }
    QPushButton& ExecuteButton() { return *execute; }
    QPushButton& CancelButton() { return *cancel; }
    QLineEdit& SceneNameBox() { return *sceneName; }
    QPushButton& SaveSceneButton() { return *saveScene; }
    QPushButton& ReadBackButton() { return *readBack; }
    // The last thing the grid told the operator.
    QLabel& Message() { return *message; }

private:
    // Reads the channel names again.
    void Reload();
    QWidget* MakeControls();
    char Mode() const;
    void Choose(int output, int input);
    void ToggleLock(int output);
    void Execute();
    void Cancel();
    void SaveAsScene();
    void PreselectionChanged();
    void Say(const QString& text, bool fault = false);

    Panel& panel;
    std::unique_ptr<CrosspointModel> crosspoints;
    CrosspointView* view;
    QRadioButton* audioVideo;
    QRadioButton* videoOnly;
    QRadioButton* audioOnly;
    QCheckBox* preselect;
    QPushButton* execute;
    QPushButton* cancel;
    QLineEdit* sceneName;
    QPushButton* saveScene;
    QPushButton* readBack;
    QLabel* message;
};

}  // namespace grid
