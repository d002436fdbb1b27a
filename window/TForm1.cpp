/*
 * The main window's wiring. The constructor builds the port, tools panel, line keeper and
 * indicator, connects buttons, menu actions and port callbacks, then runs start-up: title, channel
 * selectors, routing size and locks, and the port. Every command goes through SendCommand, which
 * writes to the port and informs the routing model, the tools and the line keeper. Every receive
 * event fans out to the tools, the routing model and Comm1ReceiveData, which shows the switcher's
 * ID or route status. Handlers run under RunShowingErrors.
 */
#include "TForm1.h"

#include "PortOpenWarning.h"
#include "TabStops.h"
#include "TitleFile.h"
#include "WindowPanel.h"
#include "link/LinkIndicator.h"
#include "link/LinkKeeper.h"
#include "ui_TForm1.h"

#include "modal/ErrorDisplay.h"
#include "modal/ModalSeam.h"
#include "protocol/Commands.h"
#include "protocol/Cp936.h"
#include "protocol/Replies.h"
#include "routing/LockStore.h"
#include "routing/UnlockedRoutes.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

// Refills a selector from a channel-name table, one "number name" entry a row,
// and selects the first entry.
void FillSelector(QComboBox& selector, db::Query& names, std::string_view numberColumn)
{
    // Rewinds first, since an earlier fill leaves the query at its end.
    names.First();
    selector.clear();
    for (; !names.Eof(); names.Next())
        selector.addItem(Text(names.FieldByName(numberColumn).AsString() + " " + names.FieldByName("cap").AsString()));
    // An empty table leaves no selection, so currentIndex reports -1 to the button handlers.
    selector.setCurrentIndex(selector.count() > 0 ? 0 : -1);
}

}  // namespace

TForm1::TForm1(const std::string& exeFolder, QWidget* parent, const AttachTools& attachTools)
    : QMainWindow(parent), exeFolder(exeFolder), form(std::make_unique<Ui::TForm1>()), Comm1(new TComm(this))
{
    form->setupUi(this);
    // Parented to the status box, so it lives as long as the window.
    new TabStops(*form->Memo1, {form->bsSkinCheckRadioBox1, form->bsSkinCheckRadioBox2, form->bsSkinCheckRadioBox3});
    // The panel gets the window's parts by reference and callbacks into it; the last callback
    // refills only the selectors whose names changed.
    toolsPanel = new WindowPanel({*this, *form->toolsMenu, settings, *Comm1, routing, MatrixId,
                                  [this](const std::string& command) { SendRouteCommand(command); },
                                  [this](const std::string& command) { SendCommand(command); },
                                  [this] { return IsLineUp(); },
                                  [this](bool inputsChanged, bool outputsChanged) {
                                      if (inputsChanged) FillInputList();
                                      if (outputsChanged) FillOutputList();
                                  }});
    // Made after toolsPanel, so that stateChanged can be connected to it straight away.
    link = new LinkKeeper(*Comm1, [this](const std::string& command) { SendCommand(command); }, this);
    connect(link, &LinkKeeper::stateChanged, toolsPanel, &Panel::linkStateChanged);
    new LinkIndicator(*link, *form->Label4);
    // The frame offers the system menu, minimise and close; the size is fixed.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // Centres the window on the primary screen's free area; with no screen it stays where it was
    // placed.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Handlers connect before the tools attach and before FormCreate, so the start-up's commands
    // and replies already reach both.
    ConnectHandlers();
    if (attachTools) attachTools(*this);
    // An error here skips the rest of the start-up; the window still shows.
    modal::RunShowingErrors(this, [this] { FormCreate(); });
}

TForm1::~TForm1() = default;

Panel& TForm1::panel() { return *toolsPanel; }

void TForm1::ConnectHandlers()
{
    // Wraps a member handler so that an error it throws goes through RunShowingErrors; this and
    // the handler are captured by value in each lambda.
    const auto guarded = [this](void (TForm1::*handler)()) {
        return [this, handler] { modal::RunShowingErrors(this, [this, handler] { (this->*handler)(); }); };
    };
    connect(form->RzBmpButton5, &QPushButton::clicked, this, guarded(&TForm1::RzBmpButton5Click));
    connect(form->RzBmpButton2, &QPushButton::clicked, this, guarded(&TForm1::RzBmpButton2Click));
    connect(form->RzBmpButton1, &QPushButton::clicked, this, guarded(&TForm1::RzBmpButton1Click));
    connect(form->dddd1, &QAction::triggered, this, guarded(&TForm1::dddd1Click));
    connect(form->ID1, &QAction::triggered, this, guarded(&TForm1::ID1Click));
    connect(form->N1, &QAction::triggered, this, guarded(&TForm1::N1Click));
    connect(form->N2, &QAction::triggered, this, guarded(&TForm1::N2Click));
    // The tools and the routing model see the raw bytes first, and only the window's own parsing
    // runs guarded.
    Comm1->OnReceiveData = [this](TComm* Sender, const char* Buffer, std::uint16_t BufferLength) {
        emit toolsPanel->dataReceived(QByteArray(Buffer, BufferLength));
        routing.Received(std::string_view(Buffer, BufferLength));
        modal::RunShowingErrors(this, [&] { Comm1ReceiveData(Sender, Buffer, BufferLength); });
    };
    Comm1->OnReceiveError = [this](TComm*, std::uint32_t EventMask) { emit toolsPanel->receiveError(EventMask); };
    Comm1->OnModemStateChange = [this](TComm*, std::uint32_t ModemEvent) { emit toolsPanel->modemStateChanged(ModemEvent); };
    // The tools hear of the hang-up first, then the line keeper, which reconnects.
    Comm1->OnRequestHangup = [this](TComm*) {
        emit toolsPanel->lineHungUp();
        link->HungUp();
    };
    Comm1->OnSendDataEmpty = [this](TComm*) { emit toolsPanel->sendQueueEmpty(); };
}

void TForm1::FormCreate()
{
    setWindowTitle(Text(ReadTitleFile(exeFolder)));
    // Cleared before the port opens, so only a reply to this start-up's ID query fills it.
    MatrixId.clear();
    settings.ConnectAtStartup(exeFolder);
    FillInputList();
    FillOutputList();
    ConnectMatrix();
}

void TForm1::SendCommand(const std::string& command)
{
    // The port may refuse (not open); the command is then lost without a word.
    const bool accepted = Comm1->SendData(command.data(), static_cast<std::uint16_t>(command.size()));
    // Only written bytes reach the routing model; the tools are told either way, with the accepted
    // flag.
    if (accepted) routing.CommandWritten(command);
    emit toolsPanel->commandSent(QByteArray(command.data(), static_cast<qsizetype>(command.size())), accepted);
    if (!accepted) link->CommandRefused(command);
}

bool TForm1::IsLineUp() const { return link->IsUp(); }

void TForm1::FillInputList()
{
    db::Query& swset = settings.ADOQuery1;
    form->Label5->setText(tr("矩阵大小:%1*%2").arg(Text(swset.FieldByName("incount").AsString()),
                                                 Text(swset.FieldByName("outcount").AsString())));
    FillSelector(*form->bsSkinComboBox1, settings.ADOQuery2, "inc");
    SizeRouting();
    emit toolsPanel->channelNamesShown();
}

void TForm1::SizeRouting()
{
    // The largest switcher has 128 channels a side; a hand-edited file may say more.
    constexpr int kLargest = 128;
    try {
        const routing::MatrixSize stored = toolsPanel->MatrixSize();
        // Example: stored counts of 200 inputs and 16 outputs size the routing to 128 by 16.
        routing.SetSize({std::min(stored.inputs, kLargest), std::min(stored.outputs, kLargest)});
    } catch (const db::Error&) {
        // The label above shows the stored counts as they are; counts no
        // command can name size the routing to no channels.
        routing.SetSize({});
    }
    // Reached on both paths, so the locks follow whichever size was set.
    LoadLocks();
}

void TForm1::LoadLocks()
{
    // Read afresh with every size: a lock beyond a smaller matrix, kept on
    // the file, holds again once the matrix grows back.
    try {
        routing.SetLocks(routing::LockStore(settings.ADOConnection1).Load());
    } catch (const db::Error& failure) {
        // A failed read clears the locks before the warning, so none from an earlier load remains.
        routing.SetLocks({});
        modal::ShowMessage(this, modal::Icon::Warning, tr("系统提示"),
                           tr("无法读取输出锁定,所有输出按未锁定处理:%1").arg(modal::ErrorMessage(failure)));
    }
}

void TForm1::FillOutputList()
{
    FillSelector(*form->bsSkinComboBox2, settings.ADOQuery3, "outc");
    emit toolsPanel->channelNamesShown();
}

void TForm1::ConnectMatrix()
{
    const std::string portName = settings.ADOQuery1.FieldByName("com").AsString();
    // Closing first lets this one call both open at start-up and reopen under a new name after the
    // settings dialog.
    Comm1->ClosePort();
    Comm1->SetCommName(portName);
    link->Connecting(portName);  // drops any retry of the old line; shows the name on the port label
    try {
        Comm1->OpenPort();
        link->Opened();
    } catch (const std::exception& failure) {
        // The component's own message is not for the operator.
        modal::ShowMessage(this, modal::Icon::Warning, tr("系统提示"), Text(PortOpenWarning(portName, failure)));
        // Retries start once the box is gone, so none opens the port behind it.
        link->OpenFailed();
    }
    // The switcher needs these gaps between commands; replies wait in the queue.
    const LinkKeeper::OwnQueries ownQueries(*link);
    SendCommand(protocol::QueryId());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    SendCommand(protocol::QueryStatus());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

void TForm1::RzBmpButton5Click()
{
    const int outputIndex = form->bsSkinComboBox2->currentIndex();
    // Selector indices count from 0 and outputs from 1, so the second entry checks output 2.
    if (routing.IsLocked(outputIndex + 1)) {
        modal::ShowMessage(this, modal::Icon::Warning, tr("系统提示"), tr("对不起,输出%1已锁定,不能切换!").arg(outputIndex + 1));
        return;
    }
    // The mode letter is taken from the first two radio boxes; the third is not read here.
    const char mode =
        protocol::ModeLetter(form->bsSkinCheckRadioBox1->isChecked(), form->bsSkinCheckRadioBox2->isChecked());
    SendRouteCommand(
        protocol::Route(form->bsSkinComboBox1->currentIndex(), mode, outputIndex));
}

void TForm1::RzBmpButton2Click()
{
    const int inputIndex = form->bsSkinComboBox1->currentIndex();
    // With no lock, the single all-outputs command is used; with any lock, each unlocked output
    // gets its own command, paced by the panel.
    if (routing.Locks().empty()) {
        SendRouteCommand(protocol::RouteToAll(inputIndex));
        return;
    }
    const routing::UnlockedRoutes routes = routing::RoutesToUnlocked(routing, inputIndex);
    if (routes.commands.empty()) {
        modal::ShowMessage(this, modal::Icon::Warning, tr("系统提示"), tr("对不起,所有输出都已锁定,不能切换!"));
        return;
    }
    // The panel refuses while a scene call is running.
    if (!toolsPanel->SendPacedRoutes(form->RzBmpButton2->text(), routes.commands)) {
        modal::ShowMessage(this, modal::Icon::Warning, tr("系统提示"), tr("对不起,正在调用场景,请稍后再切换!"));
        return;
    }
    // Example: 3 locked outputs and 13 commands report 3 skipped and 13 switched one by one.
    modal::ShowMessage(this, modal::Icon::Warning, tr("系统提示"),
                       tr("%1个输出已锁定,不切换;其余%2个输出逐个切换。")
                           .arg(routes.lockedOutputs.size())
                           .arg(routes.commands.size()));
}

void TForm1::SendRouteCommand(const std::string& command)
{
    SendCommand(command);
    form->Label6->setText(tr("协议:%1").arg(Text(command)));
}

void TForm1::RzBmpButton1Click() { SendCommand(protocol::QueryStatus()); }

void TForm1::Comm1ReceiveData(TComm*, const char* Buffer, std::uint16_t BufferLength)
{
    // Each receive event is prepared and classified from its own bytes; replies of the Other kind
    // are dropped here, since the tools and routing model have already seen them.
    const std::string reply = protocol::PrepareReplyText(std::string_view(Buffer, BufferLength));
    switch (protocol::ClassifyReply(reply)) {
    case protocol::ReplyKind::IdReply:
        // The ID arrives in code page 936 and is kept as UTF-8, so the label, the tools and the ID
        // dialog get it unchanged.
        MatrixId = protocol::Cp936ToUtf8(protocol::MatrixIdOf(reply));
        form->Label3->setText(tr("矩阵ID：%1").arg(Text(MatrixId)));
        emit toolsPanel->machineIdShown(Text(MatrixId));
        break;
    case protocol::ReplyKind::StatusReply:
        ShowRouteStatus(reply);
        break;
    case protocol::ReplyKind::Other:
        break;
    }
}

void TForm1::ShowRouteStatus(const std::string& replyText)
{
    QStringList lines;
    // Each status line is decoded from code page 936 on its own; the memo and the tools receive
    // the same lines.
    for (const std::string& line : protocol::StatusLines(replyText)) lines << Text(protocol::Cp936ToUtf8(line));
    form->Memo1->setPlainText(lines.join(QLatin1Char('\n')));
    emit toolsPanel->statusShown(lines);
}
