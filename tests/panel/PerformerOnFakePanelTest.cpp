// Remote requests on a panel without a window: which path each command takes
// (routes as the buttons send them, shown in the protocol label; the status
// query to the port only) is seen directly, where the line shows the same
// bytes either way.

#include "FakePanel.h"

#include "remote/Performer.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Sent = FakePanel::Sent;

struct Case {
    const char* name;
    remote::Request request;
    std::vector<Sent> sent;
    std::string reply;  // the answer when it comes at once
};

TEST(PerformerOnFakePanel, EachRequestTakesTheWindowsPath)
{
    const std::vector<Case> cases = {
        {"route", remote::RouteRequest{3, 2, 'V'}, {{"00V03V02", true}}, "OK\n"},
        {"route to all", remote::RouteToAllRequest{12}, {{"00VM12TOALL", true}}, "OK\n"},
        {"status query", remote::QueryRequest{}, {{"00QUERY00", false}}, ""},
        {"ID", remote::IdRequest{}, {}, "ERR unknown\n"},
        {"state", remote::StateRequest{}, {}, "OK line=up inputs=0 outputs=0 port=COM7\n"},
    };
    for (const Case& c : cases) {
        FakePanel panel;
        panel.portName = "COM7";
        remote::Performer performer(panel);
        QObject client;
        std::optional<remote::Outcome> outcome;
        // STATE reads the counts of the (never opened) settings: it answers 0.
        performer.Perform(c.request, client, [&](remote::Outcome done) { outcome = done; });
        EXPECT_EQ(panel.sent, c.sent) << c.name;
        if (!c.reply.empty()) {
            ASSERT_TRUE(outcome) << c.name;
            EXPECT_EQ(outcome->reply, c.reply) << c.name;
        }
    }
}

TEST(PerformerOnFakePanel, ARouteOnALineDownIsRefusedAndCountsAsWritten)
{
    FakePanel panel;
    panel.lineUp = false;
    remote::Performer performer(panel);
    QObject client;
    std::optional<remote::Outcome> outcome;
    performer.Perform(remote::RouteRequest{1, 1, 'M'}, client, [&](remote::Outcome done) { outcome = done; });
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->reply, "ERR line down\n");
    EXPECT_TRUE(performer.Written(outcome->send));
}

}  // namespace
