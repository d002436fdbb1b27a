/*
 * Keeps one frame in step with a SceneRecall through its signals. started resets the label, the
 * bar's range and the stop button, progress moves the bar, and finished writes the end text and
 * disables stop. The stop button calls Cancel directly. A frame built during a recall catches up
 * from the recall's own counters.
 */
#include "RecallProgress.h"

#include "ui_RecallProgress.h"

#include <QCoreApplication>

namespace scenes {

RecallProgress::RecallProgress(SceneRecall& recall, QWidget* parent)
    : QFrame(parent), form(std::make_unique<Ui::RecallProgress>())
{
    form->setupUi(this);
    connect(form->stopButton, &QPushButton::clicked, &recall, &SceneRecall::Cancel);
    connect(&recall, &SceneRecall::started, this, &RecallProgress::ShowStarted);
    connect(&recall, &SceneRecall::progress, form->progressBar, &QProgressBar::setValue);
    // The bool argument is ignored, because EndText tells the endings apart through end alone; the
    // name and locked outputs are read from the recall when it finishes.
    connect(&recall, &SceneRecall::finished, this, [this, &recall](int sent, int total, bool, SceneRecall::End end) {
        form->stateLabel->setText(EndText(recall.SceneName(), sent, total, end, recall.LockedOutputs()));
        form->stopButton->setEnabled(false);
    });
    // Made while a recall runs: show it as if from its start.
    if (recall.Running()) {
        ShowStarted(recall.SceneName(), recall.Total(), recall.Skipped());
        form->progressBar->setValue(recall.Sent());
    }
}

void RecallProgress::ShowStarted(const QString& name, int total, int skipped)
{
    QString text = QCoreApplication::translate("RecallProgress", "正在调用场景“%1”").arg(name);
    // skipped counts the routes left out as outside the matrix; the note is appended only when at
    // least one was left out.
    if (skipped > 0) text += QCoreApplication::translate("RecallProgress", ",%1条路由超出矩阵大小,不发送").arg(skipped);
    form->stateLabel->setText(text);
    // The range is the number of commands to send, so setValue(sent) from the progress signal
    // fills the bar at the last one.
    form->progressBar->setRange(0, total);
    form->progressBar->setValue(0);
    form->progressBar->setTextVisible(true);
    form->stopButton->setEnabled(true);
}

RecallProgress::~RecallProgress() = default;

}  // namespace scenes
