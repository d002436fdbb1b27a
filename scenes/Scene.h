#pragma once
// A scene: a named, ordered list of routes recalled in one go, each sent as
// the main window's switch or all-outputs button would send it.

#include "routing/Changes.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace scenes {

// The output number of a route that goes to every output (the all-outputs button).
inline constexpr int kAllOutputs = 0;
// Pause after each command of a recall, in milliseconds.
inline constexpr int kDefaultGapMs = 100;
inline constexpr int kMaxGapMs = 2000;
// The largest switcher has 128 inputs and 128 outputs.
inline constexpr int kMaxChannel = 128;

struct SceneRoute {
    int input = 1;   // channel number, counted from 1
    int output = 1;  // channel number, counted from 1, or kAllOutputs
    char mode = 'M';  // 'M' audio and video, 'V' video only, 'A' audio only; not used for all outputs

    bool operator==(const SceneRoute&) const = default;
};

struct Scene {
    std::string name;  // UTF-8; not blank, unique among the scenes
    int gapMs = kDefaultGapMs;
    std::vector<SceneRoute> routes;

    bool operator==(const Scene&) const = default;
};

// The switcher's size as the settings record gives it (incount, outcount).
using MatrixSize = routing::MatrixSize;

// Whether a switcher of that size has the route's channels (and the route a
// known mode). Routes that do not fit are kept, shown flagged, and never sent.
bool FitsMatrix(const SceneRoute& route, MatrixSize size);

// The bytes the switch button ("00V" input mode output) or the all-outputs
// button ("00VM" input "TOALL") sends for these channels.
std::string RouteCommand(const SceneRoute& route);

// A list of scenes that cannot be stored: a blank or repeated name, a name
// over the length limit or with a control character (CR, LF, TAB, NUL...),
// a gap outside 0..kMaxGapMs, a channel outside 1..kMaxChannel or an
// unknown mode.
class InvalidScenes : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};
void CheckScenes(const std::vector<Scene>& scenes);  // throws InvalidScenes

}  // namespace scenes
