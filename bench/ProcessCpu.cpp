#include "Measures.h"

#include <ctime>

namespace bench {

std::size_t samplesPerMeasure = 1000;

Nanos ProcessCpu()
{
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return std::chrono::seconds(t.tv_sec) + Nanos(t.tv_nsec);
}

}  // namespace bench
