#pragma once
// One side of a benchmark: the panel's end of a line, opened by path and
// driven from the Qt main thread. Three of them are compared: plain
// write / poll + read (the limit), TComm, and Qt's QSerialPort (the peer).

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bench {

class BenchPort {
public:
    virtual ~BenchPort() = default;
    // Throws std::runtime_error when the port does not open.
    virtual void Open(const std::string& path) = 0;
    virtual void Close() = 0;
    virtual void Send(const char* bytes, std::size_t count) = 0;

    // Assigned before Open. Called on the thread on which the side delivers:
    // the main thread for TComm and QSerialPort, the reader thread for the
    // limit.
    std::function<void(const char* bytes, std::size_t count)> onData;
    std::function<void()> onHangup;
};

struct Side {
    std::string name;
    std::function<std::unique_ptr<BenchPort>()> make;
    // How long the side waits for quiet before it delivers a reply.
    std::chrono::nanoseconds quietInterval{0};
};

// The limit first, TComm second, QSerialPort third when it was built.
std::vector<Side> Sides();

}  // namespace bench
