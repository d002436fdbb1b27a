#include "BenchPort.h"

namespace bench {

std::unique_ptr<BenchPort> MakePlainPort();
std::unique_ptr<BenchPort> MakeTCommPort();
#ifdef VELMORA_BENCH_QSERIALPORT
std::unique_ptr<BenchPort> MakeQtPort();
#endif

std::vector<Side> Sides()
{
    std::vector<Side> sides{{"write/poll+read", MakePlainPort}, {"TComm", MakeTCommPort, std::chrono::milliseconds(100)}};
#ifdef VELMORA_BENCH_QSERIALPORT
    sides.push_back({"QSerialPort", MakeQtPort});
#endif
    return sides;
}

}  // namespace bench
