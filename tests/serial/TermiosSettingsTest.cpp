/*
 * Checks the pure functions that turn LineSettings into terminal settings and modem-line changes:
 * BuildTermios, SetParityBits, SetInputMarking, StandardSpeed and ModemLinesFor. No port is
 * opened, and sys/ioctl.h is needed only for the TIOCM_* bits. Every termios case starts from
 * Cooked(), so any flag the builder fails to clear or set shows up as a mismatch.
 */
#include "serial/posix/PosixSerial.h"

#include <sys/ioctl.h>

#include <gtest/gtest.h>

namespace {

using namespace PosixSerial;

// A termios that looks like a cooked tty with every flag we must clear.
termios Cooked()
{
    termios tio{};
    // Every one of these input flags must come out cleared in the raw line.
    tio.c_iflag = ICRNL | IXANY | IGNBRK | BRKINT | ISTRIP | IGNPAR | INPCK;
    tio.c_oflag = OPOST | ONLCR;
    tio.c_cflag = CS7 | PARENB | CSTOPB | HUPCL;
    tio.c_lflag = ICANON | ECHO | ISIG | IEXTEN;
    ::cfsetispeed(&tio, B38400);
    ::cfsetospeed(&tio, B38400);
    return tio;
}

TEST(TermiosSettings, DefaultsGiveTheSwitcherLine)
{
    termios tio = Cooked();
    // The defaults must give 9600 baud, 8 data bits, no parity, one stop bit and no hardware flow,
    // with XON/XOFF both ways (VSTART 17, VSTOP 19). PARMRK stays on and the line is raw. VMIN 1
    // with VTIME 0 makes a read return as soon as one byte is there.
    ASSERT_TRUE(BuildTermios(tio, LineSettings{}));
    EXPECT_EQ(::cfgetospeed(&tio), B9600);
    EXPECT_EQ(::cfgetispeed(&tio), B9600);
    EXPECT_EQ(tio.c_cflag & CSIZE, CS8);
    EXPECT_EQ(tio.c_cflag & (PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS), 0u);
    // CLOCAL ignores the modem control lines and CREAD turns the receiver on. Both are needed
    // whatever the other settings are.
    EXPECT_EQ(tio.c_cflag & (CLOCAL | CREAD), CLOCAL | CREAD);
    EXPECT_EQ(tio.c_iflag & (IXON | IXOFF), IXON | IXOFF);
    EXPECT_EQ(tio.c_iflag & (IXANY | ICRNL | IGNBRK | BRKINT | ISTRIP | IGNPAR | INPCK), 0u);
    EXPECT_EQ(tio.c_iflag & PARMRK, PARMRK);
    EXPECT_EQ(tio.c_cc[VSTART], 17);
    EXPECT_EQ(tio.c_cc[VSTOP], 19);
    EXPECT_EQ(tio.c_oflag & OPOST, 0u);
    EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
    EXPECT_EQ(tio.c_cc[VMIN], 1);
    EXPECT_EQ(tio.c_cc[VTIME], 0);
}

struct FrameCase {
    std::uint8_t ByteSize;
    std::uint8_t StopBits;
    bool Accepted;
    tcflag_t Size;
    bool Cstopb;
};

// Cooked() has CSTOPB: stop bits that cannot be done keep it, and everything
// else is set.
TEST(TermiosSettings, FrameSizesAndStopBits)
{
    // With 5 data bits, StopBits 1 is accepted and StopBits 2 refused. With 6 to 8 data bits, 1 is
    // refused and 2 accepted. A refused stop value leaves Cooked's CSTOPB set. The 4- and 9-bit
    // rows are refused, yet their StopBits 0 still clears CSTOPB, so stop bits and data size are
    // applied separately.
    const FrameCase cases[] = {
        {5, 0, true, CS5, false}, {6, 0, true, CS6, false}, {7, 0, true, CS7, false}, {8, 0, true, CS8, false},
        {5, 1, true, CS5, true},  // 1.5 stop bits: CSTOPB with 5 data bits
        {6, 1, false, CS6, true}, {7, 1, false, CS7, true}, {8, 1, false, CS8, true},
        {5, 2, false, CS5, true}, {6, 2, true, CS6, true},  {7, 2, true, CS7, true},  {8, 2, true, CS8, true},
        {4, 0, false, CS8, false}, {9, 0, false, CS8, false},  // the raw base's size
    };
    for (const auto& c : cases) {
        termios tio = Cooked();
        LineSettings settings;
        settings.ByteSize = c.ByteSize;
        settings.StopBits = c.StopBits;
        // BuildTermios changes tio even when it returns false, so each row is checked for both the
        // result and the flags.
        const bool accepted = BuildTermios(tio, settings);
        const auto row = ::testing::Message() << int(c.ByteSize) << " bits, stop " << int(c.StopBits);
        EXPECT_EQ(accepted, c.Accepted) << row;
        EXPECT_EQ(tio.c_cflag & CSIZE, c.Size) << row;
        EXPECT_EQ((tio.c_cflag & CSTOPB) != 0, c.Cstopb) << row;
        // A refused frame still gets the raw base and every other part.
        EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u) << row;
        // Every row, refused or not, has PARMRK, IXON and IXOFF set, with ICRNL and IXANY cleared.
        EXPECT_EQ(tio.c_iflag & (ICRNL | IXANY | PARMRK | IXON | IXOFF), PARMRK | IXON | IXOFF) << row;
        EXPECT_EQ(tio.c_oflag & OPOST, 0u) << row;
        EXPECT_EQ(tio.c_cflag & (PARENB | CLOCAL | CREAD), CLOCAL | CREAD) << row;
        EXPECT_EQ(::cfgetospeed(&tio), B9600) << row;
    }
}

TEST(TermiosSettings, ParityModes)
{
    // Indexed by the parity value: 0 none, 1 odd, 2 even, 3 mark (CMSPAR with PARODD), 4 space
    // (CMSPAR alone).
    const tcflag_t expected[] = {0, PARENB | PARODD, PARENB, PARENB | CMSPAR | PARODD, PARENB | CMSPAR};
    for (std::uint8_t parity = 0; parity < 5; ++parity) {
        termios tio = Cooked();
        SetParityBits(tio, parity);
        EXPECT_EQ(tio.c_cflag & (PARENB | PARODD | CMSPAR), expected[parity]) << int(parity);
    }
    termios tio = Cooked();
    // Marking on adds INPCK and PARMRK and clears IGNPAR, IGNBRK and BRKINT, so parity errors and
    // breaks reach the reader marked rather than dropped. Marking off clears only INPCK, and
    // PARMRK stays.
    SetInputMarking(tio, true);
    EXPECT_EQ(tio.c_iflag & (INPCK | PARMRK | IGNPAR | IGNBRK | BRKINT), INPCK | PARMRK);
    SetInputMarking(tio, false);
    EXPECT_EQ(tio.c_iflag & (INPCK | PARMRK), PARMRK);
}

struct FlowCase {
    bool OutX;
    bool InX;
    bool Cts;
    LineControl Rts;
    tcflag_t Iflag;
    tcflag_t Cflag;
};

TEST(TermiosSettings, FlowControlNeverSetsIxany)
{
    const FlowCase cases[] = {
        {true, true, false, LineControl::Enable, IXON | IXOFF, 0},
        {true, false, false, LineControl::Enable, IXON, 0},
        {false, true, false, LineControl::Enable, IXOFF, 0},
        {false, false, false, LineControl::Disable, 0, 0},
        {false, false, true, LineControl::Enable, 0, CRTSCTS},
        {false, false, false, LineControl::Handshake, 0, CRTSCTS},
        {false, false, false, LineControl::Toggle, 0, 0},
    };
    for (const auto& c : cases) {
        termios tio = Cooked();
        // CRTSCTS is set beforehand, so the rows expecting 0 prove that the builder clears it.
        tio.c_cflag |= CRTSCTS;
        LineSettings settings;
        settings.OutX = c.OutX;
        settings.InX = c.InX;
        settings.OutxCtsFlow = c.Cts;
        settings.RtsControl = c.Rts;
        // With TxContinueOnXoff false, IXANY is never set, whatever the other settings are.
        settings.TxContinueOnXoff = false;
        // The chosen start and stop characters must reach VSTART and VSTOP in every row.
        settings.XonChar = 'Q';
        settings.XoffChar = 'S';
        ASSERT_TRUE(BuildTermios(tio, settings));
        EXPECT_EQ(tio.c_iflag & (IXON | IXOFF | IXANY), c.Iflag);
        EXPECT_EQ(tio.c_cflag & CRTSCTS, c.Cflag);
        EXPECT_EQ(tio.c_cc[VSTART], 'Q');
        EXPECT_EQ(tio.c_cc[VSTOP], 'S');
    }
}

TEST(TermiosSettings, BaudRates)
{
    struct {
        std::uint32_t Rate;
        speed_t Expected;
    } standard[] = {{300, B300}, {9600, B9600}, {19200, B19200}, {115200, B115200}, {921600, B921600}};
    for (const auto& c : standard) {
        termios tio = Cooked();
        LineSettings settings;
        settings.BaudRate = c.Rate;
        ASSERT_TRUE(BuildTermios(tio, settings));
        EXPECT_EQ(::cfgetospeed(&tio), c.Expected) << c.Rate;
        EXPECT_EQ(::cfgetispeed(&tio), c.Expected) << c.Rate;
    }
    // No B* constant: left to termios2 on the open port.
    EXPECT_FALSE(StandardSpeed(250000));
    // Rates without a B* constant, including one just past 9600, are not standard.
    EXPECT_FALSE(StandardSpeed(9601));
}

TEST(TermiosSettings, ModemLines)
{
    struct {
        LineControl Dtr;
        LineControl Rts;
        int Raise;
        int Drop;
    } cases[] = {
        {LineControl::Enable, LineControl::Enable, TIOCM_DTR | TIOCM_RTS, 0},
        {LineControl::Disable, LineControl::Disable, 0, TIOCM_DTR | TIOCM_RTS},
        // Turning on CRTSCTS does not raise RTS: a port coming from RtsDisable
        // would stay low and the switcher would never send.
        {LineControl::Handshake, LineControl::Handshake, TIOCM_DTR | TIOCM_RTS, 0},
        {LineControl::Enable, LineControl::Toggle, TIOCM_DTR | TIOCM_RTS, 0},
    };
    for (const auto& c : cases) {
        LineSettings settings;
        settings.DtrControl = c.Dtr;
        settings.RtsControl = c.Rts;
        // Enable raises a line and Disable drops it. Handshake raises both lines, and RTS Toggle
        // with DTR Enable raises both as well.
        const ModemLineChange change = ModemLinesFor(settings);
        EXPECT_EQ(change.Raise, c.Raise);
        EXPECT_EQ(change.Drop, c.Drop);
    }
}

}  // namespace
