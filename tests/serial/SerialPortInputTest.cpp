// The platform port's receive side on a pseudo-terminal, below the workers:
// what one read may deliver, and what a purge forgets.

#include "PtyPair.h"

#include "serial/CommNotifications.h"
#include "serial/posix/PosixSerial.h"

#include <gtest/gtest.h>

#include <array>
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
    std::this_thread::sleep_for(50ms);
    // The lone 0xFF is taken and held as the start of a mark.
    ASSERT_EQ(port->StartRead(buffer.data(), ReceiveBufferSize, count), TIoStatus::Pending);
    pty.Write(std::string(ReceiveBufferSize, 'A'));
    std::this_thread::sleep_for(50ms);  // all of it waits in the driver for one read
    count = FinishPendingRead();
    EXPECT_LE(count, ReceiveBufferSize);
    EXPECT_EQ(std::string(buffer.data() + ReceiveBufferSize, 8), "########");
}

TEST_F(PortOnPty, APurgeForgetsAHalfReadMark)
{
    StopMarking();
    std::uint32_t count = 0;
    pty.Write("\xff"s);
    std::this_thread::sleep_for(50ms);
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

}  // namespace
