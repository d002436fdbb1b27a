#pragma once
// The measurements, each for one side, each giving rows of the table.

#include "BenchPort.h"
#include "Stats.h"

#include <vector>

namespace bench {

// 1000 unless the command line asks for fewer, for a quick look.
extern std::size_t samplesPerMeasure;
// A share of it, at least one, for measures whose samples take seconds.
std::size_t Fewer(std::size_t divisor);

std::vector<Row> SendLatency(const Side& side);
std::vector<Row> ReceiveDelivery(const Side& side);
std::vector<Row> Throughput(const Side& side);
std::vector<Row> IdleCost(const Side& side);
std::vector<Row> StopTimes(const Side& side);
std::vector<Row> Hangup(const Side& side);
// Start-up and channel-table sync of the panel itself.
std::vector<Row> PanelCosts();
// The panel back on a replugged line, and its cost while it waits for one.
std::vector<Row> Replug();
// A flood of replies through the window with its traffic log open, closed, absent.
std::vector<Row> TrafficLogFlood();
// ROUTE requests through the remote-control server beside the switch button.
std::vector<Row> RemoteRequests();
// A 128-route scene recalled with gap 0, beside its bytes in one SendData.
std::vector<Row> SceneRecallCost();
// ROUTE requests and the event loop with --log on a FIFO whose reader stops.
std::vector<Row> StalledLogReader();

// CPU time of the whole process so far.
Nanos ProcessCpu();

}  // namespace bench
