/*
 * Turns velmora-ctl's positional arguments into one request line, checks its --timeout value and
 * tells how many answer lines follow the first. RequestLine checks the video and audio flags and
 * the field shapes before matching the command, and each command then checks its own argument
 * count. Keyword and FollowingLines work on the line RequestLine built and on the panel's first
 * answer line.
 */
#include "CtlCommand.h"

#include <QCoreApplication>

#include <algorithm>

namespace ctl {
namespace {

// Channels and IN/OUT are one field each: an empty one or one with a blank
// would move the fields after it.
bool AreFields(const QStringList& arguments)
{
    return std::none_of(arguments.begin(), arguments.end(), [](const QString& argument) {
        return argument.isEmpty() || argument.contains(QLatin1Char(' '));
    });
}

}  // namespace

QString Keyword(const QString& line) { return line.section(QLatin1Char(' '), 0, 0).toUpper(); }

std::optional<QString> RequestLine(const QStringList& arguments, bool video, bool audio, QString* reason)
{
    const auto refuse = [reason](const QString& why) -> std::optional<QString> {
        *reason = why;
        return std::nullopt;
    };
    // Every refusal writes through reason, so reason must point to a string whenever the arguments
    // can be refused.
    if (arguments.isEmpty()) return refuse(QCoreApplication::translate("VelmoraCtl", "缺少命令"));
    // Commands match in any case, but the unknown-command message shows the argument as typed.
    const QString command = arguments.front().toLower();
    const QStringList rest = arguments.mid(1);
    if ((video || audio) && command != QLatin1String("route"))
        return refuse(QCoreApplication::translate("VelmoraCtl", "--video 和 --audio 只用于 route"));
    if (video && audio) return refuse(QCoreApplication::translate("VelmoraCtl", "--video 和 --audio 只能选一个"));
    // scene is exempt because its name may hold blanks: all its arguments are joined with single
    // blanks at the end of the line.
    if (command != QLatin1String("scene") && !AreFields(rest))
        return refuse(QCoreApplication::translate("VelmoraCtl", "%1 的参数不能为空或含空格").arg(command));

    if (command == QLatin1String("route")) {
        if (rest.size() != 2) return refuse(QCoreApplication::translate("VelmoraCtl", "用法: route 输入 输出 [--video|--audio]"));
        // Example: {"route", "3", "5"} with video set gives "ROUTE 3 5 V"; with neither flag the
        // mode is AV.
        const QString mode = video ? QStringLiteral("V") : audio ? QStringLiteral("A") : QStringLiteral("AV");
        return QStringLiteral("ROUTE %1 %2 %3").arg(rest[0], rest[1], mode);
    }
    if (command == QLatin1String("all")) {
        if (rest.size() != 1) return refuse(QCoreApplication::translate("VelmoraCtl", "用法: all 输入"));
        return QStringLiteral("ALL ") + rest[0];
    }
    if (command == QLatin1String("names")) {
        if (rest.size() != 1) return refuse(QCoreApplication::translate("VelmoraCtl", "用法: names in|out"));
        return QStringLiteral("NAMES ") + rest[0];
    }
    for (const char* outputRequest : {"lock", "unlock"}) {
        if (command != QLatin1String(outputRequest)) continue;
        if (rest.size() != 1) return refuse(QCoreApplication::translate("VelmoraCtl", "用法: %1 输出").arg(command));
        return command.toUpper() + QLatin1Char(' ') + rest[0];
    }
    if (command == QLatin1String("scene")) {
        if (rest.isEmpty()) return refuse(QCoreApplication::translate("VelmoraCtl", "用法: scene 名称"));
        return QStringLiteral("SCENE ") + rest.join(QLatin1Char(' '));
    }
    for (const char* alone : {"query", "id", "state", "routes", "watch"}) {
        if (command != QLatin1String(alone)) continue;
        if (!rest.isEmpty()) return refuse(QCoreApplication::translate("VelmoraCtl", "%1 不带参数").arg(command));
        return command.toUpper();
    }
    return refuse(QCoreApplication::translate("VelmoraCtl", "未知命令: %1").arg(arguments.front()));
}

std::optional<int> TimeoutMs(const QString& seconds)
{
    bool ok = false;
    const double value = seconds.toDouble(&ok);
    if (!ok) return std::nullopt;
    // Zero is tested before the range, which would refuse it as below 0.1.
    if (value == 0) return -1;
    // Written so that NaN fails too.
    if (!(value >= kShortestTimeoutSeconds && value <= kLongestTimeoutSeconds)) return std::nullopt;
    // Example: 2.5 gives 2500; the longest, 86400, gives 86400000, which fits in an int.
    return static_cast<int>(value * 1000);
}

int FollowingLines(const QString& requestLine, const QString& firstLine)
{
    const QString keyword = Keyword(requestLine);
    // Only QUERY and NAMES answers carry a count of following lines.
    if (keyword != QLatin1String("QUERY") && keyword != QLatin1String("NAMES")) return 0;
    if (!firstLine.startsWith(QLatin1String("OK "))) return 0;
    bool ok = false;
    // Example: "OK 12" gives 12; "OK x", "OK 0" or "OK -3" give 0, so no more lines are read.
    const int count = firstLine.mid(3).toInt(&ok);
    return ok && count > 0 ? count : 0;
}

}  // namespace ctl
