/*
 * Builds the grid window around a CrosspointModel fed by the panel's routing and a CrosspointView,
 * and turns the view's choices into either one route command sent at once or a toggled mark in the
 * model's preselection. The controls row sets the mode letter both paths use; Execute sends the
 * marks through the panel's paced sending, SaveAsScene appends them as a new stored scene, and
 * PreselectionChanged must run after every change of marks or of the preselect box to keep the
 * buttons right. Every outcome ends in Say, which replaces the one message line.
 */
#include "GridWindow.h"

#include "CrosspointView.h"
#include "Legend.h"

#include "modal/ErrorDisplay.h"
#include "panel/ChannelEntries.h"
#include "panel/Panel.h"
#include "protocol/Commands.h"
#include "routing/RoutingModel.h"
#include "scenes/Scene.h"
#include "scenes/SceneStore.h"
#include "settings/Db.h"
#include "settings/SettingsStore.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace grid {
namespace {

}  // namespace

// Shown in the recall's progress and the traffic log, in the run's language.
QString GridWindow::PreselectionName() { return QCoreApplication::translate("GridWindow", "预选"); }

GridWindow::GridWindow(Panel& panel, QWidget* parent)
    : QWidget(parent, Qt::Window),
      panel(panel),
      crosspoints(std::make_unique<CrosspointModel>(panel.Routing(), [&panel](routing::Listener listener) {
          return panel.WatchRouting(std::move(listener));
      })),
      view(new CrosspointView(this))
{
    setWindowTitle(QCoreApplication::translate("GridWindow", "交叉点矩阵"));
    view->SetCrosspoints(*crosspoints);
    message = new QLabel(this);
    message->setWordWrap(true);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeControls());
    layout->addWidget(new Legend(this));
    layout->addWidget(view, 1);
    layout->addWidget(message);
    connect(view, &CrosspointView::crosspointChosen, this, &GridWindow::Choose);
    connect(view, &CrosspointView::lockToggleRequested, this, &GridWindow::ToggleLock);
    // A change of size resets the table: the names of new channels are read then.
    connect(crosspoints.get(), &QAbstractItemModel::modelReset, this, &GridWindow::Reload);
    connect(&panel, &Panel::channelNamesShown, this, &GridWindow::Reload);
    // Connected after Reload, and Qt calls slots in connection order, so on a reset the names are
    // read before the buttons are set again from the marks.
    connect(crosspoints.get(), &QAbstractItemModel::modelReset, this, &GridWindow::PreselectionChanged);
    resize(900, 640);
    // No reset has happened yet, so names and buttons are filled here once.
    Reload();
    PreselectionChanged();
}

GridWindow::~GridWindow() = default;

QWidget* GridWindow::MakeControls()
{
    auto* controls = new QWidget(this);
    auto* row = new QHBoxLayout(controls);
    row->setContentsMargins(0, 0, 0, 0);
    audioVideo = new QRadioButton(QCoreApplication::translate("GridWindow", "音视频"), controls);
    videoOnly = new QRadioButton(QCoreApplication::translate("GridWindow", "视频"), controls);
    audioOnly = new QRadioButton(QCoreApplication::translate("GridWindow", "音频"), controls);
    auto* modes = new QButtonGroup(controls);
    for (QRadioButton* mode : {audioVideo, videoOnly, audioOnly}) {
        modes->addButton(mode);
        row->addWidget(mode);
    }
    audioVideo->setChecked(true);
    row->addSpacing(16);
    preselect = new QCheckBox(QCoreApplication::translate("GridWindow", "预选"), controls);
    preselect->setToolTip(QCoreApplication::translate("GridWindow", "选中时,点击只标记路由,按“执行”一并发送"));
    execute = new QPushButton(QCoreApplication::translate("GridWindow", "执行"), controls);
    cancel = new QPushButton(QCoreApplication::translate("GridWindow", "取消"), controls);
    sceneName = new QLineEdit(controls);
    sceneName->setPlaceholderText(QCoreApplication::translate("GridWindow", "场景名称"));
    sceneName->setMaximumWidth(140);
    saveScene = new QPushButton(QCoreApplication::translate("GridWindow", "存为场景"), controls);
    for (QWidget* widget : std::initializer_list<QWidget*>{preselect, execute, cancel, sceneName, saveScene})
        row->addWidget(widget);
    row->addStretch(1);
    readBack = new QPushButton(QCoreApplication::translate("GridWindow", "读回状态"), controls);
    row->addWidget(readBack);
    // The buttons must not take the keys from the grid, where Space and Enter route.
    for (QWidget* widget : std::initializer_list<QWidget*>{audioVideo, videoOnly, audioOnly, preselect, execute, cancel,
                                                            saveScene, readBack})
        widget->setFocusPolicy(Qt::ClickFocus);
    // Unchecking the box drops every mark; either way the buttons are refreshed, since Execute
    // depends on the box.
    connect(preselect, &QCheckBox::toggled, this, [this](bool on) {
        if (!on) Cancel();
        PreselectionChanged();
    });
    connect(execute, &QPushButton::clicked, this, &GridWindow::Execute);
    connect(cancel, &QPushButton::clicked, this, &GridWindow::Cancel);
    connect(saveScene, &QPushButton::clicked, this, &GridWindow::SaveAsScene);
    // The name box keeps its default focus so it can be typed in; Enter there saves just as the
    // button does.
    connect(sceneName, &QLineEdit::returnPressed, this, &GridWindow::SaveAsScene);
    // Only sends the query; nothing here waits for the answer.
    connect(readBack, &QPushButton::clicked, this, [this] { this->panel.SendCommand(protocol::QueryStatus()); });
    return controls;
}

void GridWindow::Reload()
{
    // A failure while reading the entries stops before SetChannelNames, so the grid keeps the
    // names it had and the failure is shown.
    try {
        crosspoints->SetChannelNames(ChannelEntries(panel, Panel::Channels::Inputs),
                                     ChannelEntries(panel, Panel::Channels::Outputs));
    } catch (const db::Error& failure) {
        Say(QCoreApplication::translate("GridWindow", "无法读取通道名称:%1").arg(modal::ErrorMessage(failure)), true);
    }
}

// The one letter both Route and TogglePending take, so a mark and a direct route in the same mode
// agree.
char GridWindow::Mode() const { return protocol::ModeLetter(audioVideo->isChecked(), videoOnly->isChecked()); }

void GridWindow::Choose(int output, int input)
{
    // The lock is checked before preselect mode, so a locked output cannot be marked either.
    if (panel.Routing().IsLocked(output)) {
        Say(QCoreApplication::translate("GridWindow", "输出%1已锁定,未切换!解锁:在输出名称上点右键,或按Ctrl+L。")
                .arg(output),
            true);
        return;
    }
    if (preselect->isChecked()) {
        crosspoints->TogglePending(output, input, Mode());
        PreselectionChanged();
        return;
    }
    // The same bytes as the switch button with these channels selected.
    panel.SendRouteCommand(protocol::Route(input - 1, Mode(), output - 1));
    // The command takes channels from 0: output 3 from input 5 is Route(4, mode, 2). An empty Say
    // also clears an earlier fault's colour.
    Say({});
}

void GridWindow::ToggleLock(int output)
{
    // The new state is the opposite of the routing model's current one; if saving fails the fault
    // is said instead of a confirmation.
    const bool lock = !panel.Routing().IsLocked(output);
    try {
        panel.SetOutputLocked(output, lock);
    } catch (const db::Error& failure) {
        Say(QCoreApplication::translate("GridWindow", "无法保存输出%1的锁定:%2").arg(output).arg(modal::ErrorMessage(failure)),
            true);
        return;
    }
    Say((lock ? QCoreApplication::translate("GridWindow", "输出%1已锁定。")
              : QCoreApplication::translate("GridWindow", "输出%1已解锁。"))
            .arg(output));
}

void GridWindow::Execute()
{
    std::vector<scenes::SceneRoute> routes = crosspoints->Pending().Routes();
    // Locked since it was marked: left out, and said.
    const auto locked = std::ranges::remove_if(routes, [this](const scenes::SceneRoute& route) {
        return panel.Routing().IsLocked(route.output);
    });
    const auto skipped = static_cast<int>(std::ranges::distance(locked));
    routes.erase(locked.begin(), locked.end());
    // All marks locked is a fault; nothing marked at all is only a note.
    if (routes.empty()) {
        Say(skipped > 0 ? QCoreApplication::translate("GridWindow", "预选的输出都已锁定,未发送!")
                        : QCoreApplication::translate("GridWindow", "没有预选的路由。"),
            skipped > 0);
        return;
    }
    std::vector<std::string> commands;
    for (const scenes::SceneRoute& route : routes) commands.push_back(scenes::RouteCommand(route));
    // A false return leaves the marks in place so they can be sent once the other recall ends.
    if (!panel.SendPacedRoutes(PreselectionName(), commands)) {
        Say(QCoreApplication::translate("GridWindow", "另一个场景正在调用,预选未发送!"), true);
        return;
    }
    // Marks are cleared only once the paced send was accepted.
    crosspoints->ClearPending();
    PreselectionChanged();
    const auto count = static_cast<int>(routes.size());
    Say(skipped > 0 ? QCoreApplication::translate("GridWindow", "正在发送%1条预选路由,跳过%2条(输出已锁定)。").arg(count).arg(skipped)
                    : QCoreApplication::translate("GridWindow", "正在发送%1条预选路由。").arg(count));
}

void GridWindow::Cancel()
{
    crosspoints->ClearPending();
    PreselectionChanged();
}

void GridWindow::SaveAsScene()
{
    // Locked outputs are not filtered here: the scene keeps every mark, and the marks stay after
    // saving.
    const std::vector<scenes::SceneRoute> routes = crosspoints->Pending().Routes();
    if (routes.empty()) {
        Say(QCoreApplication::translate("GridWindow", "没有预选的路由,无法存为场景!"), true);
        return;
    }
    const QString name = sceneName->text().trimmed();
    // Name checks are left to the scene code, whose failures land in the catch below.
    try {
        SettingsStore& store = panel.Settings();
        const std::vector<scenes::Scene> read = scenes::LoadScenes(store);
        std::vector<scenes::Scene> edited = read;
        edited.push_back({name.toStdString(), scenes::kDefaultGapMs, routes});
        // Both the scenes as read and the edited copy, with the new scene at the end at the
        // default gap, are passed.
        scenes::SaveChanges(store, read, edited);
    } catch (const std::exception& failure) {  // an invalid name, another writer, the file
        Say(modal::ErrorMessage(failure), true);
        return;
    }
    Say(QCoreApplication::translate("GridWindow", "预选已存为场景“%1”。").arg(name));
}

void GridWindow::PreselectionChanged()
{
    const bool pending = !crosspoints->Pending().Empty();
    // Cancel and saving need only marks; Execute also needs the box, though unchecking it already
    // clears the marks.
    execute->setEnabled(preselect->isChecked() && pending);
    cancel->setEnabled(pending);
    saveScene->setEnabled(pending);
    sceneName->setEnabled(pending);
}

void GridWindow::Say(const QString& text, bool fault)
{
    // A fault colours the text; otherwise the style is cleared so an earlier fault's colour does
    // not stay.
    message->setStyleSheet(fault ? QStringLiteral("color: #b00000;") : QString());
    message->setText(text);
}

}  // namespace grid
