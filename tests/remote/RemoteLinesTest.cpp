// Lines in both directions over a real socket: what ends a request line
// (LF, CR LF or a CR alone, however the reads cut them), and reply lines that
// stay one valid UTF-8 line whatever bytes a channel name holds.

#include "LineClient.h"

#include "PanelFixture.h"

#include <QRegularExpression>
#include <QString>

namespace {

using remote_test::LineClient;
using Lines = RemotePanel::Lines;

using RemoteLines = RemotePanel;

TEST_F(RemoteLines, ACrAloneEndsALineAndACrLfCutBetweenReadsIsOneEnd)
{
    Start();
    LineClient client(server->Port());
    client.Send("ID\r");
    EXPECT_EQ(client.ReadLine(), "ERR unknown");
    client.Send("ALL 3\rALL 4\r");
    EXPECT_EQ(client.ReadLine(), "OK");
    EXPECT_EQ(client.ReadLine(), "OK");

    // The answer shows the CR was taken before its LF came.
    client.Send("ROUTE 1 2\r");
    EXPECT_EQ(client.ReadLine(), "OK");
    client.Send("\nROUTE 3 4\r");
    EXPECT_EQ(client.ReadLine(), "OK");
    client.Send("\n");
    // An LF taken for an empty line would be answered "ERR empty request" first.
    EXPECT_EQ(client.Request("STATE"), Lines{"OK line=up inputs=16 outputs=8 port=COM3"});
    // A CR after a CR is an empty line of its own.
    client.Send("\r");
    EXPECT_EQ(client.ReadLine(), "ERR empty request");
    EXPECT_EQ(Sent(), (Lines{"00VM03TOALL", "00VM04TOALL", "00V01M02", "00V03M04"}));
}

// Whether the line splits nowhere for a client that takes any Unicode line
// break (and any control character) as the end of a line.
bool IsOneUnicodeLine(const std::string& line)
{
    const QString text = QString::fromUtf8(line);
    if (text.toUtf8().toStdString() != line) return false;  // not valid UTF-8
    static const QRegularExpression breaks(QStringLiteral("[\\x{0}-\\x{1F}\\x{7F}-\\x{9F}\\x{2028}\\x{2029}]"));
    return !text.contains(breaks);
}

TEST_F(RemoteLines, NamesWithLineBreaksOrBrokenUtf8ComeOutAsOneValidLineEach)
{
    struct Case {
        std::string what;
        std::string name;
        std::string line;
    };
    const std::vector<Case> cases{
        {"next line U+0085", "a\xC2\x85OK 0", "a OK 0"},
        {"line separator U+2028", "b\xE2\x80\xA8" "ERR x", "b ERR x"},
        {"paragraph separator U+2029", "c\xE2\x80\xA9OK", "c OK"},
        {"C1 control CSI", "d\xC2\x9B" "31m", "d 31m"},
        {"record separator", "e\x1E" "OK", "e OK"},
        {"bytes of no character", "f\xFF\xE4\xBC", "f\uFFFD\uFFFD\uFFFD"},
        {"overlong LF in three bytes", "g\xE0\x80\x8A" "OK", "g\uFFFD\uFFFD\uFFFDOK"},
        {"overlong LF in two bytes", "h\xC0\x8A" "OK", "h\uFFFD\uFFFDOK"},
        {"UTF-16 surrogate", "i\xED\xA0\x80", "i\uFFFD\uFFFD\uFFFD"},
        {"a name as it should be", "讲台 电脑", "讲台 电脑"},
    };
    Start();
    db::Query& inputs = window->store().ADOQuery2;
    inputs.First();
    for (const Case& c : cases) {
        inputs.Edit();
        inputs.FieldByName("cap").SetAsString(c.name);
        inputs.Post();
        inputs.Next();
    }
    LineClient client(server->Port());
    const Lines reply = client.Request("NAMES IN");
    ASSERT_EQ(reply.size(), 17u);
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(reply[i + 1], std::to_string(i + 1) + " " + cases[i].line) << cases[i].what;
    for (const std::string& line : reply) EXPECT_TRUE(IsOneUnicodeLine(line)) << line;
}

}  // namespace
