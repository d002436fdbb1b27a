// The remote-control server against the whole window over the stand-in
// serial line, through real sockets on loopback: each request's bytes on the
// line, the window following them, refusals that send nothing, and the
// limits that keep the network from hurting the panel.

#include "LineClient.h"

#include "PanelFixture.h"
#include "ui_TForm1.h"

#include "scenes/SceneRecall.h"
#include "scenes/SceneStore.h"

#include <QTcpServer>

#include <chrono>
#include <memory>

namespace {

using namespace std::chrono_literals;
using remote_test::LineClient;
using remote_test::PumpFor;
using remote_test::PumpUntil;
using Lines = RemotePanel::Lines;

using RemoteServer = RemotePanel;

TEST_F(RemoteServer, RoutingRequestsSendTheSwitchButtonsBytesAndTheWindowShowsThem)
{
    Start();
    Ui::TForm1& ui = window->ui();
    // The switch button with the third input, the fifth output and video only.
    ui.bsSkinComboBox1->setCurrentIndex(2);
    ui.bsSkinComboBox2->setCurrentIndex(4);
    ui.bsSkinCheckRadioBox2->setChecked(true);
    ui.RzBmpButton5->click();
    ui.RzBmpButton2->click();
    ui.Label6->clear();

    LineClient client(server->Port());
    EXPECT_EQ(client.Request("ROUTE 3 5 V"), Lines{"OK"});
    EXPECT_EQ(ui.Label6->text(), "协议:00V03V05");
    EXPECT_EQ(client.Request("ALL 3"), Lines{"OK"});
    EXPECT_EQ(ui.Label6->text(), "协议:00VM03TOALL");
    EXPECT_EQ(client.Request("route 1 2"), Lines{"OK"});
    EXPECT_EQ(client.Request("Route 10 8 a"), Lines{"OK"});
    EXPECT_EQ(client.Request("ROUTE 16 8 AV"), Lines{"OK"});
    EXPECT_EQ(ui.Label6->text(), "协议:00V16M08");

    EXPECT_EQ(Sent(), (Lines{"00V03V05", "00VM03TOALL", "00V03V05", "00VM03TOALL", "00V01M02", "00V10A08",
                             "00V16M08"}));
    // The operator's choices stay where they were.
    EXPECT_EQ(ui.bsSkinComboBox1->currentIndex(), 2);
    EXPECT_TRUE(ui.bsSkinCheckRadioBox2->isChecked());
}

TEST_F(RemoteServer, QueryAnswersWithTheStatusBoxLines)
{
    Start();
    LineClient client(server->Port());
    client.Send("QUERY\n");
    ASSERT_TRUE(PumpUntil([&] { return Sent() == Lines{"00QUERY00"}; }));
    Receive("\r\nA01->V03:A03;A02->V05:A05;A03->V01:A01;\r\n");

    const Lines expected{"A01->V03:A03;", "A02->V05:A05;", "A03->V01:A01;"};
    EXPECT_EQ(client.ReadLine(), "OK 3");
    for (const std::string& line : expected) EXPECT_EQ(client.ReadLine(), line);
    EXPECT_EQ(window->ui().Memo1->toPlainText(), "A01->V03:A03;\nA02->V05:A05;\nA03->V01:A01;");
    EXPECT_EQ(window->ui().Label6->text(), "");  // a query leaves the protocol label alone

    // An ID reply or noise does not answer a query; the next status does.
    client.Send("query\n");
    ASSERT_TRUE(PumpUntil([&] { return Sent().size() == 2; }));
    Receive("MSWID05");
    Receive("noise");
    Receive("a->b:c;d");
    EXPECT_EQ(client.ReadLine(), "OK 1");
    EXPECT_EQ(client.ReadLine(), "a->b:c;d");
}

TEST_F(RemoteServer, QueryWithoutAReplyTimesOutAfterTwoSeconds)
{
    Start();
    LineClient client(server->Port());
    const auto begin = std::chrono::steady_clock::now();
    client.Send("QUERY\n");
    EXPECT_EQ(client.ReadLine(4s), "ERR timeout");
    EXPECT_GE(std::chrono::steady_clock::now() - begin, 2s);
    EXPECT_EQ(Sent(), Lines{"00QUERY00"});
    EXPECT_EQ(window->ui().Memo1->toPlainText(), "MAX");
    // The connection goes on.
    EXPECT_EQ(client.Request("ROUTE 1 1"), Lines{"OK"});
}

TEST_F(RemoteServer, MalformedRequestsAreRefusedAndSendNothing)
{
    Start();
    LineClient client(server->Port());
    struct Case {
        std::string what;
        std::string line;
        std::string answer;
    };
    const std::vector<Case> cases{
        {"empty line", "", "ERR empty request"},
        {"unknown keyword", "SWITCH 1 2", "ERR unknown request"},
        {"channel 0", "ROUTE 0 2", "ERR input must be 1 to 16"},
        {"channel 129", "ROUTE 1 129", "ERR output must be 1 to 8"},
        {"input beyond the size", "ROUTE 17 1", "ERR input must be 1 to 16"},
        {"output beyond the size", "ROUTE 1 9 V", "ERR output must be 1 to 8"},
        {"all-outputs beyond the size", "ALL 17", "ERR input must be 1 to 16"},
        {"letters", "ROUTE three 5", "ERR input must be 1 to 16"},
        {"missing field", "ROUTE 3", "ERR usage: ROUTE <in> <out> [AV|V|A]"},
        {"extra fields", "ROUTE 3 5 V 7", "ERR usage: ROUTE <in> <out> [AV|V|A]"},
        {"extra field to QUERY", "QUERY now", "ERR usage: QUERY"},
        {"bad mode", "ROUTE 3 5 X", "ERR mode must be AV, V or A"},
        {"invalid UTF-8", "ROUTE 3 5 \xFF", "ERR not UTF-8"},
        {"a NUL byte", std::string("ROUTE 3 5\0", 10), "ERR control character"},
        {"a command of the switcher", "00V03V05", "ERR unknown request"},
    };
    for (const Case& c : cases) EXPECT_EQ(client.Request(c.line), Lines{c.answer}) << c.what;
    EXPECT_TRUE(client.Connected());
    EXPECT_EQ(client.Request("ROUTE 3 5 v"), Lines{"OK"});  // still served
    EXPECT_EQ(Sent(), Lines{"00V03V05"});
    EXPECT_EQ(window->ui().Label6->text(), "协议:00V03V05");

    // The longest line is taken; one byte more is refused and the connection closed.
    EXPECT_EQ(client.Request("ROUTE 1 2" + std::string(remote::kMaxLineBytes - 9, ' ')), Lines{"OK"});
    client.Send("ROUTE 1 3" + std::string(remote::kMaxLineBytes + 1 - 9, ' ') + "\n");
    EXPECT_EQ(client.ReadLine(), "ERR line too long");
    EXPECT_TRUE(client.WaitClosed());
    EXPECT_EQ(Sent(), (Lines{"00V03V05", "00V01M02"}));
}

TEST_F(RemoteServer, ALineWithoutEndIsRefusedOnceItPassesTheLimit)
{
    Start();
    LineClient client(server->Port());
    client.Send(std::string(100000, 'A'));
    EXPECT_EQ(client.ReadLine(), "ERR line too long");
    EXPECT_TRUE(client.WaitClosed());
    EXPECT_TRUE(Sent().empty());
}

TEST_F(RemoteServer, IdNamesAndState)
{
    Start();
    LineClient client(server->Port());
    EXPECT_EQ(client.Request("ID"), Lines{"ERR unknown"});
    Receive("\r\nMSWID05\r\n");
    EXPECT_EQ(client.Request("id"), Lines{"OK 05"});

    // Names by channel number, as the selectors list them.
    db::Query& inputs = window->store().ADOQuery2;
    inputs.First();
    inputs.Edit();
    inputs.FieldByName("cap").SetAsString("讲台 电脑");
    inputs.Post();
    const Lines names = client.Request("NAMES IN");
    ASSERT_EQ(names.size(), 17u);
    EXPECT_EQ(names[0], "OK 16");
    EXPECT_EQ(names[1], "1 讲台 电脑");
    EXPECT_EQ(names[16], "16 ");
    EXPECT_EQ(client.Request("names out").size(), 9u);

    EXPECT_EQ(client.Request("STATE"), Lines{"OK line=up inputs=16 outputs=8 port=COM3"});
    EXPECT_TRUE(Sent().empty());
}

TEST_F(RemoteServer, ALineThatIsDownIsSaidSoAndTheWindowStillShowsTheCommand)
{
    fakecomm::Reset();
    MakeDatabase({"--port", "COM3"});
    fakecomm::TheLine().refuseOpen = true;
    window = std::make_unique<TForm1>(Folder(), nullptr, [&](TForm1& form) {
        performer = new remote::Performer(form.panel());
        server = new remote::ControlServer(*performer, &form);
    });
    fakecomm::TheLine().refuseOpen = true;
    ASSERT_TRUE(server->Listen(QHostAddress(QHostAddress::LocalHost), 0, {}, nullptr));

    LineClient client(server->Port());
    EXPECT_EQ(client.Request("STATE"), Lines{"OK line=down inputs=32 outputs=32 port=COM3"});
    EXPECT_EQ(client.Request("ROUTE 3 5 V"), Lines{"ERR line down"});
    EXPECT_EQ(window->ui().Label6->text(), "协议:00V03V05");  // as the switch button shows it
    EXPECT_EQ(client.Request("QUERY"), Lines{"ERR line down"});
}

TEST_F(RemoteServer, ANonLoopbackBindWantsTheTokenFirst)
{
    // Listening on every address; the clients still come over loopback.
    remote::ServerLimits limits;
    limits.authLimit = 500ms;
    Start(limits, QHostAddress(QHostAddress::AnyIPv4), "s3cret");

    LineClient withoutToken(server->Port());
    withoutToken.Send("ROUTE 1 2\n");
    EXPECT_EQ(withoutToken.ReadLine(), "ERR auth");
    EXPECT_TRUE(withoutToken.WaitClosed());

    LineClient wrongToken(server->Port());
    EXPECT_EQ(wrongToken.Request("AUTH s3cre"), Lines{"ERR auth"});
    EXPECT_TRUE(wrongToken.WaitClosed());

    LineClient silent(server->Port());
    EXPECT_EQ(silent.ReadLine(2s), "ERR auth");  // too long without AUTH
    EXPECT_TRUE(silent.WaitClosed());

    LineClient client(server->Port());
    EXPECT_EQ(client.Request("auth s3cret"), Lines{"OK"});
    EXPECT_EQ(client.Request("ROUTE 1 2"), Lines{"OK"});
    EXPECT_EQ(Sent(), Lines{"00V01M02"});

    // Without a token nothing listens beyond loopback.
    QString reason;
    EXPECT_FALSE(server->Listen(QHostAddress(QHostAddress::AnyIPv4), 0, {}, &reason));
    EXPECT_EQ(reason, "监听非本机地址时必须设置令牌");
    EXPECT_FALSE(server->IsListening());
}

TEST_F(RemoteServer, EightClientsAtATime)
{
    Start();
    std::vector<std::unique_ptr<LineClient>> clients;
    for (int i = 0; i < 8; ++i) {
        clients.push_back(std::make_unique<LineClient>(server->Port()));
        EXPECT_EQ(clients.back()->Request("ID"), Lines{"ERR unknown"}) << i;
    }
    LineClient ninth(server->Port());
    EXPECT_EQ(ninth.ReadLine(), "ERR too many clients");
    EXPECT_TRUE(ninth.WaitClosed());
    EXPECT_EQ(server->ClientCount(), 8);

    clients.front().reset();  // one leaves: its place is free again
    ASSERT_TRUE(PumpUntil([&] { return server->ClientCount() == 7; }));
    LineClient next(server->Port());
    EXPECT_EQ(next.Request("ROUTE 2 2"), Lines{"OK"});
    for (std::size_t i = 1; i < clients.size(); ++i) EXPECT_TRUE(clients[i]->Connected()) << i;
}

TEST_F(RemoteServer, AnIdleClientIsClosed)
{
    remote::ServerLimits limits;
    limits.idleLimit = 600ms;
    Start(limits);
    LineClient idle(server->Port());
    LineClient busy(server->Port());
    for (int i = 0; i < 6; ++i) {
        PumpFor(200ms);
        EXPECT_EQ(busy.Request("ID"), Lines{"ERR unknown"});
    }
    EXPECT_EQ(idle.ReadLine(0ms), "ERR idle");
    EXPECT_TRUE(idle.WaitClosed());
    EXPECT_TRUE(busy.Connected());
    EXPECT_EQ(busy.ReadLine(2s), "ERR idle");
}

TEST_F(RemoteServer, AClientFasterThanTheLineIsHeldBackByTcp)
{
    Start();
    fakecomm::TheLine().holdOutput = true;  // the switcher holds the line (XOFF)
    LineClient client(server->Port());
    // Far more than the socket buffers of both ends hold.
    std::string flood;
    for (int i = 0; i < 1600000; ++i) flood += "ROUTE 1 2\n";
    client.Send(flood);
    PumpFor(1s);

    // One request was taken and answered; the rest waits in TCP, not in the
    // panel: the line has one command and the client cannot write the rest.
    EXPECT_EQ(Sent(), Lines{"00V01M02"});
    EXPECT_EQ(client.ReadLine(0ms), "OK");
    EXPECT_GT(client.socket.bytesToWrite(), 0);

    fakecomm::ReleaseOutput();  // written: the next one is taken
    ASSERT_TRUE(PumpUntil([&] { return Sent().size() == 2; }));
    PumpFor(200ms);
    EXPECT_EQ(Sent().size(), 2u);
    fakecomm::TheLine().holdOutput = false;
    fakecomm::ReleaseOutput();
    ASSERT_TRUE(PumpUntil([&] { return Sent().size() > 1000; })) << Sent().size();
}

TEST_F(RemoteServer, RequestsOfOneClientAreAnsweredInOrder)
{
    Start();
    LineClient client(server->Port());
    client.Send("ROUTE 1 2\nQUERY\nID\nROUTE 2 3 V\n");
    ASSERT_TRUE(PumpUntil([&] { return Sent().size() == 2; }));
    PumpFor(100ms);
    EXPECT_EQ(Sent(), (Lines{"00V01M02", "00QUERY00"}));  // the ROUTE after QUERY waits for its answer
    Receive("A01->V01:A01;");
    EXPECT_EQ(client.ReadLine(), "OK");
    EXPECT_EQ(client.ReadLine(), "OK 1");
    EXPECT_EQ(client.ReadLine(), "A01->V01:A01;");
    EXPECT_EQ(client.ReadLine(), "ERR unknown");
    EXPECT_EQ(client.ReadLine(), "OK");
    EXPECT_EQ(Sent(), (Lines{"00V01M02", "00QUERY00", "00V02V03"}));
}

TEST_F(RemoteServer, SceneIsAnsweredWhenItsRecallHasFinished)
{
    Start();
    // The third route does not fit the 16 x 8 matrix: it is skipped, never sent.
    scenes::SaveScenes(window->store(), {{"会议", 0, {{3, 5, 'V'}, {12, scenes::kAllOutputs, 'M'}, {20, 1, 'M'}}},
                                         {"slow", 400, {{1, 1, 'M'}, {2, 2, 'M'}, {3, 3, 'M'}}}});
    LineClient client(server->Port());
    EXPECT_EQ(client.Request("SCENE 会议"), Lines{"ERR scenes not available"});
    scenes::SceneRecall recall(window->panel());
    performer->UseScenes(recall);

    EXPECT_EQ(client.Request("scene 会议"), Lines{"OK 2 of 2 routes sent, 1 outside the matrix skipped"});
    EXPECT_EQ(Sent(), (Lines{"00V03V05", "00VM12TOALL", "00QUERY00"}));
    EXPECT_EQ(window->ui().Label6->text(), "协议:00VM12TOALL");
    EXPECT_EQ(client.Request("SCENE 会"), Lines{"ERR no such scene"});

    // Another recall runs: refused, nothing sent.
    ASSERT_TRUE(recall.Start(*scenes::FindScene(window->store(), "slow")));
    EXPECT_EQ(client.Request("SCENE 会议"), Lines{"ERR busy: another scene is being recalled"});
    recall.Cancel();

    // The line goes down after the first route: how far it got.
    PumpFor(100ms);
    const std::size_t before = Sent().size();
    client.Send("SCENE slow\n");
    ASSERT_TRUE(PumpUntil([&] { return Sent().size() == before + 1; }));
    EXPECT_EQ(Sent().back(), "00V01M01");
    fakecomm::TheLine().open = false;
    EXPECT_EQ(client.ReadLine(), "ERR line down: 1 of 3 routes sent");
}

}  // namespace
