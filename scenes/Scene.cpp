/*
 * Checks scene routes against a matrix size, turns them into switcher command bytes, and validates
 * a whole scene list before it is stored. FitsMatrix uses the configured size, while CheckScenes
 * bounds channels only by kMaxChannel. A stored route may therefore exceed the current switcher
 * and still be kept. CheckScenes throws InvalidScenes with a translated message at the first
 * problem it meets, in scene order and then check order.
 */
#include "Scene.h"

#include "protocol/Bytes.h"
#include "protocol/Commands.h"
#include "settings/SettingsStore.h"

#include <QCoreApplication>
#include <QString>

#include <algorithm>
#include <set>

namespace scenes {
namespace {

bool KnownMode(char mode) { return mode == 'M' || mode == 'V' || mode == 'A'; }

// A name shows on one line of a list and in a remote request's line.
bool HasControlCharacter(const std::string& utf8)
{
    // Only bytes below 0x20 and DEL match; every byte of a UTF-8 multibyte character is 0x80 or
    // above, so such characters never count as control characters.
    return std::any_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

std::size_t CharCount(const std::string& utf8)
{
    // Counts characters as the bytes that are not UTF-8 continuation bytes (10xxxxxx); for example
    // "场景" is 6 bytes but counts as 2.
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

bool FitsMatrix(const SceneRoute& route, MatrixSize size)
{
    // kAllOutputs passes whatever the size, but the mode is still checked for such a route even
    // though its command carries no mode.
    const bool outputFits = route.output == kAllOutputs || (route.output >= 1 && route.output <= size.outputs);
    return route.input >= 1 && route.input <= size.inputs && outputFits && KnownMode(route.mode);
}

// The commands take the selector's 0-based index: channel n is entry n - 1.
std::string RouteCommand(const SceneRoute& route)
{
    // For example, input 3, mode 'V', output 5 gives Route(2, 'V', 4); an all-outputs route passes
    // only its input index.
    return route.output == kAllOutputs ? protocol::RouteToAll(route.input - 1)
                                       : protocol::Route(route.input - 1, route.mode, route.output - 1);
}

void CheckScenes(const std::vector<Scene>& scenes)
{
    // Names are compared byte for byte, so names differing only in case or inner spaces are
    // distinct; blankness is checked on trimmed bytes, but the name itself is not trimmed here.
    std::set<std::string> names;
    for (const Scene& scene : scenes) {
        if (protocol::TrimBlankBytes(scene.name).empty()) throw InvalidScenes(QCoreApplication::translate("Scene", "场景名称不能为空!").toStdString());
        if (CharCount(scene.name) > static_cast<std::size_t>(kNameChars))
            throw InvalidScenes(QCoreApplication::translate("Scene", "场景名称不能超过%1个字符!").arg(kNameChars).toStdString());
        if (HasControlCharacter(scene.name))
            throw InvalidScenes(QCoreApplication::translate("Scene", "场景名称不能含有控制字符(回车、换行、制表符等)!").toStdString());
        if (!names.insert(scene.name).second) throw InvalidScenes(QCoreApplication::translate("Scene", "场景名称“%1”重复!").arg(QString::fromStdString(scene.name)).toStdString());
        if (scene.gapMs < 0 || scene.gapMs > kMaxGapMs)
            throw InvalidScenes(QCoreApplication::translate("Scene", "场景“%1”的间隔必须为0--%2毫秒!")
                                   .arg(QString::fromStdString(scene.name), QString::number(kMaxGapMs))
                                   .toStdString());
        for (const SceneRoute& route : scene.routes) {
            const bool channels = route.input >= 1 && route.input <= kMaxChannel &&
                                  (route.output == kAllOutputs || (route.output >= 1 && route.output <= kMaxChannel));
            if (!channels || !KnownMode(route.mode))
                throw InvalidScenes(QCoreApplication::translate("Scene", "场景“%1”含有无效的路由!").arg(QString::fromStdString(scene.name)).toStdString());
        }
    }
}

}  // namespace scenes
