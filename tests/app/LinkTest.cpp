// The line kept by the window: its state, the quiet reconnect after a hang-up
// or a port that would not open, the lamp and the port label, over the
// stand-in line.

#include "WindowFixture.h"

#include "ui_TForm1.h"

#include "window/link/LinkKeeper.h"
#include "window/link/PortNames.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <chrono>

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::string>;
using Clock = std::chrono::steady_clock;

void HangUp(TForm1& window)
{
    TComm& comm = window.comm();
    comm.OnRequestHangup(&comm);
}

QLabel& Lamp(TForm1& window) { return *window.findChild<QLabel*>(QStringLiteral("linkLamp")); }

// Runs the event loop until the predicate holds; a reconnect comes within
// one retry period and the status query 300 ms after it.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 2500ms)
{
    return QTest::qWaitFor(done, static_cast<int>(limit.count()));
}

std::vector<std::string> SentSince(std::size_t from)
{
    const Bytes all = fakecomm::SentBytes();
    return Bytes(all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end());
}

TEST_F(WindowTest, HangUpClosesThePortAndTheSameNameComesBackWithTheStartUpQueries)
{
    MakeDatabase({"--port", "COM3"});
    const auto window = OpenWindow();
    QSignalSpy states(&window->panel(), &Panel::linkStateChanged);
    EXPECT_TRUE(window->IsLineUp());
    EXPECT_TRUE(Lamp(*window).toolTip().startsWith("线路已连接"));

    fakecomm::TheLine().refuseOpen = true;  // the adapter is out
    HangUp(*window);

    EXPECT_FALSE(window->IsLineUp());
    EXPECT_FALSE(fakecomm::TheLine().open);  // closed, so that the next open can succeed
    ASSERT_EQ(states.size(), 1);
    EXPECT_EQ(states.at(0).at(0).toBool(), false);
    EXPECT_TRUE(Lamp(*window).toolTip().startsWith("线路已断开"));
    EXPECT_TRUE(window->ui().Label4->toolTip().contains("线路已断开"));
    HangUp(*window);  // the other worker's report: nothing more happens
    EXPECT_EQ(states.size(), 1);

    // Two attempts a second apart, each quiet; then the adapter is back.
    ASSERT_TRUE(WaitUntil([] { return fakecomm::TheLine().openedNames.size() >= 3; }));
    EXPECT_TRUE(seam.boxes.empty());
    const std::size_t before = fakecomm::TheLine().sent.size();
    fakecomm::TheLine().refuseOpen = false;
    ASSERT_TRUE(WaitUntil([&] { return SentSince(before).size() == 2; }));

    EXPECT_TRUE(window->IsLineUp());
    ASSERT_EQ(states.size(), 2);
    EXPECT_EQ(states.at(1).at(0).toBool(), true);
    EXPECT_EQ(fakecomm::TheLine().openedNames.back(), "COM3");
    EXPECT_EQ(SentSince(before), (Bytes{"GETID", "00QUERY00"}));
    const auto& sent = fakecomm::TheLine().sent;
    EXPECT_GE(sent[before + 1].at - sent[before].at, 300ms);
    EXPECT_TRUE(seam.boxes.empty());
}

TEST_F(WindowTest, PortThatWillNotOpenIsRetriedQuietlyAndCommandsMeanwhileAreLost)
{
    MakeDatabase({"--port", "COM3"});
    fakecomm::Reset();
    fakecomm::TheLine().refuseOpen = true;
    TForm1 window(Folder());
    ASSERT_EQ(seam.boxes.size(), 1u);  // the one warning of the start-up
    EXPECT_FALSE(window.IsLineUp());
    EXPECT_TRUE(Lamp(window).toolTip().startsWith("串口打不开"));

    window.ui().RzBmpButton5->click();  // pressed while down
    EXPECT_EQ(fakecomm::SentBytes().back(), "00V01M01");
    EXPECT_EQ(Lamp(window).text(), "!");
    EXPECT_TRUE(Lamp(window).toolTip().contains("00V01M01"));
    EXPECT_EQ(window.ui().Label6->text(), "协议:00V01M01");

    ASSERT_TRUE(WaitUntil([] { return fakecomm::TheLine().openedNames.size() >= 3; }));
    EXPECT_EQ(seam.boxes.size(), 1u);
    const std::size_t before = fakecomm::TheLine().sent.size();
    fakecomm::TheLine().refuseOpen = false;
    ASSERT_TRUE(WaitUntil([&] { return SentSince(before).size() == 2; }));
    QTest::qWait(400);  // anything kept back would follow the queries

    // The lost route is not sent late.
    EXPECT_EQ(SentSince(before), (Bytes{"GETID", "00QUERY00"}));
    EXPECT_TRUE(window.IsLineUp());
    EXPECT_EQ(Lamp(window).text(), "");
    EXPECT_EQ(seam.boxes.size(), 1u);
}

// The lamp's "!" counts what the operator or a remote client asked for: the
// ID and status queries of the start-up and of a reconnect are the line's own.
TEST_F(WindowTest, ConnectQueriesThatFindTheLineDownAreNotLostCommands)
{
    MakeDatabase({"--port", "COM3"});
    fakecomm::Reset();
    fakecomm::TheLine().refuseOpen = true;
    TForm1 window(Folder());
    EXPECT_EQ(fakecomm::SentBytes(), (Bytes{"GETID", "00QUERY00"}));  // both refused
    EXPECT_EQ(Lamp(window).text(), "");
    EXPECT_FALSE(Lamp(window).toolTip().contains("断线期间")) << Lamp(window).toolTip().toStdString();

    // The reconnect's ID query goes out, then the component refuses again
    // (its workers ended, their hang-up not reported yet): the status query is lost quietly.
    fakecomm::TheLine().refuseOpen = false;
    ASSERT_TRUE(WaitUntil([] { return fakecomm::TheLine().open; }));
    fakecomm::TheLine().open = false;
    ASSERT_TRUE(WaitUntil([] { return fakecomm::SentBytes().size() == 4; }));
    EXPECT_EQ(fakecomm::SentBytes().back(), "00QUERY00");
    EXPECT_EQ(Lamp(window).text(), "");

    window.ui().RzBmpButton1->click();  // the operator's own query counts
    EXPECT_EQ(Lamp(window).text(), "!");
    EXPECT_TRUE(Lamp(window).toolTip().contains("断线期间1条命令未发送")) << Lamp(window).toolTip().toStdString();
}

// A second report of one hang-up (both workers report), or one while the
// line is already being retried, neither closes the port again nor changes
// what the lamp says.
TEST_F(WindowTest, HangUpReportedAgainOrWhileRetryingChangesNothing)
{
    MakeDatabase({"--port", "COM3"});
    fakecomm::Reset();
    fakecomm::TheLine().refuseOpen = true;
    TForm1 window(Folder());
    QSignalSpy changes(window.findChild<LinkKeeper*>(), &LinkKeeper::changed);
    const int closesWhileRetrying = fakecomm::TheLine().closes;
    HangUp(window);
    EXPECT_EQ(fakecomm::TheLine().closes, closesWhileRetrying);
    EXPECT_TRUE(Lamp(window).toolTip().startsWith("串口打不开")) << Lamp(window).toolTip().toStdString();
    EXPECT_EQ(changes.size(), 0);

    fakecomm::TheLine().refuseOpen = false;
    ASSERT_TRUE(WaitUntil([&] { return window.IsLineUp(); }));
    fakecomm::TheLine().refuseOpen = true;
    const int closesWhileUp = fakecomm::TheLine().closes;
    HangUp(window);
    EXPECT_EQ(fakecomm::TheLine().closes, closesWhileUp + 1);
    changes.clear();
    HangUp(window);
    EXPECT_EQ(fakecomm::TheLine().closes, closesWhileUp + 1);
    EXPECT_EQ(changes.size(), 0);
    EXPECT_TRUE(Lamp(window).toolTip().startsWith("线路已断开"));
}

TEST_F(WindowTest, EmptyPortNameIsNotRetried)
{
    MakeDatabaseWithoutSettingsRow();
    const auto window = OpenWindow();
    QTest::qWait(static_cast<int>(LinkKeeper::RetryPeriod.count()) + 300);

    EXPECT_EQ(fakecomm::TheLine().openedNames, Bytes{""});
    EXPECT_FALSE(window->IsLineUp());
    EXPECT_TRUE(Lamp(*window).toolTip().startsWith("未设置串口")) << Lamp(*window).toolTip().toStdString();
}

TEST_F(WindowTest, ReconnectClosesTheOpenPortBeforeOpeningAgain)
{
    MakeDatabase({"--port", "COM3"});
    const auto window = OpenWindow();
    QSignalSpy states(&window->panel(), &Panel::linkStateChanged);

    window->ConnectMatrix();  // as after the basic settings dialog

    // The component refuses a second open: without the close this warns.
    EXPECT_TRUE(seam.boxes.empty());
    EXPECT_EQ(fakecomm::TheLine().openedNames, (Bytes{"COM3", "COM3"}));
    EXPECT_TRUE(window->IsLineUp());
    ASSERT_EQ(states.size(), 2);  // closed for the reopen, then up again
    EXPECT_FALSE(states.at(0).at(0).toBool());
    EXPECT_TRUE(states.at(1).at(0).toBool());
}

TEST_F(WindowTest, MissingDatabaseLeavesTheLampOff)
{
    const auto window = OpenWindow();
    EXPECT_FALSE(window->IsLineUp());
    EXPECT_TRUE(Lamp(*window).isHidden());
    EXPECT_EQ(window->ui().Label4->text(), "COM1");
}

TEST_F(WindowTest, LampSitsInTheStripsFreeSpaceLeftOfThePortLabel)
{
    MakeDatabase();
    const auto window = OpenWindow();
    Ui::TForm1& ui = window->ui();
    const QRect lamp = Lamp(*window).geometry();

    EXPECT_EQ(Lamp(*window).parentWidget(), ui.Label4->parentWidget());
    EXPECT_TRUE(ui.Image1->geometry().contains(lamp));
    EXPECT_LT(lamp.right(), ui.Label4->x());
    EXPECT_EQ(ui.Label4->geometry(), QRect(20, 430, 85, 13));
    EXPECT_EQ(ui.Label5->geometry(), QRect(136, 431, 105, 13));
}

// The port label names a device path by its kernel name; the full name is in
// its tool tip.
TEST_F(WindowTest, PortLabelShowsTheKernelNameOfADevicePath)
{
    // A by-id link into /dev, as udev makes them, and one that leads nowhere
    // (the adapter is not plugged in).
    const QString byId = folder.filePath("usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0");
    ASSERT_TRUE(QFile::link("/dev/null", byId));
    const QString unplugged = folder.filePath("usb-Prolific-port0");
    ASSERT_TRUE(QFile::link(folder.filePath("gone"), unplugged));
    const struct {
        std::string name;
        QString shown;
    } cases[] = {
        {"COM3", "COM3"},
        {"ttyUSB0", "ttyUSB0"},
        {"/dev/null", "null"},
        {byId.toStdString(), "null"},
        {unplugged.toStdString(), "usb-Prolific-port0"},
    };
    for (const auto& c : cases) EXPECT_EQ(ShownPortName(c.name), c.shown) << c.name;

    MakeDatabase({"--port", byId});
    const auto window = OpenWindow();
    EXPECT_EQ(window->ui().Label4->text(), "通讯口:null");
    const QString tip = window->ui().Label4->toolTip();
    EXPECT_TRUE(tip.contains(byId)) << tip.toStdString();
    EXPECT_TRUE(tip.contains("/dev/null")) << tip.toStdString();

    // Pulled: the link leads nowhere, and the label still names the port it was.
    ASSERT_TRUE(QFile::remove(byId));
    ASSERT_TRUE(QFile::link(folder.filePath("gone"), byId));
    HangUp(*window);
    EXPECT_EQ(window->ui().Label4->text(), "通讯口:null");
    EXPECT_FALSE(window->ui().Label4->toolTip().contains("/dev/null"));
}

}  // namespace
