// TComm with its default line settings, as the main window uses it.

#include "BenchPort.h"

#include "serial/TComm.h"

#include <algorithm>
#include <stdexcept>

namespace bench {
namespace {

// Drives TComm through the BenchPort hooks. Its receive and hang-up callbacks go to onData and
// onHangup, and only when those are set, so a measure sets only the hooks it needs.
class TCommPort : public BenchPort {
public:
    TCommPort() : comm_(nullptr)
    {
        comm_.OnReceiveData = [this](TComm*, const char* bytes, std::uint16_t count) {
            if (onData)
                onData(bytes, count);
        };
        comm_.OnRequestHangup = [this](TComm*) {
            if (onHangup)
                onHangup();
        };
    }

    void Open(const std::string& path) override
    {
        comm_.SetCommName(path);
        try {
            comm_.OpenPort();
        } catch (const ECommsError& e) {
            // TComm's ECommsError is rethrown as std::runtime_error, so a failed Open looks the
            // same to the measures on every side.
            throw std::runtime_error(e.what());
        }
    }

    void Close() override { comm_.ClosePort(); }

    void Send(const char* bytes, std::size_t count) override
    {
        while (count > 0) {
            // SendData takes a 16-bit count, so larger sends go out in pieces. For example, 65536
            // bytes go as 65535 and then 1.
            const auto part = std::uint16_t(std::min<std::size_t>(count, 65535));
            comm_.SendData(bytes, part);
            bytes += part;
            count -= part;
        }
    }

private:
    TComm comm_;
};

}  // namespace

std::unique_ptr<BenchPort> MakeTCommPort() { return std::make_unique<TCommPort>(); }

}  // namespace bench
