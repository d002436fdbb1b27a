// The main window as its tools see it: the tools menu as the program composes
// it, the reads of the panel, and the routing model the window keeps from
// what it wrote and what it received.

#include "app/Tools.h"
#include "grid/GridWindow.h"
#include "remote/RemoteControl.h"
#include "trafficlog/TrafficLog.h"
#include "trafficlog/TrafficLogModel.h"
#include "trafficlog/TrafficRecorder.h"
#include "protocol/Commands.h"
#include "routing/RoutingModel.h"
#include "tests/app/WindowFixture.h"
#include "ui_TForm1.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <set>

namespace {

using routing::Change;
using routing::Crosspoint;
using routing::MatrixSize;
using routing::Origin;
using routing::RouteChange;

void Receive(TForm1& window, const std::string& bytes)
{
    TComm& comm = window.comm();
    comm.OnReceiveData(&comm, bytes.data(), static_cast<std::uint16_t>(bytes.size()));
}

class PanelTest : public WindowTest {
protected:
    void SetUp() override { MakeDatabase({"--port", "COM3", "--inputs", "16", "--outputs", "8"}); }
};

TEST_F(PanelTest, EachToolAddsItsEntryToTheToolsMenuInTheMenusOrder)
{
    fakecomm::Reset();
    TForm1 window(Folder(), nullptr, [](TForm1& form) { AddTools(form.panel(), {}); });
    QStringList texts;
    for (const QAction* action : window.ui().toolsMenu->actions()) texts << action->text();
    EXPECT_EQ(window.ui().toolsMenu->title(), "工具(&T)");
    EXPECT_EQ(texts, QStringList({"场景...", "通讯记录...", "导入通道名称...", "导出通道名称...", "远程控制...",
                                  "交叉点矩阵...", "界面语言"}));
}

TEST_F(PanelTest, ReadsWhatTheWindowHolds)
{
    const std::unique_ptr<TForm1> window = OpenWindow();
    Panel& panel = window->panel();
    EXPECT_EQ(panel.MatrixSize(), (MatrixSize{16, 8}));
    EXPECT_EQ(panel.ChannelNames(Panel::Channels::Inputs).size(), 16u);
    EXPECT_EQ(panel.ChannelNames(Panel::Channels::Outputs).size(), 8u);
    EXPECT_EQ(panel.PortName(), "COM3");
    EXPECT_TRUE(panel.IsLineUp());
    EXPECT_EQ(panel.MachineId(), "");
    Receive(*window, "\r\nMSWID05\r\n");
    EXPECT_EQ(panel.MachineId(), "05");
    EXPECT_EQ(panel.Window(), window.get());
}

TEST_F(PanelTest, NamesAToolWritesReachAnOpenGrid)
{
    fakecomm::Reset();
    TForm1 window(Folder(), nullptr, [](TForm1& form) { AddTools(form.panel(), {}); });
    Panel& panel = window.panel();
    const QList<QAction*> tools = window.ui().toolsMenu->actions();
    const auto grid = std::find_if(tools.begin(), tools.end(), [](QAction* a) { return a->text() == "交叉点矩阵..."; });
    ASSERT_NE(grid, tools.end());
    (*grid)->trigger();
    auto* gridWindow = window.findChild<grid::GridWindow*>();
    ASSERT_NE(gridWindow, nullptr);

    db::Query& inputs = panel.Settings().ADOQuery2;
    inputs.First();
    inputs.Edit();
    inputs.FieldByName("cap").SetAsString("Camera");
    inputs.Post();
    panel.ChannelNamesWritten(true, false);
    EXPECT_EQ(window.ui().bsSkinComboBox1->itemText(0), QStringLiteral("1 Camera"));
    EXPECT_EQ(gridWindow->Crosspoints().headerData(0, Qt::Horizontal).toString(), QStringLiteral("1 Camera"));
}

TEST_F(PanelTest, RoutingFollowsTheCommandsWrittenAndEveryReceiveEvent)
{
    const std::unique_ptr<TForm1> window = OpenWindow();
    Panel& panel = window->panel();
    const routing::RoutingModel& routes = panel.Routing();
    EXPECT_EQ(routes.Size(), (MatrixSize{16, 8}));
    std::vector<Change> told;
    const routing::Subscription watching = panel.WatchRouting([&](const Change& change) { told.push_back(change); });

    // Input 3 to output 2, video only, as the switch button sends it.
    window->ui().bsSkinComboBox1->setCurrentIndex(2);
    window->ui().bsSkinComboBox2->setCurrentIndex(1);
    window->ui().bsSkinCheckRadioBox2->setChecked(true);
    window->ui().RzBmpButton5->click();
    ASSERT_EQ(fakecomm::SentBytes().back(), "00V03V02");
    EXPECT_EQ(routes.RoutesOf(2).video.input, 3);
    EXPECT_EQ(routes.RoutesOf(2).video.origin, Origin::Sent);
    EXPECT_EQ(routes.RoutesOf(2).audio.input, std::nullopt);

    // A status reply over two receive events.
    Receive(*window, "A02->V05:");
    Receive(*window, "A06;");
    EXPECT_EQ(routes.RoutesOf(2).video.input, 5);
    EXPECT_EQ(routes.RoutesOf(2).audio.origin, Origin::ReadBack);
    EXPECT_EQ(told.size(), 3u);  // video sent; video and audio read back

    // A command the closed port refuses was never written.
    window->comm().ClosePort();
    panel.SendRouteCommand(protocol::Route(0, 'M', 0));
    EXPECT_EQ(routes.RoutesOf(1).video.input, std::nullopt);
}

// Confirms the basic settings dialog with that many outputs, the rest as it shows them.
ScriptedSeam::Script ConfirmOutputs(int outputs)
{
    return [outputs](QDialog& dialog) {
        dialog.findChild<QLineEdit*>("bsSkinEdit2")->setText(QString::number(outputs));
        dialog.findChild<QPushButton*>("RzBmpButton5")->click();
    };
}

TEST_F(PanelTest, LocksSurviveTheBasicSettingsDialogAndARestart)
{
    std::unique_ptr<TForm1> window = OpenWindow();
    EXPECT_FALSE(window->store().ADOConnection1.HasTable("outlock"));  // a file that never locked stays as it was
    ASSERT_TRUE(window->panel().SetOutputLocked(3, true));
    ASSERT_TRUE(window->panel().SetOutputLocked(6, true));
    EXPECT_FALSE(window->panel().SetOutputLocked(9, true));  // beyond the 8 outputs
    EXPECT_EQ(window->panel().Routing().Locks(), (std::set<int>{3, 6}));

    // Confirmed settings reopen the port; the locks hold.
    seam.scripts.push_back(ConfirmOutputs(8));
    window->ui().dddd1->trigger();
    EXPECT_EQ(window->panel().Routing().Locks(), (std::set<int>{3, 6}));
    // A smaller matrix leaves output 6 out; it is locked again once the matrix grows back.
    seam.scripts.push_back(ConfirmOutputs(4));
    window->ui().dddd1->trigger();
    EXPECT_EQ(window->panel().Routing().Locks(), std::set<int>{3});
    seam.scripts.push_back(ConfirmOutputs(8));
    window->ui().dddd1->trigger();
    EXPECT_EQ(window->panel().Routing().Locks(), (std::set<int>{3, 6}));

    // A new window on the same settings folder reads them at start-up and refuses the locked output.
    window.reset();
    window = OpenWindow();
    EXPECT_EQ(window->panel().Routing().Locks(), (std::set<int>{3, 6}));
    const std::size_t before = fakecomm::SentBytes().size();
    window->ui().bsSkinComboBox2->setCurrentIndex(2);
    window->ui().RzBmpButton5->click();
    EXPECT_EQ(fakecomm::SentBytes().size(), before);
    ASSERT_FALSE(seam.boxes.empty());
    EXPECT_EQ(seam.boxes.back().text, QStringLiteral("对不起,输出3已锁定,不能切换!"));

    ASSERT_TRUE(window->panel().SetOutputLocked(3, false));
    window->ui().RzBmpButton5->click();
    EXPECT_EQ(fakecomm::SentBytes().back(), "00V01M03");
}

}  // namespace

TEST_F(PanelTest, WhatTheRemoteControlRefusesIsInTheTrafficLog)
{
    fakecomm::Reset();
    QTcpServer probe;  // a free port for the server
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close();
    TForm1 window(Folder(), nullptr, [&](TForm1& form) { AddTools(form.panel(), {{}, port, {}}); });
    auto* remote = window.findChild<remote::RemoteControl*>();
    auto* log = window.findChild<TrafficLog*>();
    ASSERT_TRUE(remote && log);
    ASSERT_TRUE(QTest::qWaitFor([&] { return remote->Server().IsListening(); }, 5000));

    // A web page's request: refused, and said where the operator reads the line's story.
    QTcpSocket page;
    page.connectToHost(QHostAddress::LocalHost, port);
    ASSERT_TRUE(page.waitForConnected(5000));
    page.write("POST / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\nROUTE 1 2\r\n");
    const TrafficLogModel& entries = log->recorder().model();
    const auto noticed = [&] {
        for (int row = 0; row < entries.rowCount(); ++row)
            if (entries.index(row, TrafficLogModel::DirectionColumn).data().toString() == "远程") return row;
        return -1;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return noticed() >= 0; }, 5000));
    const QString text = entries.index(noticed(), TrafficLogModel::ContentColumn).data().toString();
    EXPECT_TRUE(text.startsWith("远程控制:")) << text.toStdString();
    EXPECT_TRUE(text.contains("127.0.0.1")) << text.toStdString();
    EXPECT_EQ(entries.index(noticed(), TrafficLogModel::HexColumn).data().toString(), "");
}
