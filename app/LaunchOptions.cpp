#include "LaunchOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>

LaunchOptions ParseLaunchOptions(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("矩阵切换器控制面板"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption log(QStringLiteral("log"), QStringLiteral("把通讯记录追加写入文件 FILE。"),
                                 QStringLiteral("FILE"));
    const QCommandLineOption control(QStringLiteral("control"), QStringLiteral("在 TCP 端口 PORT 上开启远程控制。"),
                                     QStringLiteral("PORT"));
    const QCommandLineOption controlBind(QStringLiteral("control-bind"),
                                         QStringLiteral("远程控制监听的地址 ADDRESS(默认 127.0.0.1)。"),
                                         QStringLiteral("ADDRESS"));
    parser.addOptions({log, control, controlBind});
    parser.process(arguments);  // exits on --help, --version and unknown options

    LaunchOptions options;
    options.logFile = parser.value(log);
    options.controlBind = parser.value(controlBind);
    if (parser.isSet(control)) {
        bool ok = false;
        const uint port = parser.value(control).toUInt(&ok);
        if (!ok || port == 0 || port > 65535) throw LaunchError("--control: 端口应为 1 到 65535 的数字");
        options.controlPort = static_cast<std::uint16_t>(port);
    }
    return options;
}
