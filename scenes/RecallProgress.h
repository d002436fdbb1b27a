#pragma once
// Where the operator follows a recall: the scene, routes sent of all, and a
// stop button. The editor holds one; a recall from the keyboard or the
// remote control shows one in a small window of its own.

#include "SceneRecall.h"

#include <QFrame>

#include <memory>

namespace Ui {
class RecallProgress;
}

namespace scenes {

class RecallProgress : public QFrame {
    Q_OBJECT

public:
    RecallProgress(SceneRecall& recall, QWidget* parent = nullptr);
    ~RecallProgress() override;

    Ui::RecallProgress& ui() { return *form; }

private:
    void ShowStarted(const QString& name, int total, int skipped);

    std::unique_ptr<Ui::RecallProgress> form;
};

}  // namespace scenes
