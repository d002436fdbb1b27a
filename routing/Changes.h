#pragma once
// The routing model's values and the changes it tells its subscribers
// (a grid repaints a cell, a remote client hears an event).

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace routing {

using TimePoint = std::chrono::system_clock::time_point;

enum class Signal { Video, Audio };

enum class Origin {
    Unknown,   // nothing known: never sent, never read back
    ReadBack,  // as the switcher's last status reply said
    Sent,      // as this panel last commanded, not read back since
};

// One signal of one output.
struct Crosspoint {
    std::optional<int> input;  // none while unknown
    Origin origin = Origin::Unknown;
    TimePoint at{};            // when it was sent or read back
    bool operator==(const Crosspoint&) const = default;
};

struct OutputRoutes {
    Crosspoint video;
    Crosspoint audio;
    bool operator==(const OutputRoutes&) const = default;
};

struct MatrixSize {
    int inputs = 0;
    int outputs = 0;
    bool operator==(const MatrixSize&) const = default;
};

// An output's input or origin changed (a route confirmed as it was sent
// changes its origin). A new stamp alone is no change.
struct RouteChange {
    int output = 0;
    Signal signal = Signal::Video;
    Crosspoint now;
    bool operator==(const RouteChange&) const = default;
};

struct LockChange {
    int output = 0;
    bool locked = false;
    bool operator==(const LockChange&) const = default;
};

// Told before the route and lock changes the new size brings.
struct SizeChange {
    MatrixSize size;
    bool operator==(const SizeChange&) const = default;
};

using Change = std::variant<RouteChange, LockChange, SizeChange>;
using Listener = std::function<void(const Change&)>;

// Holds a listener in; dropping it (or the model going) ends the calls.
class Subscription {
public:
    Subscription() = default;

private:
    friend class Listeners;
    explicit Subscription(std::shared_ptr<const Listener> listener) : listener_(std::move(listener)) {}
    std::shared_ptr<const Listener> listener_;
};

// The listeners of one model; each lives as long as its subscription.
class Listeners {
public:
    Subscription Add(Listener listener);
    // Listeners added or dropped by a listener count from the next change.
    void Tell(const Change& change);

private:
    std::vector<std::weak_ptr<const Listener>> listeners_;
};

}  // namespace routing
