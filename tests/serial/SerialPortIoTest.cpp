// The platform port on a pseudo-terminal, below the workers: what one read
// may deliver, what a purge forgets, and how long a write may wait.

#include "PtyPair.h"

#include "serial/CommNotifications.h"
#include "serial/posix/PosixSerial.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <memory>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using namespace PosixSerial;

class PortOnPty : public ::testing::Test {
protected:
    void SetUp() override
    {
        OpenFailure failure = OpenFailure::None;
        port = SerialPort::Open(pty.SlavePath(), failure);
        ASSERT_TRUE(port);
        port->ApplyTimeouts(Timeouts{});
        port->ApplyLineSettings(LineSettings{});
    }

    // Bytes that the line discipline took in before our marking was in
    // force: a 0xFF among them is not doubled.
    void StopMarking() const
    {
        termios tio = pty.SlaveSettings();
        tio.c_iflag &= ~PARMRK;
        pty.SetSlaveSettings(tio);
    }

    // Waits for the read started before to finish and answers its count.
    std::uint32_t FinishPendingRead()
    {
        EXPECT_EQ(port->WaitForReceive(stop), TReceiveWait::ReadFinished);
        std::uint32_t count = 0;
        EXPECT_EQ(port->FinishRead(count), TIoStatus::Completed);
        return count;
    }

    PtyPair pty;
    std::unique_ptr<SerialPort> port;
    EventFd stop;
    // The receive buffer with a guard behind it that no read may touch.
    std::array<char, ReceiveBufferSize + 8> buffer{};
};

TEST_F(PortOnPty, AReadNeverDeliversMoreThanItsBuffer)
{
    StopMarking();
    buffer.fill('#');
    std::uint32_t count = 0;
    pty.Write("\xff"s);
    std::this_thread::sleep_for(100ms);
    // The lone 0xFF is taken and held as the start of a mark.
    ASSERT_EQ(port->StartRead(buffer.data(), ReceiveBufferSize, count), TIoStatus::Pending);
    pty.Write(std::string(ReceiveBufferSize, 'A'));
    std::this_thread::sleep_for(100ms);  // all of it waits in the driver for one read
    count = FinishPendingRead();
    EXPECT_LE(count, ReceiveBufferSize);
    EXPECT_EQ(std::string(buffer.data() + ReceiveBufferSize, 8), "########");
}

TEST_F(PortOnPty, APurgeForgetsAHalfReadMark)
{
    StopMarking();
    std::uint32_t count = 0;
    pty.Write("\xff"s);
    std::this_thread::sleep_for(100ms);
    ASSERT_EQ(port->StartRead(buffer.data(), ReceiveBufferSize, count), TIoStatus::Pending);
    port->PurgeInput();

    port->ApplyLineSettings(LineSettings{});  // marking again
    pty.Write("\0B"s);
    ASSERT_EQ(FinishPendingRead(), 2u);
    EXPECT_EQ(std::string(buffer.data(), 2), "\0B"s);
    std::uint32_t errors = 0;
    EXPECT_EQ(port->ClearErrors(errors), TIoStatus::Completed);
    EXPECT_EQ(errors, 0u);
}

// Multiplier x bytes far beyond what the clock can count: no deadline, so
// the write waits for XON (or the stop) instead of ending at once and being
// continued without end.
TEST_F(PortOnPty, AWriteTimeoutBeyondADayIsNone)
{
    Timeouts timeouts;
    timeouts.WriteTotalMultiplier = std::numeric_limits<std::uint32_t>::max();
    port->ApplyTimeouts(timeouts);
    pty.Write("\x13"s);  // XOFF
    std::this_thread::sleep_for(100ms);
    const std::string request(4000, 'A');
    std::uint32_t written = 0;
    ASSERT_EQ(port->StartWrite(request.data(), static_cast<std::uint32_t>(request.size()), written),
              TIoStatus::Pending);

    std::thread stopper([&] {
        std::this_thread::sleep_for(300ms);
        stop.Set();
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(port->WaitForWrite(stop), TWriteWait::Stop);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 250ms);
    stopper.join();
}

}  // namespace
