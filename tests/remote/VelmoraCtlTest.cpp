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
        if (server) arguments << "--port" << QString::number(server->Port());
        const std::size_t sentBefore = Sent().size();
        QProcess process;
        if (!environment.isEmpty()) process.setProcessEnvironment(environment);
        process.start(VELMORA_CTL, arguments);
        if (!reply.empty()) {
            PumpUntil([&] { return Sent().size() > sentBefore; }, 5s);
            Receive(reply);
        }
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
    EXPECT_EQ(Sent(), Lines{"00V03V05"});
    EXPECT_EQ(window->ui().Label6->text(), "协议:00V03V05");

    EXPECT_EQ(Ctl({"route", "1", "2"}).status, 0);
    EXPECT_EQ(Ctl({"route", "--audio", "1", "2"}).status, 0);
    EXPECT_EQ(Ctl({"all", "12"}).status, 0);
    EXPECT_EQ(Sent(), (Lines{"00V03V05", "00V01M02", "00V01A02", "00VM12TOALL"}));

    run = Ctl({"query"}, "A01->V03:A03;A02->V05:A05;");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "A01->V03:A03;\nA02->V05:A05;\n");

    run = Ctl({"state"});
    EXPECT_EQ(run.out, "line=up inputs=16 outputs=8 port=COM3\n");
    run = Ctl({"names", "out"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "1 \n2 \n3 \n4 \n5 \n6 \n7 \n8 \n");
}

TEST_F(VelmoraCtl, ASceneByItsName)
{
    Start();
    scenes::SaveScenes(window->store(), {{"视频 会议", 50, {{3, 5, 'V'}, {4, 6, 'A'}}}});
    scenes::SceneRecall recall(*window);
    performer->UseScenes(recall);
    CtlRun run = Ctl({"scene", "视频", "会议"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "2 of 2 routes sent\n");
    EXPECT_EQ(Sent(), (Lines{"00V03V05", "00V04A06", "00QUERY00"}));
    run = Ctl({"scene", "视频会议"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "velmora-ctl: no such scene\n");
}

TEST_F(VelmoraCtl, AnErrPrintsTheReasonAndExitsWithOne)
{
    Start();
    CtlRun run = Ctl({"route", "17", "5"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "velmora-ctl: input must be 1 to 16\n");
    run = Ctl({"id"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "velmora-ctl: unknown\n");
    EXPECT_TRUE(Sent().empty());
}

TEST_F(VelmoraCtl, ATokenFromTheCommandLineOrTheEnvironment)
{
    Start({}, QHostAddress(QHostAddress::AnyIPv4), "s3cret");
    CtlRun run = Ctl({"route", "1", "2"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "velmora-ctl: auth\n");
    EXPECT_EQ(Ctl({"route", "1", "2", "--token", "s3cret"}).status, 0);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("VELMORA_CONTROL_TOKEN", "s3cret");
    EXPECT_EQ(Ctl({"route", "1", "3"}, {}, environment).status, 0);
    EXPECT_EQ(Sent(), (Lines{"00V01M02", "00V01M03"}));
}

TEST_F(VelmoraCtl, NoPanelExitsWithTwoAndABadCommandLineWithThree)
{
    QTcpServer probe;  // a port where nothing listens once the probe is gone
    probe.listen(QHostAddress(QHostAddress::LocalHost), 0);
    const QString port = QString::number(probe.serverPort());
    probe.close();
    CtlRun run = Ctl({"query", "--port", port});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("无法连接 127.0.0.1:" + port.toStdString()), std::string::npos) << run.err;

    EXPECT_EQ(Ctl({"route", "1"}).status, 3);
    EXPECT_EQ(Ctl({"all", "1", "--video"}).status, 3);
    EXPECT_EQ(Ctl({"jump"}).status, 3);
    EXPECT_EQ(Ctl({}).status, 3);
}

}  // namespace
