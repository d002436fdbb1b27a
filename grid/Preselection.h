#pragma once
// The crosspoints the operator marked in preselect mode, not yet sent: for
// each output at most one pending video input and one pending audio input.

#include "scenes/Scene.h"

#include <map>
#include <optional>
#include <vector>

namespace grid {

struct PendingRoutes {
    std::optional<int> video;
    std::optional<int> audio;
    bool operator==(const PendingRoutes&) const = default;
};

class Preselection {
public:
    // Marks input to output in that mode ('M', 'V' or 'A'). A mark that
    // already holds exactly that is taken back instead: a second click undoes
    // the first.
    void Toggle(int output, int input, char mode);
    void Clear() { pending_.clear(); }
    bool Empty() const { return pending_.empty(); }
    // Nothing for an output without marks.
    PendingRoutes Of(int output) const;
    // Each output's marks as the routes that send them, by output: one 'M'
    // when video and audio come from the same input, else a 'V' and an 'A'.
    std::vector<scenes::SceneRoute> Routes() const;
    // Drops the marks of outputs and inputs beyond the matrix.
    void Fit(int inputs, int outputs);

private:
    std::map<int, PendingRoutes> pending_;  // by output
};

}  // namespace grid
