// velmora-ctl as a script runs it, against the panel's server over the
// stand-in serial line: what it sends, what it prints and its exit status.

#include "LineClient.h"

#include "PanelFixture.h"
#include "ui_TForm1.h"

#include "scenes/SceneRecall.h"
#include "scenes/SceneStore.h"

#include <QProcess>
#include <QTcpServer>

namespace {

using namespace std::chrono_literals;
using remote_test::PumpUntil;
using Lines = RemotePanel::Lines;

// Status starts at -1, outside every code the tests expect.
struct CtlRun {
    int status = -1;
    std::string out;
    std::string err;
};

class VelmoraCtl : public RemotePanel {
protected:
    // Runs velmora-ctl with the arguments while the panel's event loop runs;
    // reply, when set, answers the first command it sends.
    CtlRun Ctl(QStringList arguments, const std::string& reply = {}, const QProcessEnvironment& environment = {})
    {
        // Only a started server adds its port; tests that never call Start pass --port themselves.
        if (server) arguments << "--port" << QString::number(server->Port());
        // The count taken before the run lets the wait below notice the first line this run sends,
        // not an earlier one.
        const std::size_t sentBefore = Sent().size();
        QProcess process;
        if (!environment.isEmpty()) process.setProcessEnvironment(environment);
        process.start(VELMORA_CTL, arguments);
        if (!reply.empty()) {
            // The reply is fed in only once the command has reached the serial line, so the panel
            // takes it as the answer to that command.
            PumpUntil([&] { return Sent().size() > sentBefore; }, 5s);
            Receive(reply);
        }
        // Pumping the event loop, instead of blocking on the process, lets the panel's server in
        // this process serve the client while it runs.
        PumpUntil([&] { return process.state() == QProcess::NotRunning; }, 15s);
        return {process.exitCode(), process.readAllStandardOutput().toStdString(),
                process.readAllStandardError().toStdString()};
    }
};

TEST_F(VelmoraCtl, RequestsGiveTheirBytesTheirOutputAndExitStatus)
{
    Start();
    CtlRun run = Ctl({"route", "3", "5", "--video"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    // Input 3 and output 5 are written two digits wide, with V between them for --video. Plain
    // route gives M, --audio gives A, and all 12 gives 00VM12TOALL.
    EXPECT_EQ(Sent(), Lines{"00V03V05"});
    EXPECT_EQ(window->ui().Label6->text(), "协议:00V03V05");

    EXPECT_EQ(Ctl({"route", "1", "2"}).status, 0);
    EXPECT_EQ(Ctl({"route", "--audio", "1", "2"}).status, 0);
    EXPECT_EQ(Ctl({"all", "12"}).status, 0);
    EXPECT_EQ(Sent(), (Lines{"00V03V05", "00V01M02", "00V01A02", "00VM12TOALL"}));

    run = Ctl({"query"}, "A01->V03:A03;A02->V05:A05;");
    EXPECT_EQ(run.status, 0) << run.err;
    // Each route in the reply ends with a semicolon and is printed on its own line.
    EXPECT_EQ(run.out, "A01->V03:A03;\nA02->V05:A05;\n");

    run = Ctl({"state"});
    EXPECT_EQ(run.out, "line=up inputs=16 outputs=8 port=COM3\n");
    run = Ctl({"names", "out"});
    EXPECT_EQ(run.status, 0);
    // One line per output, eight as state reports, each a number and a blank followed by an empty
    // name.
    EXPECT_EQ(run.out, "1 \n2 \n3 \n4 \n5 \n6 \n7 \n8 \n");
}

TEST_F(VelmoraCtl, ASceneByItsName)
{
    Start();
    // One scene holding two routes. A name with a blank can be given as two arguments, which the
    // first run relies on.
    scenes::SaveScenes(window->store(), {{"视频 会议", 50, {{3, 5, 'V'}, {4, 6, 'A'}}}});
    scenes::SceneRecall recall(window->panel());
    performer->UseScenes(recall);
    CtlRun run = Ctl({"scene", "视频", "会议"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "2 of 2 routes sent\n");
    // Both routes go out, followed by a query.
    EXPECT_EQ(Sent(), (Lines{"00V03V05", "00V04A06", "00QUERY00"}));
    run = Ctl({"scene", "视频会议"});
    // Without the blank the name matches no scene, so the run fails with status 1.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "velmora-ctl: no such scene\n");
}

TEST_F(VelmoraCtl, RoutesLockAndUnlock)
{
    Start();
    EXPECT_EQ(Ctl({"route", "3", "5"}).status, 0);
    // The serial report sets output 1 to video 2 and audio 4 as read. Output 5 keeps the M route
    // of input 3, shown as V 3 A 3 sent.
    Receive("\r\nA01->V02:A04;\r\n");
    CtlRun run = Ctl({"routes"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "OUT 1 V 2 A 4 read\nOUT 2 V - A - unknown\nOUT 3 V - A - unknown\nOUT 4 V - A - unknown\n"
                       "OUT 5 V 3 A 3 sent\nOUT 6 V - A - unknown\nOUT 7 V - A - unknown\nOUT 8 V - A - unknown\n");

    run = Ctl({"lock", "5"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(window->panel().Routing().IsLocked(5));
    run = Ctl({"route", "4", "5"});
    EXPECT_EQ(run.status, 1);
    // A route to a locked output is refused; the Sent check at the end shows it never reached the
    // line.
    EXPECT_EQ(run.err, "velmora-ctl: locked\n");
    run = Ctl({"lock", "9"});
    EXPECT_EQ(run.status, 1);
    // The range 1 to 8 matches the eight outputs state reports.
    EXPECT_EQ(run.err, "velmora-ctl: output must be 1 to 8\n");
    EXPECT_EQ(Ctl({"unlock", "5"}).status, 0);
    EXPECT_FALSE(window->panel().Routing().IsLocked(5));
    EXPECT_EQ(Ctl({"route", "4", "5"}).status, 0);
    EXPECT_EQ(Sent(), (Lines{"00V03M05", "00V04M05"}));
}

TEST_F(VelmoraCtl, WatchPrintsEachEventAsItComesUntilThePanelClosesIt)
{
    Start();
    QProcess process;
    QByteArray out;
    // Output is gathered as it arrives, so a line held back until exit would fail the waits below.
    QObject::connect(&process, &QProcess::readyReadStandardOutput, [&] { out += process.readAllStandardOutput(); });
    process.start(VELMORA_CTL, {"watch", "--port", QString::number(server->Port())});
    // One client counted means watch has connected. The pause gives its WATCH request time to be
    // answered before events are made.
    ASSERT_TRUE(PumpUntil([&] { return server->ClientCount() == 1; }, 5s));
    remote_test::PumpFor(200ms);  // its WATCH answered

    // Printed at once, not when the pipe's buffer fills.
    Ui::TForm1& ui = window->ui();
    // Indexes 2 and 4 count from zero, giving input 3 and output 5, as the expected line shows.
    ui.bsSkinComboBox1->setCurrentIndex(2);
    ui.bsSkinComboBox2->setCurrentIndex(4);
    ui.RzBmpButton5->click();
    ASSERT_TRUE(PumpUntil([&] { return out == "ROUTE 5 V 3 A 3 sent\n"; }, 5s)) << out.toStdString();
    // A lock set on the panel itself is still reported to the watcher.
    window->panel().SetOutputLocked(2, true);
    // A serial report for output 5 comes out as a ROUTE line marked read.
    Receive("\r\nA05->V03:A03;\r\n");
    ASSERT_TRUE(PumpUntil([&] { return out.count('\n') == 3; }, 5s)) << out.toStdString();
    EXPECT_EQ(out, "ROUTE 5 V 3 A 3 sent\nLOCK 2\nROUTE 5 V 3 A 3 read\n");
    EXPECT_EQ(process.state(), QProcess::Running);

    server->Stop();
    ASSERT_TRUE(PumpUntil([&] { return process.state() == QProcess::NotRunning; }, 5s));
    // Stopping the server ends watch with status 1, and the panel's closing reason goes to stderr.
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_EQ(process.readAllStandardError().toStdString(), "velmora-ctl: closed: remote control stopped\n");
    // Only the button's route went out; the lock and the report sent nothing on the line.
    EXPECT_TRUE(Sent() == Lines{"00V03M05"});
}

TEST_F(VelmoraCtl, AnErrPrintsTheReasonAndExitsWithOne)
{
    Start();
    CtlRun run = Ctl({"route", "17", "5"});
    EXPECT_EQ(run.status, 1);
    // Input 17 is past the sixteen inputs, so the run is refused and nothing is sent.
    EXPECT_EQ(run.err, "velmora-ctl: input must be 1 to 16\n");
    run = Ctl({"id"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "velmora-ctl: unknown\n");
    EXPECT_TRUE(Sent().empty());
}

TEST_F(VelmoraCtl, ATokenFromTheCommandLineOrTheEnvironment)
{
    // With a token set, a run that gives none is refused with auth and status 1.
    Start({}, QHostAddress(QHostAddress::AnyIPv4), "s3cret");
    CtlRun run = Ctl({"route", "1", "2"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "velmora-ctl: auth\n");
    EXPECT_EQ(Ctl({"route", "1", "2", "--token", "s3cret"}).status, 0);
    // Starting from the system environment keeps what the child needs to run. Ctl replaces the
    // environment only when the one given is not empty.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("VELMORA_CONTROL_TOKEN", "s3cret");
    EXPECT_EQ(Ctl({"route", "1", "3"}, {}, environment).status, 0);
    // The refused first run sent nothing.
    EXPECT_EQ(Sent(), (Lines{"00V01M02", "00V01M03"}));
}

TEST_F(VelmoraCtl, NoPanelExitsWithTwoAndABadCommandLineWithThree)
{
    QTcpServer probe;  // a port where nothing listens once the probe is gone
    probe.listen(QHostAddress(QHostAddress::LocalHost), 0);
    const QString port = QString::number(probe.serverPort());
    // With the listener closed, the port should refuse the connection, giving status 2.
    probe.close();
    CtlRun run = Ctl({"query", "--port", port});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("无法连接 127.0.0.1:" + port.toStdString()), std::string::npos) << run.err;

    // No server runs here, so status 3 instead of 2 shows the command line is judged before any
    // connection is tried.
    EXPECT_EQ(Ctl({"route", "1"}).status, 3);
    EXPECT_EQ(Ctl({"all", "1", "--video"}).status, 3);
    EXPECT_EQ(Ctl({"jump"}).status, 3);
    EXPECT_EQ(Ctl({}).status, 3);
    for (const QStringList& arguments : std::vector<QStringList>{
             {"lock"}, {"lock", "1", "2"}, {"unlock"}, {"routes", "1"}, {"watch", "now"}, {"lock", "1", "--video"}})
        EXPECT_EQ(Ctl(arguments).status, 3) << arguments.join(' ').toStdString();
}

TEST_F(VelmoraCtl, ControlCharactersInAnyArgumentAreRefusedAndNothingIsSent)
{
    Start();
    // Besides CR and LF, the list covers U+0085, U+2028, U+2029, ESC, tab and DEL. Empty or blank
    // fields are refused because the request line is split at blanks.
    const std::vector<QStringList> commandLines{
        {"scene", "nosuch\nALL 5"},
        {"scene", "nosuch\rALL 5"},
        {"scene", "nosuch\r\nALL 5"},
        {"scene", QString::fromUtf8("a\u0085ALL 5")},
        {"scene", QString::fromUtf8("a\u2028ALL 5")},
        {"scene", QString::fromUtf8("a\u2029ALL 5")},
        {"route", "1", "2\nALL 5"},
        {"route", "1\r", "2"},
        {"names", "in\nALL 5"},
        {"all", "3\x1b"},
        {"all", "3\t"},
        {"all", "3\x7f"},
        {"route", "1", "2", "--token", "s3cret\nALL 5"},
        {"route", "1", "2", "--host", "127.0.0.1\n"},
        // A field that is empty or holds a blank would move the others.
        {"route", "", "3 5"},
        {"route", "3 5", "--audio", "V"},
        {"all", "3 4"},
        {"names", ""},
        {"lock", ""},
        {"unlock", "3 4"},
        {"lock", "3\nALL 5"},
    };
    for (const QStringList& arguments : commandLines) {
        const CtlRun run = Ctl(arguments);
        EXPECT_EQ(run.status, 3) << arguments.join('|').toStdString();
        // Each refusal still writes a reason with the program's prefix.
        EXPECT_TRUE(run.err.starts_with("velmora-ctl: ")) << run.err;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("VELMORA_CONTROL_TOKEN", "s3cret\nALL 5");
    // A control character in the token from the environment is refused as well.
    EXPECT_EQ(Ctl({"route", "1", "2"}, {}, environment).status, 3);
    remote_test::PumpFor(200ms);  // whatever a client sent is performed by now
    EXPECT_TRUE(Sent().empty());
}

TEST_F(VelmoraCtl, TimeoutsOutsideATenthOfASecondToADayAreRefusedBeforeAnythingIsSent)
{
    Start();
    // Out of range, infinite, not a number, negative, non-numeric and empty values all give status
    // 3.
    for (const char* seconds : {"1e12", "inf", "-inf", "nan", "3000000", "0.0001", "0.09", "86401", "-1", "ten", ""})
        EXPECT_EQ(Ctl({"route", "1", "2", "--timeout", seconds}).status, 3) << seconds;
    EXPECT_TRUE(Sent().empty());
    for (const char* seconds : {"0", "0.1", "2.5", "86400"})
        EXPECT_EQ(Ctl({"all", "3", "--timeout", seconds}).status, 0) << seconds;
    EXPECT_EQ(Sent(), (Lines{"00VM03TOALL", "00VM03TOALL", "00VM03TOALL", "00VM03TOALL"}));
}

// A stand-in for the panel that answers whatever velmora-ctl sends first
// with the given bytes.
class CannedPanel {
public:
    // closeAfter: closes the connection once the reply is written.
    explicit CannedPanel(QByteArray reply, bool closeAfter = false)
    {
        // Port 0 has the system pick a free port, which Port reports.
        listener.listen(QHostAddress(QHostAddress::LocalHost), 0);
        QObject::connect(&listener, &QTcpServer::newConnection, [this, reply, closeAfter] {
            QTcpSocket* client = listener.nextPendingConnection();
            // The socket is the slot's context, so the slot goes away with it.
            QObject::connect(client, &QTcpSocket::readyRead, client, [client, reply, closeAfter] {
                if (!client->canReadLine() || client->readLine().size() == 0) return;
                client->write(reply);
                // The close comes after the write, so the reply is sent before the connection
                // ends.
                if (closeAfter) client->disconnectFromHost();
            });
        });
    }
    QString Port() const { return QString::number(listener.serverPort()); }

private:
    QTcpServer listener;
};

TEST_F(VelmoraCtl, OnlyAnOkLineSucceedsAndWhatThePanelSaysIsPrintedWithoutControlCharacters)
{
    struct Case {
        QStringList arguments;
        QByteArray reply;
        int status;
        std::string out;
        std::string err;
        bool closeAfter = false;
    };
    // Only a line that is exactly OK, or OK followed by a blank, succeeds. OKAY, ERRATIC, an empty
    // line, an HTTP status or an OK behind a C1 character give status 1. ESC, BEL, U+0085, U+2028
    // and U+009B are dropped from what is printed, and CR before LF is dropped too.
    const std::vector<Case> cases{
        {{"route", "1", "2"}, "OK\n", 0, "", ""},
        {{"scene", "x"}, "OK 2 of 2 routes sent\r\n", 0, "2 of 2 routes sent\n", ""},
        {{"id"}, "OK \x1b]0;title\x07" "05\n", 0, "]0;title05\n", ""},
        {{"names", "in"}, "OK 2\n1 a\xC2\x85" "b\n2 c\xE2\x80\xA8" "d\x1b[2J\n", 0, "1 ab\n2 cd[2J\n", ""},
        {{"route", "1", "2"}, "ERR bad\x1b[2J\x07 thing\n", 1, "", "velmora-ctl: bad[2J thing\n"},
        {{"route", "1", "2"}, "OKAY\n", 1, "", "velmora-ctl: 意外的回答: OKAY\n"},
        {{"route", "1", "2"}, "ERRATIC\n", 1, "", "velmora-ctl: 意外的回答: ERRATIC\n"},
        {{"route", "1", "2"}, "\n", 1, "", "velmora-ctl: 意外的回答: \n"},
        {{"route", "1", "2"}, "HTTP/1.1 400 Bad Request\r\n", 1, "",
         "velmora-ctl: 意外的回答: HTTP/1.1 400 Bad Request\n"},
        {{"route", "1", "2"}, "\xC2\x9B" "31mOK\n", 1, "", "velmora-ctl: 意外的回答: 31mOK\n"},
        {{"route", "1", "2", "--token", "s3cret"}, "OKAY\n", 1, "", "velmora-ctl: 意外的回答: OKAY\n"},
        {{"routes"}, "OUT 1 V - A 2 unknown\r\nOK\n", 0, "OUT 1 V - A 2 unknown\n", ""},
        {{"routes"}, "OUT 1 V \x1b[2J- A - unknown\nERR settings\n", 1, "OUT 1 V [2J- A - unknown\n",
         "velmora-ctl: settings\n"},
        {{"routes"}, "OK\n", 0, "", ""},
        {{"lock", "3"}, "ERR locked\n", 1, "", "velmora-ctl: locked\n"},
        {{"watch"}, "ERR watching\n", 1, "", "velmora-ctl: watching\n"},
        {{"watch"}, "OK\nROUTE 1 V 2 A 2 read\nLINE\xC2\x9B down\nERR closed: remote control stopped\n", 1,
         "ROUTE 1 V 2 A 2 read\nLINE down\n", "velmora-ctl: closed: remote control stopped\n"},
        // The connection ends without a word: as a broken connection.
        {{"watch"}, "OK\nLOCK 3\n", 2, "LOCK 3\n", "velmora-ctl: 与 127.0.0.1:PORT 的连接中断\n", true},
        {{"routes"}, "OUT 1 V - A - unknown\n", 2, "OUT 1 V - A - unknown\n",
         "velmora-ctl: 与 127.0.0.1:PORT 的连接中断\n", true},
        // A peer that never ends its line is not read without bound.
        {{"id"}, QByteArray(256 * 1024, 'x'), 1, "", "velmora-ctl: 回答过长\n"},
        {{"watch"}, "OK\nLOCK 3\n" + QByteArray(256 * 1024, 'x'), 1, "LOCK 3\n", "velmora-ctl: 回答过长\n"},
        {{"names", "in"}, "OK 2\n1 a\n" + QByteArray(256 * 1024, 'x'), 1, "1 a\n", "velmora-ctl: 回答过长\n"},
    };
    for (const Case& c : cases) {
        // A new listener for each case, so every reply meets a fresh connection.
        CannedPanel panel(c.reply, c.closeAfter);
        const CtlRun run = Ctl(c.arguments + QStringList{"--port", panel.Port()});
        const std::string what = c.reply.toStdString();
        EXPECT_EQ(run.status, c.status) << what;
        EXPECT_EQ(run.out, c.out) << what;
        QString err = QString::fromStdString(c.err);
        // The expected text holds PORT where the listener's real port goes.
        EXPECT_EQ(run.err, err.replace("PORT", panel.Port()).toStdString()) << what;
    }
}

}  // namespace
