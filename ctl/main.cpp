// velmora-ctl: one remote-control request to a running panel, for scripts.
//   velmora-ctl route 3 5 --video     velmora-ctl scene 会议     velmora-ctl query
// Exit status: 0 on OK, 1 on ERR (the reason is printed), 2 when the panel
// cannot be reached or the connection breaks, 3 on a bad command line.

#include "CtlCommand.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTcpSocket>

#include <cstdio>

namespace {

constexpr int kOk = 0;
constexpr int kErr = 1;
constexpr int kNoConnection = 2;
constexpr int kUsage = 3;

int Fail(int status, const QString& text)
{
    std::fprintf(stderr, "velmora-ctl: %s\n", qPrintable(text));
    return status;
}

// One line of the answer, without its end; none when the connection broke
// or the time ran out (timeoutMs -1: no limit).
std::optional<QString> ReadLine(QTcpSocket& socket, int timeoutMs)
{
    while (!socket.canReadLine()) {
        if (socket.state() != QAbstractSocket::ConnectedState || !socket.waitForReadyRead(timeoutMs)) {
            if (socket.canReadLine()) break;
            return std::nullopt;
        }
    }
    return QString::fromUtf8(socket.readLine()).chopped(1).remove(QLatin1Char('\r'));
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmora-ctl"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "向运行中的矩阵控制面板发送一个远程控制请求。\n"
        "命令: route 输入 输出 [--video|--audio], all 输入, query, id, names in|out, state, scene 名称\n"
        "退出码: 0 成功, 1 面板回答 ERR, 2 无法连接, 3 命令行有误"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption host(QStringLiteral("host"), QStringLiteral("面板所在的地址(默认 127.0.0.1)。"),
                                  QStringLiteral("ADDRESS"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("远程控制端口(默认 9870)。"),
                                  QStringLiteral("PORT"), QStringLiteral("9870"));
    const QCommandLineOption token(QStringLiteral("token"),
                                   QStringLiteral("令牌;也可放在环境变量 VELMORA_CONTROL_TOKEN 中。"),
                                   QStringLiteral("TOKEN"));
    const QCommandLineOption timeout(QStringLiteral("timeout"),
                                     QStringLiteral("等待回答的秒数(默认 10;scene 默认不限;0 为不限)。"),
                                     QStringLiteral("SECONDS"));
    const QCommandLineOption video(QStringLiteral("video"), QStringLiteral("route 只切视频。"));
    const QCommandLineOption audio(QStringLiteral("audio"), QStringLiteral("route 只切音频。"));
    parser.addOptions({host, port, token, timeout, video, audio});
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("命令及其参数。"));
    if (!parser.parse(QCoreApplication::arguments())) return Fail(kUsage, parser.errorText());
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
    if (!portOk || portNumber == 0 || portNumber > 65535) return Fail(kUsage, QStringLiteral("端口应为 1 到 65535"));
    const bool isScene = request->startsWith(QLatin1String("SCENE "));
    int timeoutMs = isScene ? -1 : 10000;
    if (parser.isSet(timeout)) {
        bool ok = false;
        const double seconds = parser.value(timeout).toDouble(&ok);
        if (!ok || seconds < 0) return Fail(kUsage, QStringLiteral("--timeout 应为秒数"));
        timeoutMs = seconds == 0 ? -1 : static_cast<int>(seconds * 1000);
    }
    const QString where = parser.value(host) + QLatin1Char(':') + QString::number(portNumber);

    QTcpSocket socket;
    socket.connectToHost(parser.value(host), static_cast<quint16>(portNumber));
    if (!socket.waitForConnected(5000))
        return Fail(kNoConnection, QStringLiteral("无法连接 %1:%2").arg(where, socket.errorString()));
    const auto exchange = [&](const QString& line) -> std::optional<QString> {
        socket.write((line + QLatin1Char('\n')).toUtf8());
        return ReadLine(socket, timeoutMs);
    };

    QString tokenText = parser.value(token);
    if (tokenText.isEmpty()) tokenText = qEnvironmentVariable("VELMORA_CONTROL_TOKEN");
    if (!tokenText.isEmpty()) {
        const std::optional<QString> answer = exchange(QStringLiteral("AUTH ") + tokenText);
        if (!answer) return Fail(kNoConnection, QStringLiteral("与 %1 的连接中断").arg(where));
        if (*answer != QLatin1String("OK")) return Fail(kErr, answer->mid(4));
    }
    const std::optional<QString> first = exchange(*request);
    if (!first) return Fail(kNoConnection, QStringLiteral("没有收到 %1 的回答").arg(where));
    if (first->startsWith(QLatin1String("ERR"))) return Fail(kErr, first->mid(4));
    // "OK", "OK <text>", or "OK <n>" and n lines.
    const int following = ctl::FollowingLines(*request, *first);
    if (following == 0 && first->size() > 3) std::printf("%s\n", qPrintable(first->mid(3)));
    for (int i = 0; i < following; ++i) {
        const std::optional<QString> line = ReadLine(socket, timeoutMs);
        if (!line) return Fail(kNoConnection, QStringLiteral("与 %1 的连接中断").arg(where));
        std::printf("%s\n", qPrintable(*line));
    }
    return kOk;
}
