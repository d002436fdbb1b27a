// The server against clients that are not what a script or a control system
// is: a web page's request, a client that closes its sending side early,
// clients that send nothing or read nothing, requests that would land
// between a scene's paced routes, and a status reply that comes too late.

#include "LineClient.h"

#include "PanelFixture.h"
#include "ui_TForm1.h"

#include "scenes/SceneRecall.h"
#include "scenes/SceneStore.h"

#include <chrono>
#include <memory>

namespace {

using namespace std::chrono_literals;
using remote_test::LineClient;
using remote_test::PumpFor;
using remote_test::PumpUntil;
using remote_test::RawClient;
using Lines = RemotePanel::Lines;

using RemoteHostileClients = RemotePanel;

// What a browser sends for fetch(url, {method: "POST", mode: "no-cors", body})
// from a page on another site, and for a scriptless <form method=post
// enctype=text/plain> whose field name is the body.
const std::string kBody = "ROUTE 1 2\r\nALL 3\r\nSCENE S1\r\n";
const std::string kFetch =
    "POST / HTTP/1.1\r\n"
    "Host: 127.0.0.1:9870\r\n"
    "Connection: keep-alive\r\n"
    "Content-Length: 28\r\n"
    "User-Agent: Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0.0.0 "
    "Safari/537.36\r\n"
    "Content-Type: text/plain;charset=UTF-8\r\n"
    "Accept: */*\r\n"
    "Origin: http://example.net\r\n"
    "Sec-Fetch-Site: cross-site\r\n"
    "Sec-Fetch-Mode: no-cors\r\n"
    "Sec-Fetch-Dest: empty\r\n"
    "Referer: http://example.net/\r\n"
    "Accept-Encoding: gzip, deflate, br\r\n"
    "Accept-Language: zh-CN,zh;q=0.9\r\n"
    "\r\n" +
    kBody;
const std::string kForm =
    "POST / HTTP/1.1\r\n"
    "Host: 127.0.0.1:9870\r\n"
    "User-Agent: Mozilla/5.0 (X11; Linux x86_64; rv:121.0) Gecko/20100101 Firefox/121.0\r\n"
    "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r\n"
    "Accept-Language: zh-CN,zh;q=0.8\r\n"
    "Accept-Encoding: gzip, deflate, br\r\n"
    "Content-Type: text/plain\r\n"
    "Content-Length: 32\r\n"
    "Origin: null\r\n"
    "Connection: keep-alive\r\n"
    "Upgrade-Insecure-Requests: 1\r\n"
    "\r\n" +
    kBody + "x=y\r\n";

TEST_F(RemoteHostileClients, AWebPagesRequestIsClosedAtItsFirstLineAndNothingReachesTheLine)
{
    struct Case {
        std::string what;
        std::vector<std::string> pieces;  // as the reads cut them
        std::string answers;              // what the client gets before the end
    };
    const std::vector<Case> cases{
        {"no-cors fetch", {kFetch}, ""},
        {"text/plain form", {kForm}, ""},
        {"form cut after its request line", {kForm.substr(0, 17), kForm.substr(17)}, ""},
        {"a header line after a request", {"ID\n", "Host: 127.0.0.1\r\nALL 3\r\n"}, "ERR unknown\n"},
        {"a bare GET", {"GET /\r\nALL 3\r\n"}, ""},
    };
    Start();
    QStringList notices;
    QObject::connect(server, &remote::ControlServer::notice, [&](const QString& text) { notices << text; });
    for (const Case& c : cases) {
        RawClient client(server->Port());
        for (const std::string& piece : c.pieces) {
            client.Send(piece);
            PumpFor(30ms);
        }
        EXPECT_EQ(client.ReadToEnd(), c.answers) << c.what;
    }
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(window->ui().Label6->text(), "");
    // Told once a minute, however many came.
    ASSERT_EQ(notices.size(), 1) << notices.join('\n').toStdString();
    EXPECT_TRUE(notices[0].contains("127.0.0.1") && notices[0].contains("HTTP")) << notices[0].toStdString();
}

TEST_F(RemoteHostileClients, AfterTheClientsEndOfInputEveryLineIsAnsweredThenTheConnectionCloses)
{
    Start();
    RawClient client(server->Port());
    client.Send("ROUTE 1 2\nROUTE 2 3\nROUTE 3 4 V\nALL 5\nID\nSTATE\nROUTE 4 5");  // the last has no end
    client.ShutdownWrite();
    EXPECT_EQ(client.ReadToEnd(), "OK\nOK\nOK\nOK\nERR unknown\nOK line=up inputs=16 outputs=8 port=COM3\n");
    EXPECT_EQ(Sent(), (Lines{"00V01M02", "00V02M03", "00V03V04", "00VM05TOALL"}));
}

TEST_F(RemoteHostileClients, ALateStatusReplyAnswersNoLaterQuery)
{
    Start({}, QHostAddress(QHostAddress::LocalHost), {}, 500ms);
    // The port reports a command written from the event loop, a moment after it took it.
    const auto written = [] { PumpFor(100ms); };
    LineClient client(server->Port());
    EXPECT_EQ(client.Request("QUERY"), Lines{"ERR timeout"});

    // The next query waits for the late reply (or for its time to pass);
    // the late reply answers nobody.
    client.Send("QUERY\n");
    PumpFor(50ms);
    Receive("A01->V01:A01;");
    EXPECT_EQ(client.ReadLine(200ms), std::nullopt);
    ASSERT_TRUE(PumpUntil([&] { return Sent() == Lines{"00QUERY00", "00QUERY00"}; }));
    written();
    Receive("A02->V02:A02;");
    EXPECT_EQ(client.ReadLine(), "OK 1");
    EXPECT_EQ(client.ReadLine(), "A02->V02:A02;");

    // A reply that never comes holds the next query one more timeout at most.
    EXPECT_EQ(client.Request("QUERY"), Lines{"ERR timeout"});
    client.Send("QUERY\n");
    ASSERT_TRUE(PumpUntil([&] { return Sent().size() == 4; }, 1s));
    written();
    Receive("A03->V03:A03;");
    EXPECT_EQ(client.ReadLine(), "OK 1");
    EXPECT_EQ(client.ReadLine(), "A03->V03:A03;");

    // A status before the query was written answers nothing either.
    fakecomm::TheLine().holdOutput = true;
    client.Send("QUERY\n");
    ASSERT_TRUE(PumpUntil([&] { return Sent().size() == 5; }));
    Receive("A04->V04:A04;");
    fakecomm::TheLine().holdOutput = false;
    fakecomm::ReleaseOutput();
    EXPECT_EQ(client.ReadLine(100ms), std::nullopt);
    written();
    Receive("A05->V05:A05;");
    EXPECT_EQ(client.ReadLine(), "OK 1");
    EXPECT_EQ(client.ReadLine(), "A05->V05:A05;");
}

TEST_F(RemoteHostileClients, RoutesAreRefusedWhileASceneIsRecalled)
{
    Start();
    scenes::SceneRecall recall(window->panel());
    performer->UseScenes(recall);
    scenes::SaveScenes(window->store(), {{"slow", 300, {{1, 1, 'M'}, {2, 2, 'M'}, {3, 3, 'M'}}}});
    LineClient client(server->Port());
    client.Send("SCENE slow\n");
    ASSERT_TRUE(PumpUntil([&] { return Sent().size() == 1; }));
    LineClient other(server->Port());
    EXPECT_EQ(other.Request("ROUTE 5 5"), Lines{"ERR busy: a scene is being recalled"});
    EXPECT_EQ(other.Request("ALL 5"), Lines{"ERR busy: a scene is being recalled"});
    EXPECT_EQ(other.Request("SCENE slow"), Lines{"ERR busy: another scene is being recalled"});
    EXPECT_EQ(other.Request("STATE"), Lines{"OK line=up inputs=16 outputs=8 port=COM3"});
    EXPECT_EQ(client.ReadLine(2s), "OK 3 of 3 routes sent");
    EXPECT_EQ(other.Request("ROUTE 5 5"), Lines{"OK"});
    EXPECT_EQ(Sent(), (Lines{"00V01M01", "00V02M02", "00V03M03", "00QUERY00", "00V05M05"}));
}

TEST_F(RemoteHostileClients, TheLongestSceneNameIsRecalled)
{
    Start();
    scenes::SceneRecall recall(window->panel());
    performer->UseScenes(recall);
    std::string chinese;   // 200 characters of three bytes, as the editor takes them
    std::string astral;    // 200 characters of four bytes, as the store takes them
    for (int i = 0; i < 200; ++i) {
        chinese += "会";
        astral += "\xF0\xA0\x80\x80";
    }
    scenes::SaveScenes(window->store(), {{chinese, 0, {{1, 1, 'M'}}}, {astral, 0, {{2, 2, 'M'}}}});
    LineClient client(server->Port());
    EXPECT_EQ(client.Request("SCENE " + chinese), Lines{"OK 1 of 1 routes sent"});
    EXPECT_EQ(client.Request("SCENE " + astral), Lines{"OK 1 of 1 routes sent"});
}

TEST_F(RemoteHostileClients, ClientsThatSendNothingDoNotKeepATokenHolderOut)
{
    remote::ServerLimits limits;
    limits.authLimit = 10s;
    Start(limits, QHostAddress(QHostAddress::AnyIPv4), "correct-horse-battery");
    std::vector<std::unique_ptr<RawClient>> silent;
    for (int i = 0; i < 20; ++i) silent.push_back(std::make_unique<RawClient>(server->Port()));
    PumpFor(100ms);
    LineClient client(server->Port());
    EXPECT_EQ(client.Request("AUTH correct-horse-battery"), Lines{"OK"});
    EXPECT_EQ(client.Request("ROUTE 1 2"), Lines{"OK"});
    EXPECT_EQ(Sent(), Lines{"00V01M02"});
}

TEST_F(RemoteHostileClients, AClientThatReadsNoAnswerIsHeldAtTheLimitThenClosed)
{
    remote::ServerLimits limits;
    limits.unreadLimit = 2s;
    Start(limits);
    // Long names: each answer is some 3 KiB.
    db::Query& inputs = window->store().ADOQuery2;
    for (inputs.First(); !inputs.Eof(); inputs.Next()) {
        inputs.Edit();
        inputs.FieldByName("cap").SetAsString(std::string(200, 'x'));
        inputs.Post();
    }
    RawClient client(server->Port(), 4096);
    std::string flood;
    for (int i = 0; i < 2000; ++i) flood += "NAMES IN\n";
    client.Send(flood, 100ms);
    // Held: no more requests are taken once 64 KiB of answers wait.
    ASSERT_TRUE(PumpUntil([&] { return server->UnsentBytes() > remote::kUnreadAnswers; }, 1500ms));
    PumpFor(200ms);
    EXPECT_LT(server->UnsentBytes(), remote::kUnreadAnswers + 4096);
    // Closed once the answers have waited that long, while the client still reads nothing.
    EXPECT_TRUE(PumpUntil([&] { return server->ClientCount() == 0; }, 3s));
    EXPECT_TRUE(client.WaitClosed());
}

TEST_F(RemoteHostileClients, IdleTimeStartsAgainWithEachRequestAndTheAuthDeadlineEndsWithAuth)
{
    remote::ServerLimits limits;
    limits.idleLimit = 400ms;
    limits.authLimit = 300ms;
    Start(limits, QHostAddress(QHostAddress::AnyIPv4), "correct-horse-battery");
    LineClient client(server->Port());
    EXPECT_EQ(client.Request("AUTH correct-horse-battery"), Lines{"OK"});
    for (int i = 0; i < 6; ++i) {
        PumpFor(250ms);
        EXPECT_EQ(client.Request("ID"), Lines{"ERR unknown"}) << i;
    }
    EXPECT_TRUE(client.Connected());
    EXPECT_EQ(client.ReadLine(1s), "ERR idle");
}

TEST_F(RemoteHostileClients, AWrongTokenIsAnsweredLateAndAnAddressThatKeepsGuessingIsRefused)
{
    remote::ServerLimits limits;
    limits.failedAuthDelay = 300ms;
    limits.allowedAuthFailures = 3;
    limits.authLockout = 800ms;
    Start(limits, QHostAddress(QHostAddress::AnyIPv4), "correct-horse-battery");
    QStringList notices;
    QObject::connect(server, &remote::ControlServer::notice, [&](const QString& text) { notices << text; });
    for (int i = 0; i < 3; ++i) {
        LineClient guess(server->Port());
        const auto begin = std::chrono::steady_clock::now();
        EXPECT_EQ(guess.Request("AUTH correct-horse-batterx"), Lines{"ERR auth"});
        EXPECT_GE(std::chrono::steady_clock::now() - begin, 300ms);
        EXPECT_TRUE(guess.WaitClosed());
    }
    // Refused for a while, the right token too.
    LineClient refused(server->Port());
    EXPECT_EQ(refused.ReadLine(), "ERR auth: too many failures, try later");
    EXPECT_TRUE(refused.WaitClosed());
    PumpFor(800ms);
    LineClient client(server->Port());
    EXPECT_EQ(client.Request("AUTH correct-horse-battery"), Lines{"OK"});
    // One notice a minute, with the address and never the token.
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].contains("127.0.0.1")) << notices[0].toStdString();
    EXPECT_FALSE(notices[0].contains("horse")) << notices[0].toStdString();
}

TEST_F(RemoteHostileClients, AHundredWrongGuessesTakeAtLeastNineteenLockouts)
{
    // Five failures, then the address waits a lockout: a hundred guesses
    // need nineteen lockouts whatever number of connections try at once.
    remote::ServerLimits limits;
    limits.failedAuthDelay = 10ms;
    limits.allowedAuthFailures = 5;
    limits.authLockout = 100ms;
    limits.maxUnauthenticated = 8;
    Start(limits, QHostAddress(QHostAddress::AnyIPv4), "correct-horse-battery");
    const auto begin = std::chrono::steady_clock::now();
    int guesses = 0;
    int attempt = 0;
    while (guesses < 100 && std::chrono::steady_clock::now() - begin < 30s) {
        std::vector<std::unique_ptr<RawClient>> batch;
        for (int i = 0; i < 8; ++i) {
            batch.push_back(std::make_unique<RawClient>(server->Port()));
            batch.back()->Send("AUTH guess-number-" + std::to_string(attempt++) + "\n");
        }
        for (auto& client : batch)
            if (client->ReadToEnd() == "ERR auth\n") ++guesses;
    }
    EXPECT_GE(guesses, 100);
    EXPECT_GE(std::chrono::steady_clock::now() - begin, 19 * 100ms);
}

}  // namespace
