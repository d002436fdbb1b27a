/*
 * Holds the sample count and its reduced share, and reads the process's CPU time.
 */
#include "Measures.h"

#include <algorithm>
#include <ctime>

namespace bench {

std::size_t samplesPerMeasure = 1000;

// Example: 1000 / 50 gives 20; with 10 samples, 10 / 50 gives 0, raised to 1.
std::size_t Fewer(std::size_t divisor) { return std::max<std::size_t>(samplesPerMeasure / divisor, 1); }

Nanos ProcessCpu()
{
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return std::chrono::seconds(t.tv_sec) + Nanos(t.tv_nsec);
}

}  // namespace bench
