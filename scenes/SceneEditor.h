#pragma once
// The scene editor behind "场景...": scenes on the left (new, duplicate,
// delete, move), the chosen scene's name, gap and routes on the right, and
// its recall. Every change is saved at once; channels are shown with the
// names of the name tables, and routes outside the matrix are flagged.

#include "Scene.h"

#include <QDialog>
#include <QStringList>

#include <memory>
#include <vector>

class QComboBox;
class Panel;

namespace Ui {
class SceneEditor;
}

namespace scenes {

class RecallProgress;
class SceneRecall;

class SceneEditor : public QDialog {
    Q_OBJECT

public:
    // Not modal: the main window goes on working beside it.
    SceneEditor(Panel& panel, SceneRecall& recall);
    ~SceneEditor() override;

    Ui::SceneEditor& ui() { return *form; }
    RecallProgress& Progress() { return *progress; }

    // Reads the scenes, the channel names and the matrix size again, keeping
    // the chosen scene. Errors of the file are shown.
    void Reload();

protected:
    void changeEvent(QEvent* event) override;

private:
    void ConnectControls();
    Scene* Current();
    void ShowScenes(int select);
    void ShowScene();
    void ShowRoutes(int select);
    void ShowRouteState(int row);
    QComboBox* ChannelBox(const QStringList& names, int count, int channel, bool withAllOutputs);
    QComboBox* ModeBox(const SceneRoute& route);
    // Saves the list as it stands; when another writer changed the scenes
    // since they were read, or on an error, tells, reads the file again and
    // returns false.
    bool Save();
    void ChangeScenes(const std::function<int()>& change);  // returns the scene to choose
    void ChangeRoutes(const std::function<int(std::vector<SceneRoute>&, int row)>& change);
    void Rename();
    QString FreeName(const QString& wanted) const;

    Panel& panel;
    SceneRecall& recall;
    std::unique_ptr<Ui::SceneEditor> form;
    RecallProgress* progress;
    std::vector<Scene> scenes;
    std::vector<Scene> read;  // as on the file when last read or saved, for SaveChanges
    MatrixSize size;
    QStringList inputNames;   // the input selector's entry for each channel
    QStringList outputNames;  // the output selector's entry for each channel
    bool filling = false;     // the controls are being filled: their changes are not the operator's
};

}  // namespace scenes
