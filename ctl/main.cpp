// velmora-ctl: one remote-control request to a running panel, for scripts.
//   velmora-ctl route 3 5 --video     velmora-ctl scene 会议     velmora-ctl query
// Exit status: 0 on OK, 1 on ERR or any other answer (printed), 2 when the
// panel cannot be reached or the connection breaks, 3 on a bad command line,
// which sends nothing. watch prints events until interrupted: it ends only
// on an ERR (1: the panel closed it and said why) or a broken connection (2).

#include "CtlCommand.h"
#include "SafeText.h"

#include "language/Translations.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTcpSocket>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>

namespace {

constexpr int kOk = 0;
constexpr int kErr = 1;
constexpr int kNoConnection = 2;
constexpr int kUsage = 3;

// What the panel says goes to the terminal without its control characters.
int Fail(int status, const QString& text)
{
    std::fprintf(stderr, "velmora-ctl: %s\n", qPrintable(ctl::Printable(text)));
    return status;
}

void Print(const QString& text) { std::printf("%s\n", qPrintable(ctl::Printable(text))); }

// The panel's longest line (a NAMES line: a number and a 200-character name)
// is far shorter; whatever sends more without a line end is no panel, and is
// not read into memory without bound.
constexpr qint64 kMaxAnswerLine = 64 * 1024;

// A line over kMaxAnswerLine: whatever stage of the answer it comes in, the
// request failed. Not a line of the answer, so that no caller can print it as one.
struct AnswerTooLong {};

// One line of the answer, without its LF or CR LF; none when the connection
// broke or the time ran out (timeoutMs -1: no limit). Throws AnswerTooLong.
std::optional<QString> ReadLine(QTcpSocket& socket, int timeoutMs)
{
    while (!socket.canReadLine()) {
        if (socket.bytesAvailable() > kMaxAnswerLine) throw AnswerTooLong{};
        if (socket.state() != QAbstractSocket::ConnectedState || !socket.waitForReadyRead(timeoutMs)) {
            if (socket.canReadLine()) break;
            return std::nullopt;
        }
    }
    QString line = QString::fromUtf8(socket.readLine()).chopped(1);
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    return line;
}

bool IsOk(const QString& answer) { return answer == QLatin1String("OK") || answer.startsWith(QLatin1String("OK ")); }

// The status and text for an answer that is not OK.
int Refused(const QString& answer)
{
    if (answer.startsWith(QLatin1String("ERR "))) return Fail(kErr, answer.mid(4));
    return Fail(kErr, QCoreApplication::translate("VelmoraCtl", "意外的回答: ") + answer);
}

// ROUTES: a line for each output, then OK.
int PrintUntilOk(QTcpSocket& socket, QString line, int timeoutMs, const QString& where)
{
    // The largest matrix has 128 outputs: more lines are no answer to ROUTES.
    constexpr int kMostOutputs = 128;
    for (int printed = 0;; ++printed) {
        if (IsOk(line)) return kOk;
        if (line.startsWith(QLatin1String("ERR ")) || printed == kMostOutputs) return Refused(line);
        Print(line);
        const std::optional<QString> next = ReadLine(socket, timeoutMs);
        if (!next) return Fail(kNoConnection, QCoreApplication::translate("VelmoraCtl", "与 %1 的连接中断").arg(where));
        line = *next;
    }
}

// WATCH: each event as it comes, with no time limit, for a reader at the other end of a pipe.
int PrintEvents(QTcpSocket& socket, const QString& where)
{
    for (;;) {
        const std::optional<QString> event = ReadLine(socket, -1);
        if (!event) return Fail(kNoConnection, QCoreApplication::translate("VelmoraCtl", "与 %1 的连接中断").arg(where));
        if (event->startsWith(QLatin1String("ERR "))) return Refused(*event);
        Print(*event);
        std::fflush(stdout);
    }
}

// The request, after AUTH when there is a token, and its answer printed.
int Converse(QTcpSocket& socket, const QString& request, const QString& tokenText, int timeoutMs, const QString& where)
{
    const auto exchange = [&](const QString& line) -> std::optional<QString> {
        socket.write((line + QLatin1Char('\n')).toUtf8());
        return ReadLine(socket, timeoutMs);
    };

    if (!tokenText.isEmpty()) {
        const std::optional<QString> answer = exchange(QStringLiteral("AUTH ") + tokenText);
        if (!answer) return Fail(kNoConnection, QCoreApplication::translate("VelmoraCtl", "与 %1 的连接中断").arg(where));
        if (*answer != QLatin1String("OK")) return Refused(*answer);
    }
    const std::optional<QString> first = exchange(request);
    if (!first) return Fail(kNoConnection, QCoreApplication::translate("VelmoraCtl", "没有收到 %1 的回答").arg(where));
    const QString keyword = ctl::Keyword(request);
    if (keyword == QLatin1String("ROUTES")) return PrintUntilOk(socket, *first, timeoutMs, where);
    if (keyword == QLatin1String("WATCH")) {
        if (!IsOk(*first)) return Refused(*first);
        return PrintEvents(socket, where);
    }
    if (!IsOk(*first)) return Refused(*first);
    // "OK", "OK <text>", or "OK <n>" and n lines.
    const int following = ctl::FollowingLines(request, *first);
    if (following == 0 && first->size() > 3) Print(first->mid(3));
    for (int i = 0; i < following; ++i) {
        const std::optional<QString> line = ReadLine(socket, timeoutMs);
        if (!line) return Fail(kNoConnection, QCoreApplication::translate("VelmoraCtl", "与 %1 的连接中断").arg(where));
        Print(*line);
    }
    return kOk;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmora-ctl"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION));
    std::optional<language::UiLanguage> lang;
    try {
        lang = language::LanguageForThisRun(QCoreApplication::arguments());
    } catch (const std::invalid_argument& error) {
        return Fail(kUsage, QString::fromUtf8(error.what()));
    }
    language::Translations translations(lang.value_or(language::UiLanguage::Chinese), QStringLiteral("velmora-ctl"));
    translations.Install();

    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate("VelmoraCtl",
        "向运行中的矩阵控制面板发送一个远程控制请求。\n"
        "命令: route 输入 输出 [--video|--audio], all 输入, query, id, names in|out, state, scene 名称,\n"
        "      routes, lock 输出, unlock 输出, watch(逐行打印路由变化,直到中断)\n"
        "退出码: 0 成功, 1 面板回答 ERR 或其他非 OK 的内容, 2 无法连接, 3 命令行有误(什么也不发送)"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption host(QStringLiteral("host"), QCoreApplication::translate("VelmoraCtl", "面板所在的地址(默认 127.0.0.1)。"),
                                  QStringLiteral("ADDRESS"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption port(QStringLiteral("port"), QCoreApplication::translate("VelmoraCtl", "远程控制端口(默认 9870)。"),
                                  QStringLiteral("PORT"), QStringLiteral("9870"));
    const QCommandLineOption token(QStringLiteral("token"),
                                   QCoreApplication::translate("VelmoraCtl", "令牌;也可放在环境变量 VELMORA_CONTROL_TOKEN 中。"),
                                   QStringLiteral("TOKEN"));
    const QCommandLineOption timeout(QStringLiteral("timeout"),
                                     QCoreApplication::translate("VelmoraCtl", "等待回答的秒数(0.1 到 86400;默认 10;scene 默认不限;0 为不限)。"),
                                     QStringLiteral("SECONDS"));
    const QCommandLineOption video(QStringLiteral("video"), QCoreApplication::translate("VelmoraCtl", "route 只切视频。"));
    const QCommandLineOption audio(QStringLiteral("audio"), QCoreApplication::translate("VelmoraCtl", "route 只切音频。"));
    const QCommandLineOption langOption(QStringLiteral("lang"),
                                        QCoreApplication::translate("VelmoraCtl", "帮助和消息的语言:zh(中文)或 en(English)。"),
                                        QStringLiteral("LANG"));
    parser.addOptions({host, port, token, timeout, video, audio, langOption});
    parser.addPositionalArgument(QStringLiteral("command"), QCoreApplication::translate("VelmoraCtl", "命令及其参数。"));
    // A line break in any argument could add a request of its own.
    const QStringList arguments = QCoreApplication::arguments();
    if (std::any_of(arguments.begin() + 1, arguments.end(), ctl::HoldsLineBreak))
        return Fail(kUsage, QCoreApplication::translate("VelmoraCtl", "参数中不能有换行或控制字符"));
    if (!parser.parse(arguments)) return Fail(kUsage, parser.errorText());
    if (parser.isSet(QStringLiteral("help"))) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return kOk;
    }
    if (parser.isSet(QStringLiteral("version"))) parser.showVersion();

    QString reason;
    const std::optional<QString> request =
        ctl::RequestLine(parser.positionalArguments(), parser.isSet(video), parser.isSet(audio), &reason);
    if (!request) return Fail(kUsage, reason);
    bool portOk = false;
    const uint portNumber = parser.value(port).toUInt(&portOk);
    if (!portOk || portNumber == 0 || portNumber > 65535) return Fail(kUsage, QCoreApplication::translate("VelmoraCtl", "端口应为 1 到 65535"));
    const bool isScene = request->startsWith(QLatin1String("SCENE "));
    int timeoutMs = isScene ? -1 : 10000;
    if (parser.isSet(timeout)) {
        const std::optional<int> chosen = ctl::TimeoutMs(parser.value(timeout));
        if (!chosen)
            return Fail(kUsage, QCoreApplication::translate("VelmoraCtl", "--timeout 应为 0(不限)或 %1 到 %2 之间的秒数")
                                    .arg(ctl::kShortestTimeoutSeconds)
                                    .arg(ctl::kLongestTimeoutSeconds));
        timeoutMs = *chosen;
    }
    QString tokenText = parser.value(token);
    if (tokenText.isEmpty()) tokenText = qEnvironmentVariable("VELMORA_CONTROL_TOKEN");
    if (ctl::HoldsLineBreak(tokenText))
        return Fail(kUsage, QCoreApplication::translate("VelmoraCtl", "VELMORA_CONTROL_TOKEN 中不能有换行或控制字符"));
    const QString where = parser.value(host) + QLatin1Char(':') + QString::number(portNumber);

    QTcpSocket socket;
    socket.connectToHost(parser.value(host), static_cast<quint16>(portNumber));
    if (!socket.waitForConnected(5000))
        return Fail(kNoConnection, QCoreApplication::translate("VelmoraCtl", "无法连接 %1:%2").arg(where, socket.errorString()));
    try {
        return Converse(socket, *request, tokenText, timeoutMs, where);
    } catch (const AnswerTooLong&) {
        return Fail(kErr, QCoreApplication::translate("VelmoraCtl", "回答过长"));
    }
}
