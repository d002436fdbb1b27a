#include "StatusLine.h"

namespace routing {
namespace {

constexpr int kMostDigits = 3;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Walks the line through the form; stops where the line ends or leaves it.
class FormWalk {
public:
    explicit FormWalk(std::string_view line) : rest(line) {}

    bool Ended() const { return rest.empty(); }

    // The literal text, or as much of its start as the line still holds.
    bool Text(std::string_view text)
    {
        const std::string_view here = rest.substr(0, text.size());
        if (here != text.substr(0, here.size())) return false;
        rest.remove_prefix(here.size());
        return true;
    }

    // 1 to kMostDigits digits; fewer than one only when the line ends first.
    bool Number(int& value)
    {
        int digits = 0;
        value = 0;
        while (digits < kMostDigits && !rest.empty() && IsDigit(rest.front())) {
            value = value * 10 + (rest.front() - '0');
            rest.remove_prefix(1);
            ++digits;
        }
        return digits > 0 || rest.empty();
    }

private:
    std::string_view rest;
};

}  // namespace

StatusLineReading ReadStatusLine(std::string_view line)
{
    using Kind = StatusLineReading::Kind;
    StatusLineReading reading;
    StatusRoute& route = reading.route;
    FormWalk walk(line);
    const bool follows = walk.Text("A") && walk.Number(route.output) && walk.Text("->V") && walk.Number(route.video) &&
                         walk.Text(":A") && walk.Number(route.audio);
    if (!follows || line.empty()) return {Kind::Other, {}};
    if (walk.Ended()) return {Kind::Unfinished, {}};
    if (walk.Text(";") && walk.Ended()) return {Kind::Route, route};
    return {Kind::Other, {}};
}

}  // namespace routing
