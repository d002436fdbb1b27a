#pragma once
// The main window: selectors, mode choice, the three command buttons, the
// status box and strip, and the settings menu. Tools see it through its
// Panel only.

#include "panel/Panel.h"
#include "routing/RoutingModel.h"
#include "serial/TComm.h"
#include "settings/SettingsStore.h"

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
class WindowPanel;

class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    // Called with the window before its start-up flow, so that the tools see
    // the start-up's commands and replies too.
    using AttachTools = std::function<void(TForm1&)>;

    // The window as its tools see it; the tools live as long as the window.
    Panel& panel();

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

private:
    void ConnectHandlers();
    void FormCreate();
    // The routing model takes the counts of the settings record and the
    // locks of the file.
    void SizeRouting();
    void LoadLocks();
    void Comm1ReceiveData(TComm* Sender, const char* Buffer, std::uint16_t BufferLength);

    std::string exeFolder;
    std::unique_ptr<Ui::TForm1> form;
    TComm* Comm1;  // child QObject, destroyed with the window
    // Child QObject, made before link so that the tools (its children) go
    // before the line's keeper when the window closes.
    WindowPanel* toolsPanel;
    LinkKeeper* link;  // child QObject: reconnects after a hang-up
    SettingsStore settings;
    routing::RoutingModel routing;  // fed with what was written and every receive event
    std::string MatrixId;  // UTF-8, decoded from the switcher's code page 936 bytes
};
