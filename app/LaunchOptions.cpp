/*
 * Turns the command line into LaunchOptions with QCommandLineParser. The four value options are
 * registered, and process() deals with help, version and unknown options before any value is read.
 * The values are then copied out; only the control port is checked and converted.
 */
#include "LaunchOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>

LaunchOptions ParseLaunchOptions(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate("LaunchOptions", "矩阵切换器控制面板"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption log(QStringLiteral("log"), QCoreApplication::translate("LaunchOptions", "把通讯记录追加写入文件 FILE。"),
                                 QStringLiteral("FILE"));
    const QCommandLineOption control(QStringLiteral("control"), QCoreApplication::translate("LaunchOptions", "在 TCP 端口 PORT 上开启远程控制。"),
                                     QStringLiteral("PORT"));
    const QCommandLineOption controlBind(QStringLiteral("control-bind"),
                                         QCoreApplication::translate("LaunchOptions", "远程控制监听的地址 ADDRESS(默认 127.0.0.1)。"),
                                         QStringLiteral("ADDRESS"));
    const QCommandLineOption lang(QStringLiteral("lang"),
                                  QCoreApplication::translate("LaunchOptions", "本次运行的界面语言:zh(中文)或 en(English)。"),
                                  QStringLiteral("LANG"));
    parser.addOptions({log, control, controlBind, lang});
    parser.process(arguments);  // exits on --help, --version and unknown options

    LaunchOptions options;
    // value() gives an empty string for an option not given, so an empty logFile or controlBind
    // means the option was absent.
    options.logFile = parser.value(log);
    options.controlBind = parser.value(controlBind);
    if (parser.isSet(control)) {
        bool ok = false;
        // Example: --control 8080 gives 8080. Values of 0, 70000 or abc fail this check and throw
        // LaunchError, so the narrowing cast below never truncates.
        const uint port = parser.value(control).toUInt(&ok);
        if (!ok || port == 0 || port > 65535) throw LaunchError(QCoreApplication::translate("LaunchOptions", "--control: 端口应为 1 到 65535 的数字").toStdString());
        options.controlPort = static_cast<std::uint16_t>(port);
    }
    return options;
}
