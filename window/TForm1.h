#pragma once
// The main window: selectors, mode choice, the three command buttons, the
// status box and strip, and the settings menu.

#include "settings/SettingsStore.h"
#include "serial/TComm.h"

#include <QByteArray>
#include <QMainWindow>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Ui {
class TForm1;
}

class LinkKeeper;

class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    // Called with the window before its start-up flow, so that the tools see
    // the start-up's commands and replies too.
    using AttachTools = std::function<void(TForm1&)>;

    // exeFolder: the folder holding the executable, with its trailing "/";
    // title.txt and mswdb.mdb are looked for there. FormCreate runs here,
    // after attachTools.
    explicit TForm1(const std::string& exeFolder, QWidget* parent = nullptr, const AttachTools& attachTools = {});
    ~TForm1() override;

    // Hands the bytes of a command (code page 936) to the port in one call.
    void SendCommand(const std::string& command);
    // A routing command as the switch and all-outputs buttons send it: to the
    // port, then shown in the protocol label.
    void SendRouteCommand(const std::string& command);

    const std::string& GetMatrixId() const { return MatrixId; }
    // True while the port is open and has not hung up.
    bool IsLineUp() const;

    // Menu handlers (settings flows live in TForm1Settings.cpp).
    void dddd1Click();
    void ID1Click();
    void N1Click();
    void N2Click();
    // Buttons.
    void RzBmpButton5Click();
    void RzBmpButton2Click();
    void RzBmpButton1Click();

    void FillInputList();
    void FillOutputList();
    void ConnectMatrix();
    void ShowRouteStatus(const std::string& replyText);
    void SyncChannelTables();

    Ui::TForm1& ui() { return *form; }
    TComm& comm() { return *Comm1; }
    SettingsStore& store() { return settings; }

signals:
    // What passes through the window, for the tools that watch the line.
    // Every command handed to the port; accepted is false when the port refused it.
    void commandSent(const QByteArray& bytes, bool accepted);
    // Every receive event of the component, as delivered, before any trimming.
    void dataReceived(const QByteArray& bytes);
    void receiveError(quint32 eventMask);
    void modemStateChanged(quint32 modemEvent);
    void lineHungUp();
    // Confirmed settings are about to close the port and open it again.
    void portReopening();
    // The component's transmit queue has run dry: what was handed over has
    // been written (also once when the port opens).
    void sendQueueEmpty();
    // The line came up (port opened, also by the quiet reconnect) or went
    // down (hang-up, port closed or not opened); only on a change.
    void linkStateChanged(bool up);
    // The status box was refilled from a status reply; the lines it shows.
    void statusShown(const QStringList& lines);
    // The switcher reported its machine ID (UTF-8 text).
    void machineIdShown(const QString& id);

private:
    void ConnectHandlers();
    void FormCreate();
    void Comm1ReceiveData(TComm* Sender, const char* Buffer, std::uint16_t BufferLength);

    std::string exeFolder;
    std::unique_ptr<Ui::TForm1> form;
    TComm* Comm1;  // child QObject, destroyed with the window
    LinkKeeper* link;  // child QObject: reconnects after a hang-up
    SettingsStore settings;
    std::string MatrixId;  // UTF-8, decoded from the switcher's code page 936 bytes
};
