// The preselected crosspoints as a table of clicks and the routes they make.

#include "grid/Preselection.h"

#include <gtest/gtest.h>

namespace {

// One call to Preselection::Toggle, applied in order: the output, the input and the mode letter
// ('M', 'V' or 'A').
struct ClickOn {
    int output;
    int input;
    char mode;
};

// Each case starts a fresh Preselection, applies its clicks in order and compares Routes() with
// the expected list.
struct PreselectionCase {
    const char* what;
    std::vector<ClickOn> clicks;
    std::vector<scenes::SceneRoute> routes;
};

// Clicks are (output, input, mode) but routes come back as (input, output, mode), sorted by
// output. For example, video and audio from input 7 on output 5 merge into one 'M' route, and 'M'
// followed by 'V' on the same crosspoint leaves only 'A'.
const PreselectionCase kCases[] = {
    {"one of each mode", {{1, 2, 'M'}, {2, 3, 'V'}, {3, 4, 'A'}}, {{2, 1, 'M'}, {3, 2, 'V'}, {4, 3, 'A'}}},
    {"video and audio from one input make one route", {{5, 7, 'V'}, {5, 7, 'A'}}, {{7, 5, 'M'}}},
    {"video and audio from two inputs stay two", {{5, 7, 'V'}, {5, 8, 'A'}}, {{7, 5, 'V'}, {8, 5, 'A'}}},
    {"a second click takes the mark back", {{1, 2, 'M'}, {1, 2, 'M'}}, {}},
    {"a video-only click takes back half", {{1, 2, 'M'}, {1, 2, 'V'}}, {{2, 1, 'A'}}},
    {"a later input replaces the earlier", {{4, 1, 'M'}, {4, 9, 'V'}}, {{9, 4, 'V'}, {1, 4, 'A'}}},
    {"in order of output", {{9, 1, 'M'}, {2, 1, 'M'}, {128, 128, 'A'}}, {{1, 2, 'M'}, {1, 9, 'M'}, {128, 128, 'A'}}},
};

TEST(PreselectionTest, ClicksMakeTheseRoutes)
{
    for (const PreselectionCase& test : kCases) {
        SCOPED_TRACE(test.what);
        // A new object for each case, so no case sees the clicks of another.
        grid::Preselection preselection;
        for (const ClickOn& click : test.clicks) preselection.Toggle(click.output, click.input, click.mode);
        EXPECT_EQ(preselection.Routes(), test.routes);
        EXPECT_EQ(preselection.Empty(), test.routes.empty());
    }
}

TEST(PreselectionTest, FittingASmallerMatrixDropsWhatLiesBeyond)
{
    grid::Preselection preselection;
    preselection.Toggle(2, 3, 'V');
    preselection.Toggle(2, 9, 'A');
    preselection.Toggle(6, 1, 'M');
    // The expected result shows that the first argument bounds inputs and the second bounds
    // outputs: input 9 and output 6 are dropped, while input 3 on output 2 stays.
    preselection.Fit(8, 4);
    EXPECT_EQ(preselection.Routes(), (std::vector<scenes::SceneRoute>{{3, 2, 'V'}}));
    // Output 2 keeps video from input 3 and loses its audio.
    EXPECT_EQ(preselection.Of(2), (grid::PendingRoutes{3, std::nullopt}));
    // Zero inputs and zero outputs drop every mark.
    preselection.Fit(0, 0);
    EXPECT_TRUE(preselection.Empty());
}

}  // namespace
