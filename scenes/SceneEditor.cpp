/*
 * Edits the stored scene list in a window beside the main one. Reload reads channel names, matrix
 * size and scenes, keeping a copy in read. Each operator change edits scenes through ChangeScenes,
 * ChangeRoutes, Rename or the gap handler, and then Save. Save writes with read as its baseline,
 * and on a conflict or error it reloads the file. The Show methods rebuild the widgets with
 * filling set, so the change handlers ignore changes that the code makes itself. The recall button
 * hands the chosen scene to the shared SceneRecall, whose started and finished signals disable and
 * re-enable it.
 */
#include "SceneEditor.h"

#include "RecallProgress.h"
#include "SceneRecall.h"
#include "SceneStore.h"
#include "ui_SceneEditor.h"

#include "modal/ErrorDisplay.h"
#include "modal/ModalSeam.h"
#include "panel/ChannelEntries.h"
#include "panel/Panel.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>

namespace scenes {
namespace {

// kModes and kModeTexts are parallel: entry i of one is the label of entry i of the other, and
// ModeBox stores the letter as the item's data.
constexpr char kModes[] = {'M', 'V', 'A'};
const char* const kModeTexts[] = {QT_TRANSLATE_NOOP("SceneEditor", "音视频"), QT_TRANSLATE_NOOP("SceneEditor", "视频"), QT_TRANSLATE_NOOP("SceneEditor", "音频")};

}  // namespace

SceneEditor::SceneEditor(Panel& panel, SceneRecall& recall)
    : QDialog(panel.Window(), Qt::Window), panel(panel), recall(recall), form(std::make_unique<Ui::SceneEditor>()),
      progress(nullptr)
{
    form->setupUi(this);
    // The progress frame follows the same recall as the editor and is parented into progressPlace,
    // so Qt deletes it with the form.
    progress = new RecallProgress(recall, form->progressPlace);
    auto* place = new QHBoxLayout(form->progressPlace);
    place->setContentsMargins(0, 0, 0, 0);
    place->addWidget(progress);
    form->routeTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Every column stretches except column 3, the fit-state column, which takes its text's width.
    form->routeTable->horizontalHeader()->setSectionResizeMode(3, QHeaderView::ResizeToContents);
    form->routeTable->verticalHeader()->setDefaultSectionSize(26);
    // Enter ends an edit in place; it never presses a button.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    ConnectControls();
}

SceneEditor::~SceneEditor() = default;

void SceneEditor::ConnectControls()
{
    // guarded wraps a handler in a callable that takes no arguments and runs the handler through
    // modal::RunShowingErrors for this window.
    const auto guarded = [this](auto handler) {
        return [this, handler] { modal::RunShowingErrors(this, handler); };
    };
    connect(form->sceneList, &QListWidget::currentRowChanged, this, [this] {
        // While ShowScenes refills the list, the row changes are ignored; ShowScenes calls
        // ShowScene itself once the list is complete.
        if (!filling) ShowScene();
    });
    connect(form->newButton, &QPushButton::clicked, this, guarded([this] {
        ChangeScenes([this] {
            // The new scene is appended and chosen by its index; FreeName makes its name unique,
            // for example "新场景 2" when "新场景" is taken.
            scenes.push_back({FreeName(QCoreApplication::translate("SceneEditor", "新场景")).toStdString(), kDefaultGapMs, {}});
            return static_cast<int>(scenes.size()) - 1;
        });
        // Focus and select the generated name, so that typing replaces it.
        form->nameEdit->setFocus();
        form->nameEdit->selectAll();
    }));
    connect(form->duplicateButton, &QPushButton::clicked, this, guarded([this] {
        ChangeScenes([this] {
            const int at = form->sceneList->currentRow();
            // The copy goes right after the original, named for example "A 副本", or "A 副本 2" if
            // that is taken.
            Scene copy = scenes[static_cast<std::size_t>(at)];
            copy.name = FreeName(QString::fromStdString(copy.name) + QCoreApplication::translate("SceneEditor", " 副本")).toStdString();
            scenes.insert(scenes.begin() + at + 1, std::move(copy));
            return at + 1;
        });
    }));
    connect(form->deleteButton, &QPushButton::clicked, this, guarded([this] {
        ChangeScenes([this] {
            const int at = form->sceneList->currentRow();
            scenes.erase(scenes.begin() + at);
            // Chooses the scene that now holds the same place, or the last scene if the last one
            // was deleted; deleting the only scene returns -1, so no scene is chosen.
            return std::min(at, static_cast<int>(scenes.size()) - 1);
        });
    }));
    const auto moveScene = [this, guarded](int step) {
        return guarded([this, step] {
            ChangeScenes([this, step] {
                const int at = form->sceneList->currentRow();
                const int to = at + step;
                // At the top or bottom the order stays, but ChangeScenes still saves and refills
                // the list.
                if (to < 0 || to >= static_cast<int>(scenes.size())) return at;
                std::swap(scenes[static_cast<std::size_t>(at)], scenes[static_cast<std::size_t>(to)]);
                return to;
            });
        });
    };
    connect(form->sceneUpButton, &QPushButton::clicked, this, moveScene(-1));
    connect(form->sceneDownButton, &QPushButton::clicked, this, moveScene(1));
    connect(form->nameEdit, &QLineEdit::editingFinished, this, guarded([this] { Rename(); }));
    connect(form->gapSpin, &QSpinBox::valueChanged, this, [this, guarded](int value) {
        // Skipped while filling or when the value already matches, so the setValue call in
        // ShowScene never saves.
        if (filling || !Current() || Current()->gapMs == value) return;
        Current()->gapMs = value;
        guarded([this] { Save(); })();
    });

    connect(form->addRouteButton, &QPushButton::clicked, this, guarded([this] {
        ChangeRoutes([](std::vector<SceneRoute>& routes, int) {
            // The next output after the last route's, which is how rooms are wired.
            const int output = routes.empty() || routes.back().output == kAllOutputs ? 1 : routes.back().output + 1;
            routes.push_back({1, std::min(output, kMaxChannel), 'M'});
            return static_cast<int>(routes.size()) - 1;
        });
    }));
    connect(form->addAllButton, &QPushButton::clicked, this, guarded([this] {
        ChangeRoutes([](std::vector<SceneRoute>& routes, int) {
            routes.push_back({1, kAllOutputs, 'M'});
            return static_cast<int>(routes.size()) - 1;
        });
    }));
    connect(form->removeRouteButton, &QPushButton::clicked, this, guarded([this] {
        ChangeRoutes([](std::vector<SceneRoute>& routes, int row) {
            // With no route selected (row -1), nothing is removed, but ChangeRoutes still saves
            // and redraws.
            if (row < 0) return row;
            routes.erase(routes.begin() + row);
            // Selects the route now at the same row, or the new last one.
            return std::min(row, static_cast<int>(routes.size()) - 1);
        });
    }));
    const auto moveRoute = [this, guarded](int step) {
        return guarded([this, step] {
            ChangeRoutes([step](std::vector<SceneRoute>& routes, int row) {
                const int to = row + step;
                // At either end, or with no selection, the order is unchanged.
                if (row < 0 || to < 0 || to >= static_cast<int>(routes.size())) return row;
                std::swap(routes[static_cast<std::size_t>(row)], routes[static_cast<std::size_t>(to)]);
                return to;
            });
        });
    };
    connect(form->routeUpButton, &QPushButton::clicked, this, moveRoute(-1));
    connect(form->routeDownButton, &QPushButton::clicked, this, moveRoute(1));

    connect(form->recallButton, &QPushButton::clicked, this, [this] {
        // Start refuses when a recall is already running; the button is also disabled from started
        // until finished.
        if (Current()) recall.Start(*Current());
    });
    connect(&recall, &SceneRecall::started, this, [this] { form->recallButton->setEnabled(false); });
    // Re-enabled only if a scene is still chosen.
    connect(&recall, &SceneRecall::finished, this, [this] { form->recallButton->setEnabled(Current() != nullptr); });
}

void SceneEditor::Reload()
{
    modal::RunShowingErrors(this, [this] {
        // The chosen scene is kept by its index and clamped to the list as read again.
        const int chosen = form->sceneList->currentRow();
        inputNames = ChannelEntries(panel, Panel::Channels::Inputs);
        outputNames = ChannelEntries(panel, Panel::Channels::Outputs);
        size = panel.MatrixSize();
        scenes = LoadScenes(panel.Settings());
        // read is the baseline that SaveChanges compares the file against, to detect another
        // writer.
        read = scenes;
        ShowScenes(std::clamp(chosen, 0, static_cast<int>(scenes.size()) - 1));
    });
}

// Names or the matrix size may have changed while the editor was elsewhere.
void SceneEditor::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Reloads each time the window becomes active, so changes made elsewhere show; edits are never
    // lost by this, since each one was saved already.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Reload();
}

Scene* SceneEditor::Current()
{
    const int at = form->sceneList->currentRow();
    // nullptr when no row is chosen or the row lies beyond scenes.
    return at >= 0 && at < static_cast<int>(scenes.size()) ? &scenes[static_cast<std::size_t>(at)] : nullptr;
}

void SceneEditor::ShowScenes(int select)
{
    filling = true;
    form->sceneList->clear();
    for (std::size_t place = 0; place < scenes.size(); ++place) {
        const QString name = QString::fromStdString(scenes[place].name);
        // The first nine scenes carry a label prefix, for example place 0 shows "Ctrl+1  name";
        // later scenes show only their name.
        form->sceneList->addItem(place < 9 ? QStringLiteral("Ctrl+%1  %2").arg(place + 1).arg(name) : name);
    }
    // Set while filling is still true, so the row-change handler stays quiet; ShowScene runs once
    // below.
    form->sceneList->setCurrentRow(select);
    filling = false;
    ShowScene();
}

void SceneEditor::ShowScene()
{
    const Scene* scene = Current();
    const bool chosen = scene != nullptr;
    const std::initializer_list<QWidget*> sceneControls = {
        form->duplicateButton, form->deleteButton, form->sceneUpButton, form->sceneDownButton,
        form->nameEdit, form->gapSpin, form->routeTable, form->addRouteButton,
        form->addAllButton, form->removeRouteButton, form->routeUpButton, form->routeDownButton};
    for (QWidget* control : sceneControls) control->setEnabled(chosen);
    // Recall also needs no recall to be running.
    form->recallButton->setEnabled(chosen && !recall.Running());
    filling = true;
    form->nameEdit->setText(chosen ? QString::fromStdString(scene->name) : QString());
    // Set inside filling so that the gap handler does not save the value shown.
    form->gapSpin->setValue(chosen ? scene->gapMs : kDefaultGapMs);
    filling = false;
    ShowRoutes(0);
}

void SceneEditor::ShowRoutes(int select)
{
    const Scene* scene = Current();
    const int count = scene ? static_cast<int>(scene->routes.size()) : 0;
    filling = true;
    form->routeTable->clearContents();
    form->routeTable->setRowCount(count);
    for (int row = 0; row < count; ++row) {
        const SceneRoute& route = scene->routes[static_cast<std::size_t>(row)];
        QComboBox* output = ChannelBox(outputNames, size.outputs, route.output, true);
        QComboBox* input = ChannelBox(inputNames, size.inputs, route.input, false);
        QComboBox* mode = ModeBox(route);
        form->routeTable->setCellWidget(row, 0, output);
        form->routeTable->setCellWidget(row, 1, input);
        form->routeTable->setCellWidget(row, 2, mode);
        // Each handler reads all three boxes of its row and writes the whole route, so a change in
        // any one box stores a consistent route.
        const auto changed = [this, row, output, input, mode] {
            if (filling) return;
            modal::RunShowingErrors(this, [&] {
                SceneRoute& edited = Current()->routes[static_cast<std::size_t>(row)];
                // The aggregate order is input, output, mode; the mode box's data is the letter's
                // integer value.
                edited = {input->currentData().toInt(), output->currentData().toInt(),
                          static_cast<char>(mode->currentData().toInt())};
                // Keeps the mode box in step with ModeBox, which disables it for all outputs.
                mode->setEnabled(edited.output != kAllOutputs);
                // Not saved: the routes were read again and shown afresh.
                if (Save()) ShowRouteState(row);
            });
        };
        for (QComboBox* box : {output, input, mode})
            connect(box, &QComboBox::currentIndexChanged, this, changed);
        ShowRouteState(row);
    }
    filling = false;
    if (count > 0) form->routeTable->selectRow(std::clamp(select, 0, count - 1));
}

void SceneEditor::ShowRouteState(int row)
{
    // Column 3 is empty on white when the route fits; otherwise it shows the warning in yellow on
    // red.
    const bool fits = FitsMatrix(Current()->routes[static_cast<std::size_t>(row)], size);
    auto* state = new QTableWidgetItem(fits ? QString() : QCoreApplication::translate("SceneEditor", "超出矩阵大小,不发送"));
    state->setForeground(QColor(255, 255, 0));
    state->setBackground(fits ? QColor(Qt::white) : QColor(200, 0, 0));
    form->routeTable->setItem(row, 3, state);
}

QComboBox* SceneEditor::ChannelBox(const QStringList& names, int count, int channel, bool withAllOutputs)
{
    auto* box = new QComboBox;
    // The all-outputs entry comes first, with data kAllOutputs, and only in the output box.
    if (withAllOutputs) box->addItem(QCoreApplication::translate("SceneEditor", "所有输出"), kAllOutputs);
    for (int n = 1; n <= count; ++n) box->addItem(ChannelEntry(names, n), n);
    // A channel beyond the matrix stays as stored, marked.
    if (channel != kAllOutputs && (channel < 1 || channel > count))
        box->addItem(ChannelEntry(names, channel) + QCoreApplication::translate("SceneEditor", " (超出矩阵)"), channel);
    box->setCurrentIndex(box->findData(channel));
    return box;
}

QComboBox* SceneEditor::ModeBox(const SceneRoute& route)
{
    auto* box = new QComboBox;
    for (std::size_t i = 0; i < std::size(kModes); ++i) box->addItem(QCoreApplication::translate("SceneEditor", kModeTexts[i]), static_cast<int>(kModes[i]));
    // An unknown letter shows as the first entry ('M') through std::max; the stored mode changes
    // only when the operator edits the route.
    box->setCurrentIndex(std::max(box->findData(static_cast<int>(route.mode)), 0));
    // The all-outputs command always carries audio and video.
    box->setEnabled(route.output != kAllOutputs);
    return box;
}

bool SceneEditor::Save()
{
    try {
        SaveChanges(panel.Settings(), read, scenes);
        // After a successful save, the list just written becomes the baseline for the next save.
        read = scenes;
        return true;
    } catch (const ChangedElsewhere& conflict) {
        modal::ShowMessage(this, modal::Icon::Warning, QCoreApplication::translate("SceneEditor", "系统提示"), QString::fromUtf8(conflict.what()));
    } catch (const std::exception& error) {
        modal::ShowError(this, error);
    }
    // A failed save drops the in-memory edits: Reload replaces scenes with the file's contents.
    Reload();
    return false;
}

void SceneEditor::ChangeScenes(const std::function<int()>& change)
{
    // The change runs first and names the row to choose; Save's result is not checked, so
    // ShowScenes shows whatever scenes then holds.
    const int select = change();
    Save();
    ShowScenes(select);
}

void SceneEditor::ChangeRoutes(const std::function<int(std::vector<SceneRoute>&, int row)>& change)
{
    if (!Current()) return;
    // The change gets the chosen scene's routes and the table's current row, which is -1 when no
    // route is selected.
    const int select = change(Current()->routes, form->routeTable->currentRow());
    Save();
    ShowRoutes(select);
}

void SceneEditor::Rename()
{
    Scene* scene = Current();
    if (filling || !scene) return;
    // Surrounding whitespace is trimmed; an unchanged name neither saves nor redraws.
    const std::string wanted = form->nameEdit->text().trimmed().toStdString();
    if (wanted == scene->name) return;
    // Validating a copy leaves scenes untouched when the name is refused, and the edit box is then
    // reset to the stored name.
    std::vector<Scene> renamed = scenes;
    renamed[static_cast<std::size_t>(form->sceneList->currentRow())].name = wanted;
    try {
        CheckScenes(renamed);
    } catch (const InvalidScenes& error) {
        modal::ShowMessage(this, modal::Icon::Warning, QCoreApplication::translate("SceneEditor", "系统提示"), QString::fromUtf8(error.what()));
        form->nameEdit->setText(QString::fromStdString(scene->name));
        return;
    }
    scene->name = wanted;
    Save();
    // Refilled so that the list label shows the new name.
    ShowScenes(form->sceneList->currentRow());
}

QString SceneEditor::FreeName(const QString& wanted) const
{
    const auto taken = [this](const QString& name) {
        return std::any_of(scenes.begin(), scenes.end(),
                           [&](const Scene& scene) { return QString::fromStdString(scene.name) == name; });
    };
    QString name = wanted;
    // For example, if "新场景" and "新场景 2" are both taken, the result is "新场景 3"; comparison is
    // exact, after conversion to QString.
    for (int n = 2; taken(name); ++n) name = wanted + QStringLiteral(" %1").arg(n);
    return name;
}

}  // namespace scenes
