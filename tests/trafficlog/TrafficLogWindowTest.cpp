// The traffic log over a main window on the stand-in serial line: the
// start-up's commands, sends, replies, line events and a hang-up become
// entries, in the window and in the --log file; the window's copy and save.

#include "tests/app/ToolsMenuEntry.h"
#include "tests/app/WindowFixture.h"

#include "trafficlog/TrafficLog.h"
#include "trafficlog/TrafficLogWindow.h"
#include "trafficlog/TrafficRecorder.h"
#include "ui_TForm1.h"
#include "ui_TrafficLogWindow.h"

#include "panel/RunStatus.h"
#include "window/TForm2.h"

#include "serial/CommNotifications.h"

#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QScrollBar>
#include <QTest>

#include <algorithm>

namespace {

// The text of the three shown columns of one row of the traffic log model.
struct Shown {
    QString direction;
    QString content;
    QString hex;
};

// log is set only while a window built by OpenLoggedWindow, or by a test's own construction
// callback, is being constructed.
class TrafficLogTest : public WindowTest {
protected:
    // The window with its traffic log attached before the start-up, as the
    // tools menu does.
    std::unique_ptr<TForm1> OpenLoggedWindow(const QString& logFile = {})
    {
        fakecomm::Reset();
        // The callback runs during construction, before the start-up commands go out, so the log
        // created there records the connection, GETID and 00QUERY00; it captures logFile by
        // reference, which holds because it runs inside this call.
        return std::make_unique<TForm1>(Folder(), nullptr,
                                        [&](TForm1& window) { log = new TrafficLog(window.panel(), logFile); });
    }

    // Waits until the list holds `rows` entries (the line's own reconnecting
    // may add more later), then lists the first of them.
    std::vector<Shown> Rows(int rows)
    {
        TrafficLogModel& model = log->recorder().model();
        // A shortfall is reported but does not stop the test: the loop below lists at most the
        // rows that exist, so a caller's size check fails cleanly.
        EXPECT_TRUE(QTest::qWaitFor([&] { return model.rowCount() >= rows; }, 2000)) << model.rowCount();
        std::vector<Shown> shown;
        for (int row = 0; row < std::min(rows, model.rowCount()); ++row) {
            const auto cell = [&](int column) { return model.index(row, column).data().toString(); };
            shown.push_back({cell(TrafficLogModel::DirectionColumn), cell(TrafficLogModel::ContentColumn),
                             cell(TrafficLogModel::HexColumn)});
        }
        return shown;
    }

    static void Receive(TForm1& window, const QByteArray& bytes)
    {
        TComm& comm = window.comm();
        // The receive handler is called directly, as if the line had delivered the bytes; the
        // count is cast to 16 bits.
        comm.OnReceiveData(&comm, bytes.constData(), static_cast<std::uint16_t>(bytes.size()));
    }

    // Every kind of entry, in this order.
    static void RunEveryKind(TForm1& window)
    {
        window.ui().RzBmpButton5->click();  // 00V01M01
        Receive(window, "\r\nMSWID05\r\n");
        TComm& comm = window.comm();
        // CE_FRAME appears later as 0x0008 and ModemCarrierChanged as modem state 8 in the
        // expected rows.
        comm.OnReceiveError(&comm, CE_FRAME);
        comm.OnModemStateChange(&comm, ModemCarrierChanged);
        comm.OnRequestHangup(&comm);
        // After the hang-up, the line is marked closed, so the next click's 00QUERY00 is refused
        // and becomes a not-sent row.
        fakecomm::TheLine().open = false;  // the workers have ended: the port refuses
        window.ui().RzBmpButton1->click();  // 00QUERY00
    }

    TrafficLog* log = nullptr;
};

TEST_F(TrafficLogTest, StartUpSendsRepliesLineEventsAndHangUpAreEntries)
{
    MakeDatabase({"--port", "COM3", "--inputs", "4", "--outputs", "4"});
    const auto window = OpenLoggedWindow();
    RunEveryKind(*window);
    // Ten rows: the connection and two start-up commands, then seven from RunEveryKind (send,
    // receive, line error, modem change, hang-up, disconnection, refused send).
    const std::vector<Shown> rows = Rows(10);
    ASSERT_EQ(rows.size(), 10u);
    const auto expect = [&](std::size_t row, const char* direction, const char* content, const char* hex) {
        EXPECT_EQ(rows[row].direction, QString::fromUtf8(direction)) << row;
        EXPECT_EQ(rows[row].content, QString::fromUtf8(content)) << row;
        EXPECT_EQ(rows[row].hex, QString::fromUtf8(hex)) << row;
    };
    // The start-up's port and commands, recorded because the log came first.
    expect(0, "连接", "串口已连接", "");
    expect(1, "发送", "GETID", "47 45 54 49 44");
    expect(2, "发送", "00QUERY00", "30 30 51 55 45 52 59 30 30");
    expect(3, "发送", "00V01M01", "30 30 56 30 31 4D 30 31");
    expect(4, "接收", "<CR><LF>MSWID05<CR><LF>", "0D 0A 4D 53 57 49 44 30 35 0D 0A");
    expect(5, "线路", "线路错误 0x0008 (帧错误)", "");
    expect(6, "线路", "调制解调器状态 8 (载波检测变化)", "");
    expect(7, "挂断", "串口读写失败,收发已停止", "");
    expect(8, "连接", "串口连接已断开", "");
    expect(9, "未发出", "00QUERY00", "30 30 51 55 45 52 59 30 30");
    // Recording leaves the window's own work alone.
    EXPECT_EQ(window->GetMatrixId(), "05");
}

TEST_F(TrafficLogTest, PortThatWouldNotOpenShowsTheStartUpCommandsAsNotSent)
{
    MakeDatabase({"--port", "COM3"});
    fakecomm::Reset();
    fakecomm::TheLine().refuseOpen = true;
    const auto window = std::make_unique<TForm1>(Folder(), nullptr,
                                                 [&](TForm1& w) { log = new TrafficLog(w.panel(), {}); });
    // The port never opened, so no connection row comes first and the two start-up commands are
    // rows 0 and 1, both marked not sent.
    const std::vector<Shown> rows = Rows(2);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].direction, QString::fromUtf8("未发出"));
    EXPECT_EQ(rows[0].content, "GETID");
    EXPECT_EQ(rows[1].direction, QString::fromUtf8("未发出"));
    EXPECT_EQ(rows[1].content, "00QUERY00");
}

TEST_F(TrafficLogTest, LogFileHoldsTheSameEntriesOneLineEach)
{
    MakeDatabase({"--port", "COM3", "--inputs", "4", "--outputs", "4"});
    const QString path = QString::fromStdString(Folder()) + "traffic.log";
    const auto window = OpenLoggedWindow(path);
    RunEveryKind(*window);
    // Rows only waits for the model; the file is written on its own thread and is polled
    // separately below.
    Rows(10);

    // Written by the file's own thread: waited for, not assumed.
    QStringList lines;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
            return lines.size() >= 10;
        },
        5000));
    TrafficLogModel& model = log->recorder().model();
    for (int row = 0; row < 10; ++row) {
        // Each line of the file equals the model's EntryLine for the same row, so the file and the
        // window hold the same entries in the same order.
        EXPECT_EQ(lines[row], EntryLine(model.Entry(row)));
        const QStringList fields = lines[row].split('\t');
        ASSERT_EQ(fields.size(), 4) << lines[row].toStdString();
        // Date and time to the millisecond.
        EXPECT_TRUE(QDateTime::fromString(fields[0], "yyyy-MM-dd HH:mm:ss.zzz").isValid()) << fields[0].toStdString();
    }
    // section from field 1 drops the timestamp; the hang-up line ends in a tab because its hex
    // field is empty.
    EXPECT_EQ(lines[4].section('\t', 1), QString::fromUtf8("接收\t<CR><LF>MSWID05<CR><LF>\t0D 0A 4D 53 57 49 44 30 35 0D 0A"));
    EXPECT_EQ(lines[7].section('\t', 1), QString::fromUtf8("挂断\t串口读写失败,收发已停止\t"));
}

TEST_F(TrafficLogTest, LogFileThatLosesEntriesIsShownAtOnceAndFailsTheRun)
{
    MakeDatabase({"--port", "COM3"});
    // Every write to /dev/full fails, so the start-up's entries are lost as soon as they are
    // written.
    const auto window = OpenLoggedWindow("/dev/full");
    window->show();
    // The start-up's entries cannot be written: the log window comes up with
    // the warning, without being asked.
    TrafficLogWindow* logWindow = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            logWindow = window->findChild<TrafficLogWindow*>();
            return logWindow && logWindow->isVisible() && logWindow->ui().LogFileWarning->isVisible();
        },
        5000));
    EXPECT_TRUE(logWindow->ui().LogFileWarning->text().startsWith(QString::fromUtf8("通讯记录文件 /dev/full 写入失败:")))
        << logWindow->ui().LogFileWarning->text().toStdString();
    // The window shows the same warning text the log holds.
    EXPECT_EQ(logWindow->ui().LogFileWarning->text(), log->logFileWarning());
    EXPECT_TRUE(RunFailed());

    // Closed by the operator, it shows the warning again when reopened.
    logWindow->close();
    // logWindow is still used after the menu entry, so the closed window must be the one shown
    // again, still with its warning.
    ToolsMenuEntry(*window, QStringLiteral("通讯记录...")).trigger();
    EXPECT_TRUE(logWindow->ui().LogFileWarning->isVisible());
}

TEST_F(TrafficLogTest, SettingsThatReopenThePortAreNoLineFailure)
{
    MakeDatabase({"--port", "COM3"});
    const auto window = OpenLoggedWindow();
    Rows(3);
    // The script handles the next dialog: the settings dialog is accepted, which records the
    // port's close and reopen as one connection row (3) followed by "connected" (4), with no
    // disconnection row.
    seam.scripts.push_back([](QDialog& dialog) {
        ASSERT_NE(dynamic_cast<TForm2*>(&dialog), nullptr);
        dialog.accept();
    });
    window->dddd1Click();
    const std::vector<Shown> rows = Rows(5);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[3].direction, QString::fromUtf8("连接"));
    EXPECT_EQ(rows[3].content, QString::fromUtf8("基本设置已确认,串口关闭后重新打开"));
    EXPECT_EQ(rows[4].content, QString::fromUtf8("串口已连接"));

    // A hang-up afterwards is a line failure again.
    TComm& comm = window->comm();
    comm.OnRequestHangup(&comm);
    const std::vector<Shown> later = Rows(9);
    ASSERT_EQ(later.size(), 9u);
    // After the reopen, a hang-up still ends with a disconnection row, here at index 8.
    EXPECT_EQ(later[8].content, QString::fromUtf8("串口连接已断开"));
}

TEST_F(TrafficLogTest, MenuOpensOneNonModalWindowThatFollowsTheNewest)
{
    MakeDatabase({"--port", "COM3"});
    const auto window = OpenLoggedWindow();
    window->show();
    ToolsMenuEntry(*window, QStringLiteral("通讯记录...")).trigger();
    auto* logWindow = window->findChild<TrafficLogWindow*>();
    ASSERT_NE(logWindow, nullptr);
    EXPECT_TRUE(logWindow->isVisible());
    EXPECT_FALSE(logWindow->isModal());
    EXPECT_EQ(logWindow->windowTitle(), QString::fromUtf8("通讯记录"));
    ToolsMenuEntry(*window, QStringLiteral("通讯记录...")).trigger();
    // A second trigger must not create another window.
    EXPECT_EQ(window->findChildren<TrafficLogWindow*>().size(), 1);  // the same window again

    // The main window still works while the log is open.
    for (int i = 0; i < 200; ++i) window->ui().RzBmpButton1->click();
    // 200 queries plus the start-up's three entries.
    Rows(203);  // after the start-up's three
    QTableView& grid = *logWindow->ui().Grid;
    // The short wait lets the view scroll: a log that follows the newest rows ends at the
    // scrollbar's maximum.
    QTest::qWait(10);
    EXPECT_EQ(grid.verticalScrollBar()->value(), grid.verticalScrollBar()->maximum());
    EXPECT_EQ(logWindow->ui().CountLabel->text(), QString::fromUtf8("共 203 条"));

    logWindow->ui().PauseButton->click();
    EXPECT_TRUE(log->recorder().Paused());
    EXPECT_EQ(logWindow->ui().PauseButton->text(), QString::fromUtf8("继 续(&P)"));
    window->ui().RzBmpButton1->click();
    // While paused, a query is sent and three batch periods pass without the count moving; after
    // resuming, the count reaches 204 with no further send.
    QTest::qWait(3 * TrafficRecorder::kBatchMs);
    EXPECT_EQ(log->recorder().model().rowCount(), 203);
    logWindow->ui().PauseButton->click();
    Rows(204);

    // Clear empties the model and resets the count label.
    logWindow->ui().ClearButton->click();
    EXPECT_EQ(log->recorder().model().rowCount(), 0);
    EXPECT_EQ(logWindow->ui().CountLabel->text(), QString::fromUtf8("共 0 条"));
}

TEST_F(TrafficLogTest, CopyTakesTheSelectedEntriesOrAll)
{
    MakeDatabase({"--port", "COM3"});
    const auto window = OpenLoggedWindow();
    TrafficLogWindow& logWindow = log->ShowWindow();
    Rows(3);
    TrafficLogModel& model = log->recorder().model();
    // With no row selected, copying takes every entry, each line ended by a newline.
    logWindow.ui().CopyButton->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              EntryLine(model.Entry(0)) + '\n' + EntryLine(model.Entry(1)) + '\n' + EntryLine(model.Entry(2)) + '\n');
    // Once row 1 is selected, only that entry is copied.
    logWindow.ui().Grid->selectRow(1);
    logWindow.ui().CopyButton->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), EntryLine(model.Entry(1)) + '\n');
}

TEST_F(TrafficLogTest, SaveWritesEveryEntryToTheChosenFile)
{
    MakeDatabase({"--port", "COM3"});
    const auto window = OpenLoggedWindow();
    TrafficLogWindow& logWindow = log->ShowWindow();
    Rows(3);
    const QString path = QString::fromStdString(Folder()) + "saved.txt";
    // The queued script checks that the dialog is a save dialog, picks the path and accepts it.
    seam.scripts.push_back([&](QDialog& dialog) {
        auto& files = dynamic_cast<QFileDialog&>(dialog);
        EXPECT_EQ(files.acceptMode(), QFileDialog::AcceptSave);
        files.selectFile(path);
        dialog.accept();
    });
    logWindow.ui().SaveButton->click();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    TrafficLogModel& model = log->recorder().model();
    EXPECT_EQ(QString::fromUtf8(file.readAll()),
              EntryLine(model.Entry(0)) + '\n' + EntryLine(model.Entry(1)) + '\n' + EntryLine(model.Entry(2)) + '\n');
    // A successful save shows no message box.
    EXPECT_TRUE(seam.boxes.empty());

    // A file that cannot be written: a warning, nothing else.
    seam.scripts.push_back([&](QDialog& dialog) {
        auto& files = dynamic_cast<QFileDialog&>(dialog);
        files.selectFile(QString::fromStdString(Folder()) + "no such folder/saved.txt");
        dialog.accept();
    });
    logWindow.ui().SaveButton->click();
    ASSERT_EQ(seam.boxes.size(), 1u);
    EXPECT_EQ(seam.boxes[0].title, QString::fromUtf8("系统提示"));
    EXPECT_TRUE(seam.boxes[0].text.startsWith(QString::fromUtf8("保存通讯记录失败:"))) << seam.boxes[0].text.toStdString();

    // Cancelled: nothing written, nothing said.
    logWindow.ui().SaveButton->click();
    EXPECT_EQ(seam.boxes.size(), 1u);
}

}  // namespace
