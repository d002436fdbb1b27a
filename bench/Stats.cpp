/*
 * Reduces sample vectors to nearest-rank p50, p99 and max, and prints rows as a fixed-width table.
 * PrintTable groups rows by measure. It uses FindRow to locate each measure's first row (its
 * limit) and the peer side's row, and Ratio divides their p50s. Rows without a summary print only
 * their note.
 */
#include "Stats.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>

namespace bench {

// For example, 1500 ns becomes 1.5.
double Micros(Nanos d) { return double(d.count()) / 1000.0; }

Summary Summarise(std::vector<double> samples, bool higherIsBetter)
{
    Summary s;
    s.count = samples.size();
    // With no samples, the summary keeps count 0 and all figures 0.
    if (samples.empty())
        return s;
    if (higherIsBetter)
        std::sort(samples.begin(), samples.end(), std::greater<>());
    else
        std::sort(samples.begin(), samples.end());
    const auto rank = [&](double p) {
        // The index is ceil(p × n) − 1. For n = 200 and p = 0.99 that is 197, the 198th sample.
        // The min guards against rounding past the end.
        const auto index = std::size_t(std::ceil(p * double(samples.size()))) - 1;
        return samples[std::min(index, samples.size() - 1)];
    };
    s.p50 = rank(0.50);
    s.p99 = rank(0.99);
    // The last element is the worst sample: the largest time, or the lowest rate when sorted
    // descending.
    s.max = samples.back();
    return s;
}

const Row* FindRow(const std::vector<Row>& rows, const std::string& measure, const std::string& side)
{
    // Only the first matching row counts. If that row has no summary, the result is null even when
    // a later row matches.
    for (const Row& r : rows)
        if (r.measure == measure && (side.empty() || r.side == side))
            return r.summary ? &r : nullptr;
    return nullptr;
}

namespace {

std::string Ratio(const Row& row, const Row* other)
{
    // Gives an empty cell when no row was found, when the row is its own limit or peer, or when
    // the divisor's p50 is 0.
    if (!other || other == &row || other->summary->p50 == 0)
        return "";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", row.summary->p50 / other->summary->p50);
    return text;
}

}  // namespace

void PrintTable(const std::vector<Row>& rows, const std::string& peerSide)
{
    // Rows of one measure together, measures in the order they were taken.
    std::vector<const Row*> ordered;
    for (const Row& first : rows) {
        const bool seen = std::any_of(ordered.begin(), ordered.end(),
                                      [&](const Row* r) { return r->measure == first.measure; });
        if (!seen)
            for (const Row& r : rows)
                if (r.measure == first.measure)
                    ordered.push_back(&r);
    }
    // Numbered measures in their order, anything else after them.
    const auto number = [](const Row* r) {
        // Only the first character is compared. "10 remote" and "1 send" both give '1', so the
        // stable sort keeps them in the order they were taken.
        return std::isdigit(static_cast<unsigned char>(r->measure[0])) ? r->measure[0] : '~';
    };
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&](const Row* a, const Row* b) { return number(a) < number(b); });
    std::printf("%-36s %-16s %6s %10s %10s %10s %-6s %7s %7s\n", "measure", "side", "n", "p50", "p99",
                "max", "unit", "/limit", "/peer");
    std::string lastMeasure;
    for (const Row* row : ordered) {
        const Row& r = *row;
        // A blank line separates one measure's rows from the next.
        if (r.measure != lastMeasure && !lastMeasure.empty())
            std::printf("\n");
        lastMeasure = r.measure;
        if (!r.summary) {
            std::printf("%-36s %-16s %s\n", r.measure.c_str(), r.side.c_str(), r.note.c_str());
            continue;
        }
        const Summary& s = *r.summary;
        std::printf("%-36s %-16s %6zu %10.1f %10.1f %10.1f %-6s %7s %7s%s%s\n", r.measure.c_str(),
                    r.side.c_str(), s.count, s.p50, s.p99, s.max, r.unit.c_str(),
                    Ratio(r, FindRow(rows, r.measure)).c_str(),
                    Ratio(r, FindRow(rows, r.measure, peerSide)).c_str(), r.note.empty() ? "" : "  ",
                    r.note.c_str());
    }
}

}  // namespace bench
