/*
 * Checks TotalTimeoutDeadline, which adds multiplier × bytes + constant milliseconds to a given
 * start, and gives no deadline when that sum is zero or more than a day.
 */
#include "serial/posix/PollTimeout.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace {

using namespace std::chrono_literals;

// Used to push the product and the sum far past a day.
constexpr std::uint32_t Max = std::numeric_limits<std::uint32_t>::max();

struct TotalCase {
    std::uint32_t Multiplier;
    std::uint32_t Count;
    std::uint32_t Constant;
    std::optional<std::chrono::milliseconds> After;  // none: no deadline
};

TEST(TotalTimeout, MultiplierTimesBytesPlusConstantUpToADay)
{
    // Worked examples: 2 × 9 + 5 = 23 ms. 1000 × 86400 = 86,400,000 ms, which is exactly 24 h and
    // still allowed, while one more millisecond gives none. An all-zero sum gives none, and a
    // constant alone counts.
    const TotalCase cases[] = {
        {0, 2048, 0, std::nullopt},
        {0, 9, 150, 150ms},
        {2, 9, 5, 23ms},
        {1000, 86400, 0, 24h},
        {1000, 86400, 1, std::nullopt},  // beyond a day
        {Max, 4000, 0, std::nullopt},    // beyond what the clock holds
        {Max, 65535, Max, std::nullopt},
        {Max, Max, Max, std::nullopt},
    };
    const auto now = std::chrono::steady_clock::now();
    for (const auto& c : cases) {
        const auto deadline = PosixSerial::TotalTimeoutDeadline(now, c.Multiplier, c.Count, c.Constant);
        const auto row = ::testing::Message() << c.Multiplier << " x " << c.Count << " + " << c.Constant;
        ASSERT_EQ(deadline.has_value(), c.After.has_value()) << row;
        if (deadline) {
            // The deadline is built from the same now, so the difference must match exactly.
            EXPECT_EQ(*deadline - now, *c.After) << row;
        }
    }
}

}  // namespace
