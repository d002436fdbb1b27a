/*
 * Keeps marks in a map by output, so Routes lists them in ascending output order and an output
 * with no marks left has no entry.
 */
#include "Preselection.h"

#include <iterator>

namespace grid {

void Preselection::Toggle(int output, int input, char mode)
{
    const bool video = mode != 'A';
    const bool audio = mode != 'V';
    // The entry is made here and erased again below if it ends empty.
    PendingRoutes& marks = pending_[output];
    // 'M' touches both sides: with video 3 and audio 5, marking 3 sets both to 3; marking 3 again
    // clears both and drops the entry.
    const bool holdsAlready = (!video || marks.video == input) && (!audio || marks.audio == input);
    const std::optional<int> now = holdsAlready ? std::nullopt : std::optional<int>(input);
    if (video) marks.video = now;
    if (audio) marks.audio = now;
    if (marks == PendingRoutes{}) pending_.erase(output);
}

PendingRoutes Preselection::Of(int output) const
{
    const auto found = pending_.find(output);
    return found == pending_.end() ? PendingRoutes{} : found->second;
}

std::vector<scenes::SceneRoute> Preselection::Routes() const
{
    std::vector<scenes::SceneRoute> routes;
    for (const auto& [output, marks] : pending_) {
        if (marks.video && marks.video == marks.audio) {
            routes.push_back({*marks.video, output, 'M'});
            continue;
        }
        if (marks.video) routes.push_back({*marks.video, output, 'V'});
        if (marks.audio) routes.push_back({*marks.audio, output, 'A'});
    }
    return routes;
}

void Preselection::Fit(int inputs, int outputs)
{
    for (auto it = pending_.begin(); it != pending_.end();) {
        PendingRoutes& marks = it->second;
        // An empty optional never compares greater, so only marks above the input count are
        // dropped.
        if (marks.video > inputs) marks.video.reset();
        if (marks.audio > inputs) marks.audio.reset();
        it = it->first > outputs || marks == PendingRoutes{} ? pending_.erase(it) : std::next(it);
    }
}

}  // namespace grid
