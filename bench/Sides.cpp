/*
 * Lists the three port sides measured side by side. Only the TComm side carries a 100 ms quiet
 * interval.
 */
#include "BenchPort.h"

namespace bench {

std::unique_ptr<BenchPort> MakePlainPort();
std::unique_ptr<BenchPort> MakeTCommPort();
std::unique_ptr<BenchPort> MakeQtPort();

std::vector<Side> Sides()
{
    return {{"write/poll+read", MakePlainPort},
            {"TComm", MakeTCommPort, std::chrono::milliseconds(100)},
            {"QSerialPort", MakeQtPort}};
}

}  // namespace bench
