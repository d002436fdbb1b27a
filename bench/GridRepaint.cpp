// 13. A status reply of 128 outputs, every one of them changed, to the
// screen: through the routing model into the crosspoint grid (128 x 128, at
// its smallest zoom so that every cell is in view) and its repaint, beside
// the status box's own refill from the same reply, each as far as the event
// loop has painted it. The model's reading alone is a third row. Two replies
// take turns, so each sample moves every route.

#include "MainThreadWait.h"
#include "Measures.h"
#include "SettingsFolder.h"

#include "grid/CrosspointModel.h"
#include "grid/CrosspointView.h"
#include "protocol/Replies.h"
#include "routing/RoutingModel.h"
#include "sim/PtyPair.h"
#include "window/TForm1.h"

#include <QApplication>

#include <cstdio>
#include <string>

namespace bench {
namespace {

constexpr int kChannels = 128;

// "A001->V002:A002;" for every output, each from the input shift places on.
std::string StatusReply(int shift)
{
    std::string reply;
    char line[32];
    for (int output = 1; output <= kChannels; ++output) {
        const int input = (output + shift) % kChannels + 1;
        std::snprintf(line, sizeof line, "A%03d->V%03d:A%03d;", output, input, input);
        reply += line;
    }
    return reply;
}

// Until every paint the change asked for is on the (offscreen) screen.
void Painted() { QApplication::processEvents(); }

}  // namespace

std::vector<Row> GridRepaint()
{
    const std::string measure = "13 status reply to screen";
    const std::string replies[] = {StatusReply(0), StatusReply(1)};

    sim::PtyPair pty;
    const ShortLink link("vg", pty.SlavePath());
    SettingsFolder folder("velmora-bench-grid", link.Path());
    TForm1 form(folder.Folder());
    WaitShown(form);

    routing::RoutingModel routing;
    routing.SetSize({kChannels, kChannels});
    grid::CrosspointModel crosspoints(routing, [&](routing::Listener listener) { return routing.Subscribe(listener); });
    grid::CrosspointView view;
    view.SetCrosspoints(crosspoints);
    view.Zoom(-(grid::CrosspointView::kDefaultCell - grid::CrosspointView::kSmallestCell));
    view.resize(1400, 1400);
    WaitShown(view);

    std::vector<double> statusBox;
    std::vector<double> model;
    std::vector<double> grid;
    for (std::size_t i = 0; i < Fewer(5); ++i) {
        const std::string& reply = replies[i % 2];
        auto start = Clock::now();
        form.ShowRouteStatus(protocol::PrepareReplyText(reply));
        Painted();
        statusBox.push_back(Micros(Clock::now() - start));

        start = Clock::now();
        routing.Received(reply);
        Painted();
        grid.push_back(Micros(Clock::now() - start));
    }
    // The model's reading alone, without a grid following it.
    routing::RoutingModel alone;
    alone.SetSize({kChannels, kChannels});
    for (std::size_t i = 0; i < Fewer(5); ++i) {
        const auto start = Clock::now();
        alone.Received(replies[i % 2]);
        model.push_back(Micros(Clock::now() - start));
    }
    return {{measure, "status box", "us", Summarise(statusBox), "its first 800 bytes, as it shows them"},
            {measure, "routing model", "us", Summarise(model), "the whole reply read, no grid"},
            {measure, "crosspoint grid", "us", Summarise(grid), "model, 512 cells told, 128 x 128 in view repainted"}};
}

}  // namespace bench
