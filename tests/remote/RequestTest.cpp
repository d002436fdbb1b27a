// The request parser alone: every accepted form with the bytes it puts on
// the line, and a table of malformed lines that are refused and send nothing;
// and the routing's lines as ROUTES and WATCH write them.

#include "remote/ClientInput.h"
#include "remote/Request.h"
#include "remote/RoutingLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using remote::LineCommand;
using remote::ParseRequest;
using remote::Refusal;
using remote::Request;

// Most cases use this matrix of 16 inputs and 8 outputs; the texts "1 to 16" and "1 to 8" come
// from it.
const remote::MatrixSize k16x8{16, 8};

// A parse is reduced to one string. A refusal becomes "ERR " plus its reason, a request becomes
// the bytes LineCommand gives, and a request that sends nothing becomes "<nothing>". For example,
// "ROUTE 3 5 V" gives "00V03V05" and "ID" gives "<nothing>".
std::string Bytes(std::string_view line, const remote::MatrixSize& size = k16x8)
{
    const auto parsed = ParseRequest(line, size);
    if (const auto* refusal = std::get_if<Refusal>(&parsed)) return "ERR " + refusal->reason;
    return LineCommand(std::get<Request>(parsed)).value_or("<nothing>");
}

TEST(RemoteRequest, RoutingRequestsGiveTheButtonsBytes)
{
    struct Case {
        std::string line;
        std::string bytes;
    };
    // Reading the table: mode V puts V before the output, A puts A, and AV or no mode puts M.
    // Numbers are padded to two digits, so "ROUTE 03 005 AV" and "ROUTE 3 5" both give "00V03M05".
    // Tabs and repeated blanks separate fields, keywords and modes ignore case, and QUERY is the
    // only other request that sends bytes.
    const std::vector<Case> cases{
        {"ROUTE 3 5 V", "00V03V05"},      {"route 1 2", "00V01M02"},     {"Route 10 8 a", "00V10A08"},
        {"ROUTE 16 8 av", "00V16M08"},    {"ROUTE 03 005 AV", "00V03M05"}, {"\tROUTE  3\t5  ", "00V03M05"},
        {"ALL 12", "00VM12TOALL"},        {"all 1", "00VM01TOALL"},      {"QUERY", "00QUERY00"},
        {"query", "00QUERY00"},           {"ID", "<nothing>"},           {"STATE", "<nothing>"},
        {"NAMES in", "<nothing>"},        {"SCENE 会议", "<nothing>"},   {"AUTH s3cret", "<nothing>"},
        {"ROUTES", "<nothing>"},          {"LOCK 3", "<nothing>"},       {"unlock 8", "<nothing>"},
        {"watch", "<nothing>"},
    };
    for (const Case& c : cases) EXPECT_EQ(Bytes(c.line), c.bytes) << c.line;
    // At 128 x 128, three-digit channels appear whole, as in 00V128V128, so the two-digit padding
    // is only a minimum width.
    EXPECT_EQ(Bytes("ROUTE 128 128 V", {128, 128}), "00V128V128");
    EXPECT_EQ(Bytes("ALL 100", {128, 128}), "00VM100TOALL");
}

TEST(RemoteRequest, FieldsOfTheOtherRequests)
{
    // SCENE takes the rest of the line as its name: blanks around it are dropped, but the blank
    // inside is kept.
    const auto scene = std::get<remote::SceneRequest>(std::get<Request>(ParseRequest("scene  视频 会议 ", k16x8)));
    EXPECT_EQ(scene.name, "视频 会议");
    // NAMES ignores the case of its field, and outputs is true only for OUT.
    EXPECT_TRUE(std::get<remote::NamesRequest>(std::get<Request>(ParseRequest("names OUT", k16x8))).outputs);
    EXPECT_FALSE(std::get<remote::NamesRequest>(std::get<Request>(ParseRequest("NAMES In", k16x8))).outputs);
    EXPECT_EQ(std::get<remote::AuthRequest>(std::get<Request>(ParseRequest("auth Tok-1", k16x8))).token, "Tok-1");

    struct LockCase {
        std::string line;
        int output;
        bool locked;
    };
    // LOCK and UNLOCK share LockRequest, with locked telling them apart. As with ROUTE, leading
    // zeros and extra blanks or tabs are accepted.
    const std::vector<LockCase> locks{
        {"LOCK 3", 3, true}, {"lock 08", 8, true}, {"Unlock 1", 1, false}, {"\tUNLOCK  5 ", 5, false},
    };
    for (const LockCase& c : locks) {
        const auto lock = std::get<remote::LockRequest>(std::get<Request>(ParseRequest(c.line, k16x8)));
        EXPECT_EQ(lock.output, c.output) << c.line;
        EXPECT_EQ(lock.locked, c.locked) << c.line;
    }
    EXPECT_TRUE(std::holds_alternative<remote::RoutesRequest>(std::get<Request>(ParseRequest("routes", k16x8))));
    EXPECT_TRUE(std::holds_alternative<remote::WatchRequest>(std::get<Request>(ParseRequest("WATCH", k16x8))));
    // Outputs count against the outputs, not the inputs.
    EXPECT_EQ(std::get<remote::LockRequest>(std::get<Request>(ParseRequest("LOCK 128", {4, 128}))).output, 128);
}

TEST(RemoteRequest, MalformedLinesAreRefusedWithTheirReason)
{
    struct Case {
        std::string what;
        std::string line;
        std::string reason;
    };
    // Numbers take ASCII digits only. Signs, full-width digits, trailing letters and values too
    // large for any integer all give the plain range message. A keyword joined to its field, as in
    // ROUTE1 or LOCK5, is an unknown request.
    const std::vector<Case> cases{
        {"empty line", "", "empty request"},
        {"blanks only", " \t ", "empty request"},
        {"unknown keyword", "SWITCH 1 2", "unknown request"},
        {"keyword run together", "ROUTE1 2", "unknown request"},
        {"input 0", "ROUTE 0 2", "input must be 1 to 16"},
        {"input 129", "ROUTE 129 2", "input must be 1 to 16"},
        {"input beyond the size", "ROUTE 17 2", "input must be 1 to 16"},
        {"output beyond the size", "ROUTE 1 9", "output must be 1 to 8"},
        {"letters", "ROUTE a b", "input must be 1 to 16"},
        {"digits and letters", "ROUTE 3x 5", "input must be 1 to 16"},
        {"sign", "ROUTE +3 5", "input must be 1 to 16"},
        {"negative", "ALL -1", "input must be 1 to 16"},
        {"full-width digit", "ROUTE ３ 5", "input must be 1 to 16"},
        {"huge number", "ROUTE 99999999999999999999 5", "input must be 1 to 16"},
        {"bad mode", "ROUTE 3 5 VA", "mode must be AV, V or A"},
        {"missing field", "ROUTE 3", "usage: ROUTE <in> <out> [AV|V|A]"},
        {"extra field", "ROUTE 3 5 V V", "usage: ROUTE <in> <out> [AV|V|A]"},
        {"ALL without input", "ALL", "usage: ALL <in>"},
        {"ALL with output", "ALL 3 5", "usage: ALL <in>"},
        {"QUERY with a field", "QUERY 1", "usage: QUERY"},
        {"ID with a field", "ID x", "usage: ID"},
        {"STATE with a field", "STATE now", "usage: STATE"},
        {"NAMES of what", "NAMES", "usage: NAMES IN|OUT"},
        {"NAMES of something else", "NAMES ALL", "usage: NAMES IN|OUT"},
        {"SCENE without name", "SCENE  ", "usage: SCENE <name>"},
        {"AUTH with two fields", "AUTH a b", "usage: AUTH <token>"},
        {"ROUTES with a field", "ROUTES 1", "usage: ROUTES"},
        {"WATCH with a field", "WATCH all", "usage: WATCH"},
        {"LOCK without output", "LOCK", "usage: LOCK <out>"},
        {"LOCK with two outputs", "LOCK 1 2", "usage: LOCK <out>"},
        {"UNLOCK without output", "UNLOCK", "usage: UNLOCK <out>"},
        {"LOCK output 0", "LOCK 0", "output must be 1 to 8"},
        {"LOCK beyond the outputs", "LOCK 9", "output must be 1 to 8"},
        {"UNLOCK letters", "UNLOCK five", "output must be 1 to 8"},
        {"keyword run together", "LOCK5", "unknown request"},
        {"ROUTE's plural run on", "ROUTESS", "unknown request"},
        {"one byte beyond the limit", "ROUTE 1 2 " + std::string(remote::kMaxLineBytes + 1 - 10, ' '), "line too long"},
        {"invalid UTF-8", "SCENE \xE4\xBC", "not UTF-8"},
        {"overlong UTF-8", "SCENE \xC0\xAF", "not UTF-8"},
        {"UTF-16 surrogate", "SCENE \xED\xA0\x80", "not UTF-8"},
        {"overlong three bytes, lowest", "SCENE \xE0\x80\x80", "not UTF-8"},
        {"overlong three bytes, highest", "SCENE \xE0\x9F\xBF", "not UTF-8"},
        {"overlong four bytes", "SCENE \xF0\x8F\xBF\xBF", "not UTF-8"},
        {"above U+10FFFF", "SCENE \xF4\x90\x80\x80", "not UTF-8"},
        {"NUL byte", std::string("ROUTE 1 2\0", 10), "control character"},
        {"NUL inside", std::string("ROU\0TE 1 2", 10), "control character"},
        {"CR inside", "ROUTE 1\r 2", "control character"},
        {"escape", "ROUTE 1 2\x1b", "control character"},
    };
    // ASSERT ends the test at the first case that parses as a request, so the std::get below is
    // only reached on a Refusal.
    for (const Case& c : cases) {
        const auto parsed = ParseRequest(c.line, k16x8);
        ASSERT_TRUE(std::holds_alternative<Refusal>(parsed)) << c.what;
        EXPECT_EQ(std::get<Refusal>(parsed).reason, c.reason) << c.what;
    }
    // The range in the message follows the matrix size but stops at 128. A 200 x 200 size still
    // says 1 to 128, so 128 is the highest channel any request can name.
    EXPECT_EQ(Bytes("ROUTE 129 2", {200, 200}), "ERR input must be 1 to 128");
    // A matrix with no inputs or no outputs is refused before any field is checked. The side that
    // is empty is named, and with both empty the inputs come first.
    EXPECT_EQ(Bytes("ROUTE 1 1", {0, 0}), "ERR no inputs configured");
    EXPECT_EQ(Bytes("ROUTE 1 1", {4, 0}), "ERR no outputs configured");
    EXPECT_EQ(Bytes("LOCK 1", {4, 0}), "ERR no outputs configured");
}

// An output's routes as ROUTES and WATCH write them: the origin is the less
// sure of the two signals', unknown below sent below read.
TEST(RemoteRequest, AnOutputsRoutesOnOneLine)
{
    using routing::Origin;
    // The crosspoint is built from the given input and origin, with its third member left at its
    // default.
    const auto point = [](std::optional<int> input, Origin origin) { return routing::Crosspoint{input, origin, {}}; };
    struct Case {
        routing::Crosspoint video;
        routing::Crosspoint audio;
        std::string text;
    };
    // Reading the table: ReadBack beside Sent gives "sent" in either order, and Sent beside
    // Unknown gives "unknown". A missing input prints "-", but its origin still counts, so "V -"
    // with a read-back "A 128" gives "unknown".
    const std::vector<Case> cases{
        {point({}, Origin::Unknown), point({}, Origin::Unknown), "V - A - unknown"},
        {point(3, Origin::Sent), point(3, Origin::Sent), "V 3 A 3 sent"},
        {point(3, Origin::ReadBack), point(4, Origin::ReadBack), "V 3 A 4 read"},
        {point(3, Origin::ReadBack), point(3, Origin::Sent), "V 3 A 3 sent"},
        {point(3, Origin::Sent), point(3, Origin::ReadBack), "V 3 A 3 sent"},
        {point(3, Origin::Sent), point({}, Origin::Unknown), "V 3 A - unknown"},
        {point({}, Origin::Unknown), point(128, Origin::ReadBack), "V - A 128 unknown"},
    };
    for (const Case& c : cases) {
        const routing::OutputRoutes routes{c.video, c.audio};
        // Both functions write the same text and differ only in prefix: RoutesLine starts with
        // "OUT n", RouteEvent with "ROUTE n".
        EXPECT_EQ(remote::RoutesLine(5, routes), "OUT 5 " + c.text);
        EXPECT_EQ(remote::RouteEvent(12, routes), "ROUTE 12 " + c.text);
    }
    EXPECT_EQ(remote::LockEvent(7, true), "LOCK 7");
    EXPECT_EQ(remote::LockEvent(7, false), "UNLOCK 7");
    EXPECT_EQ(remote::LineEvent(true), "LINE up");
    EXPECT_EQ(remote::LineEvent(false), "LINE down");
    EXPECT_EQ(remote::SizeEvent({16, 8}), "SIZE 16 8");
}

TEST(RemoteRequest, LinesEndInLfCrLfOrCrAndHoldAtMostTheLimit)
{
    using Kind = remote::LineScan::Kind;
    // consumed includes the line's ending. "ID\r\n" takes 4 bytes, CR and LF both, and "QUERY\n"
    // stays for the next scan.
    auto scan = remote::ScanLine("ID\r\nQUERY\n", false);
    EXPECT_EQ(scan.kind, Kind::Complete);
    EXPECT_EQ(scan.line, "ID");
    EXPECT_EQ(scan.consumed, 4u);
    scan = remote::ScanLine("QUERY\nID", false);
    EXPECT_EQ(scan.line, "QUERY");
    EXPECT_EQ(scan.consumed, 6u);
    EXPECT_EQ(remote::ScanLine("QUER", false).kind, Kind::Incomplete);
    EXPECT_EQ(remote::ScanLine("", false).kind, Kind::Incomplete);

    const std::string longest(remote::kMaxLineBytes, 'x');
    EXPECT_EQ(remote::ScanLine(longest + "\r\n", false).line.size(), remote::kMaxLineBytes);
    EXPECT_EQ(remote::ScanLine(longest + "\n", false).kind, Kind::Complete);
    EXPECT_EQ(remote::ScanLine(longest + "\r", false).kind, Kind::Complete);  // its LF may still follow
    // kMaxLineBytes limits the line without its ending. The longest line plus "\r\n" is complete,
    // but one more content byte makes it TooLong.
    EXPECT_EQ(remote::ScanLine(longest + "x\n", false).kind, Kind::TooLong);
    EXPECT_EQ(remote::ScanLine(longest + "xx", false).kind, Kind::TooLong);  // known before its end arrives
    EXPECT_EQ(remote::ScanLine(std::string(100000, 'x'), false).kind, Kind::TooLong);
}

TEST(RemoteRequest, ACrAloneEndsALineAndAnLfAfterItBelongsToIt)
{
    using Kind = remote::LineScan::Kind;
    struct Case {
        std::string received;
        bool lfMayFollow;
        Kind kind;
        std::string line;
        std::size_t consumed;
        bool lfMayFollowAfter;
    };
    const std::string longest(remote::kMaxLineBytes, 'x');
    // lfMayFollow carries over between scans. After a lone CR at the end of the data, a leading LF
    // is skipped rather than read as an empty line: "\nQUERY\r" gives QUERY, consumes 7 and keeps
    // the flag set, because the CR was the last byte. A skipped LF alone is not reported as
    // consumed until a line completes, as the "\n" case with 0 shows.
    const std::vector<Case> cases{
        {"ID\rQUERY\r", false, Kind::Complete, "ID", 3, false},
        {"ID\r", false, Kind::Complete, "ID", 3, true},
        {"ID\r\n", false, Kind::Complete, "ID", 4, false},
        {"ID\r\r", false, Kind::Complete, "ID", 3, false},
        {"\nQUERY\r", true, Kind::Complete, "QUERY", 7, true},
        {"\nQUERY\n", true, Kind::Complete, "QUERY", 7, false},
        {"\n", true, Kind::Incomplete, "", 0, false},
        {"\nID", true, Kind::Incomplete, "", 0, false},
        {"\n\n", true, Kind::Complete, "", 2, false},
        {"\n", false, Kind::Complete, "", 1, false},
        {"\r", true, Kind::Complete, "", 1, true},
        {"ID\n", true, Kind::Complete, "ID", 3, false},
        {longest + "\r", false, Kind::Complete, longest, longest.size() + 1, true},
        {longest + "\rx", false, Kind::Complete, longest, longest.size() + 1, false},
        {"\n" + longest + "\r\n", true, Kind::Complete, longest, longest.size() + 3, false},
        {longest + "x\r", false, Kind::TooLong, "", 0, false},
        {"\n" + longest + "x", true, Kind::TooLong, "", 0, false},
        {"\n" + longest, true, Kind::Incomplete, "", 0, false},
    };
    for (const Case& c : cases) {
        const remote::LineScan scan = remote::ScanLine(c.received, c.lfMayFollow);
        // Only the first 12 bytes name a failing case, so the long-line cases don't flood the
        // output.
        const std::string what = c.received.substr(0, 12) + (c.lfMayFollow ? " after a CR" : "");
        EXPECT_EQ(scan.kind, c.kind) << what;
        EXPECT_EQ(scan.line, c.line) << what;
        EXPECT_EQ(scan.consumed, c.consumed) << what;
        EXPECT_EQ(scan.lfMayFollow, c.lfMayFollowAfter) << what;
    }
}

// The lines a server cuts from the reads, scanning what it holds after each.
std::vector<std::string> LinesOf(const std::vector<std::string_view>& reads)
{
    // This works as a server does. Each read is appended, and the held bytes are scanned until no
    // complete line remains. Consumed bytes are erased, and lfMayFollow is passed from each line
    // to the next scan. Incomplete or TooLong stops the scanning until more bytes arrive.
    std::vector<std::string> lines;
    std::string held;
    bool lfMayFollow = false;
    for (const std::string_view read : reads) {
        held += read;
        for (;;) {
            const remote::LineScan scan = remote::ScanLine(held, lfMayFollow);
            if (scan.kind != remote::LineScan::Kind::Complete) break;
            lines.emplace_back(scan.line);
            lfMayFollow = scan.lfMayFollow;
            held.erase(0, scan.consumed);
        }
    }
    return lines;
}

TEST(RemoteRequest, LinesAreTheSameHoweverTheReadsCutThem)
{
    // The three empty lines come from three different endings: "\r\n" after an LF, a second CR
    // after a CR, and an LF after a CRLF. A CR directly followed by LF never makes an empty line.
    const std::string stream = "ID\rQUERY\r\nSTATE\n\r\nALL 3\r\rNAMES IN\r\n\nALL 4\r";
    const std::vector<std::string> lines{"ID", "QUERY", "STATE", "", "ALL 3", "", "NAMES IN", "", "ALL 4"};
    const std::string_view all(stream);
    // Every cut point is tried, including 0 and the full length, where one of the two reads is
    // empty.
    for (std::size_t cut = 0; cut <= stream.size(); ++cut)
        EXPECT_EQ(LinesOf({all.substr(0, cut), all.substr(cut)}), lines) << "cut after " << cut << " bytes";
    std::vector<std::string_view> bytes;
    for (std::size_t at = 0; at < stream.size(); ++at) bytes.push_back(all.substr(at, 1));
    EXPECT_EQ(LinesOf(bytes), lines);
}

TEST(RemoteRequest, RepliesStayOnOneLine)
{
    // CR and LF each become a blank, so "\r\n" turns into two blanks and the text stays on one
    // line.
    EXPECT_EQ(remote::OneLine("A01->V01:A01;\r\nA02"), "A01->V01:A01;  A02");
    EXPECT_EQ(remote::OneLine(std::string("a\0b", 3)), "a b");
    EXPECT_EQ(remote::OneLine("输入 1"), "输入 1");
}

TEST(RemoteRequest, ReplyLinesAreValidUtf8WithoutAnyLineBreak)
{
    // Control characters and Unicode line breaks become a blank, each byte
    // of no character U+FFFD.
    struct Case {
        std::string what;
        std::string text;
        std::string line;
    };
    // Bad bytes are replaced one U+FFFD per byte, not one per sequence: the cut-short pair gives
    // two, and each four-byte form gives four. The no-break space and the largest valid character
    // pass unchanged.
    const std::vector<Case> cases{
        {"next line U+0085", "a\xC2\x85OK", "a OK"},
        {"line separator U+2028", "a\xE2\x80\xA8" "ERR", "a ERR"},
        {"paragraph separator U+2029", "a\xE2\x80\xA9OK", "a OK"},
        {"first C1 control", "a\xC2\x80", "a "},
        {"last C1 control", "a\xC2\x9F", "a "},
        {"delete", "a\x7F", "a "},
        {"vertical tab, form feed, file separator", "\x0B\x0C\x1C", "   "},
        {"no-break space stays", "a\xC2\xA0" "b", "a\xC2\xA0" "b"},
        {"lone continuation byte", "a\x85", "a\uFFFD"},
        {"byte never in UTF-8", "\xFF", "\uFFFD"},
        {"cut short", "\xE4\xBC", "\uFFFD\uFFFD"},
        {"overlong LF", "\xC0\x8A", "\uFFFD\uFFFD"},
        {"overlong three bytes", "\xE0\x80\x8A", "\uFFFD\uFFFD\uFFFD"},
        {"overlong U+2028", "\xF0\x82\x80\xA8", "\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"UTF-16 surrogate", "\xED\xB0\x80", "\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"largest character", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
        {"Chinese", "讲台 电脑", "讲台 电脑"},
    };
    for (const Case& c : cases) EXPECT_EQ(remote::OneLine(c.text), c.line) << c.what;
}

// A web page can make a browser send these: each closes the connection.
TEST(RemoteRequest, LinesOfAnHttpRequestAreKnownAndRequestsAreNot)
{
    const std::vector<std::string> http{
        "POST / HTTP/1.1", "GET / HTTP/1.0", "GET /", "OPTIONS * HTTP/1.1", "PUT /x HTTP/2",
        "Host: 127.0.0.1:9870", "Content-Type: text/plain", "Origin: null", "content-length:28",
        "Sec-Fetch-Mode: no-cors", "x=y",  // not HTTP: a form field's end, refused as unknown
    };
    // The loop stops before the last entry, so x=y is not checked here; it is checked as not HTTP
    // in the requests list below.
    for (std::size_t i = 0; i + 1 < http.size(); ++i) EXPECT_TRUE(remote::LooksLikeHttp(http[i])) << http[i];
    // Only a line that starts like HTTP counts. A SCENE whose name looks like HTTP, a ROUTE with
    // HTTP/1.1 among its fields, or lowercase "get /" is not taken for HTTP.
    const std::vector<std::string> requests{
        "ROUTE 1 2", "ALL 3", "QUERY", "ID", "STATE", "NAMES IN", "AUTH abc:def", "SCENE a: b", "SCENE Host: lobby",
        "ROUTES", "LOCK 3", "UNLOCK 3", "WATCH",
        "SCENE GET / HTTP/1.1", "get /", "", "x=y", "ROUTE 1 2 HTTP/1.1 x",
    };
    for (const std::string& line : requests) EXPECT_FALSE(remote::LooksLikeHttp(line)) << line;
}

// The steps of one connection: the same whatever way its bytes are cut.
std::vector<std::string> Steps(const std::vector<std::string>& pieces, bool endOfInput)
{
    using Kind = remote::ClientInput::Step::Kind;
    // Append may take fewer bytes than it is offered, so the rest of the piece is offered again
    // after draining. A return of zero means the input has stopped taking bytes, and the rest of
    // the piece is dropped.
    remote::ClientInput input;
    std::vector<std::string> steps;
    bool stopped = false;
    // Next is called until it says Wait. Any step other than a line (http, too long or end) is
    // final, and nothing is drained after it.
    const auto drain = [&] {
        while (!stopped) {
            const auto step = input.Next();
            if (step.kind == Kind::Wait) return;
            steps.push_back(step.kind == Kind::Line ? "line " + step.line
                            : step.kind == Kind::Http ? "http"
                            : step.kind == Kind::TooLong ? "too long"
                                                          : "end");
            stopped = step.kind != Kind::Line;
        }
    };
    for (std::string_view piece : pieces) {
        while (!piece.empty()) {
            const std::size_t taken = input.Append(piece);
            piece.remove_prefix(taken);
            drain();
            if (taken == 0) break;  // stopped: nothing more is taken
        }
    }
    // EndOfInput marks the peer's close. A partial line is then dropped and only "end" follows, as
    // "ROUTE 4" in the first case shows.
    if (endOfInput) input.EndOfInput();
    drain();
    return steps;
}

TEST(RemoteRequest, AConnectionsStepsHoweverItsBytesAreCut)
{
    struct Case {
        std::string what;
        std::string bytes;
        bool endOfInput;
        std::vector<std::string> steps;
    };
    // An HTTP line stops the input: the lines after it, valid requests included, never come out.
    const std::vector<Case> cases{
        {"lines then the end", "ROUTE 1 2\r\nALL 3\rID\nROUTE 4", true,
         {"line ROUTE 1 2", "line ALL 3", "line ID", "end"}},
        {"lines without the end", "ROUTE 1 2\nID", false, {"line ROUTE 1 2"}},
        {"an HTTP request stops everything after it", "ID\nPOST / HTTP/1.1\r\nHost: x\r\n\r\nALL 3\r\n", true,
         {"line ID", "http"}},
        {"a line too long", "ID\n" + std::string(remote::kMaxLineBytes + 1, 'x') + "\nALL 3\n", true,
         {"line ID", "too long"}},
        {"the longest line", std::string(remote::kMaxLineBytes, 'x') + "\r\n", true,
         {"line " + std::string(remote::kMaxLineBytes, 'x'), "end"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Steps({c.bytes}, c.endOfInput), c.steps) << c.what;
        // Cut points step by 1 + cut / 8, so they are dense near the start and sparser further in,
        // which keeps the long-line cases quick.
        for (std::size_t cut = 1; cut < c.bytes.size(); cut += 1 + cut / 8)
            EXPECT_EQ(Steps({c.bytes.substr(0, cut), c.bytes.substr(cut)}, c.endOfInput), c.steps) << c.what << cut;
        std::vector<std::string> bytewise;
        for (const char byte : c.bytes) bytewise.emplace_back(1, byte);
        EXPECT_EQ(Steps(bytewise, c.endOfInput), c.steps) << c.what << " byte by byte";
    }
}

}  // namespace
