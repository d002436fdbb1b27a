#pragma once
// Percentiles of a set of samples, and the table they are printed in.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace bench {

using Nanos = std::chrono::nanoseconds;

struct Summary {
    std::size_t count = 0;
    double p50 = 0;  // in the row's unit
    double p99 = 0;
    double max = 0;
};

// Nearest-rank percentiles; for a rate "higher is better", so the worst
// samples are the lowest: p99 and max then name the 1 % and 0 % points.
Summary Summarise(std::vector<double> samples, bool higherIsBetter = false);
double Micros(Nanos d);

struct Row {
    std::string measure;
    std::string side;
    std::string unit;
    std::optional<Summary> summary;  // none: not measurable, see note
    std::string note;
    double baseline = 0;  // the same figure with nothing under test, where one is taken
};

// The measured row of a side, or with no side the measure's first row (its
// limit); none when that row holds no figures.
const Row* FindRow(const std::vector<Row>& rows, const std::string& measure, const std::string& side = {});

// Prints the rows, with each row's p50 also as a ratio to the p50 of the
// measure's first row (its limit) and of the peer's row.
void PrintTable(const std::vector<Row>& rows, const std::string& peerSide);

}  // namespace bench
