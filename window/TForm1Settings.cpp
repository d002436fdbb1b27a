// The settings menu of the main window: the flows around the four settings
// dialogs, and the name tables following the configured counts.

#include "NameEditor.h"
#include "TForm1.h"
#include "TForm2.h"
#include "TForm3.h"
#include "WindowPanel.h"
#include "ui_TForm1.h"

#include "modal/ModalSeam.h"
#include "protocol/Commands.h"

#include <chrono>
#include <thread>

void TForm1::dddd1Click()
{
    TForm2 dialog(this);
    dialog.Load(ReadSwitcherSettings(settings));
    if (modal::ExecDialog(dialog) != QDialog::Accepted) return;
    SaveSwitcherSettings(settings, dialog.Values());
    // The tables follow the new counts before the selectors are refilled,
    // and the port is reopened under the new name before the switcher is asked.
    SyncChannelTables();
    FillInputList();
    FillOutputList();
    emit toolsPanel->portReopening();
    ConnectMatrix();
}

void TForm1::ID1Click()
{
    {
        TForm3 dialog(this, MatrixId, [this](const std::string& command) { SendCommand(command); });
        if (modal::ExecDialog(dialog) != QDialog::Accepted) return;
    }
    // The new ID counts only after the switcher's restart: ask for it again.
    ui().Label3->setText(tr("矩阵ID：获取失败"));
    MatrixId.clear();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    SendCommand(protocol::QueryId());
}

void TForm1::N1Click()
{
    {
        TForm4 editor(settings.ADOQuery2, this);
        modal::ExecDialog(editor);
    }
    FillInputList();
}

void TForm1::N2Click()
{
    {
        TForm5 editor(settings.ADOQuery3, this);
        modal::ExecDialog(editor);
    }
    FillOutputList();
}

void TForm1::SyncChannelTables() { ::SyncChannelTables(settings); }
