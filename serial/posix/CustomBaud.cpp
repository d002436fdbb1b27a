// Rates without a B* constant go through termios2 and BOTHER. This file
// includes only the kernel's termbits, whose struct termios clashes with the
// C library's <termios.h>.

#include <asm/termbits.h>
#include <sys/ioctl.h>

#include <cstdint>

namespace PosixSerial {

// Sets BaudRate on an open tty; the driver may refuse or round it, and the
// port then keeps what it accepted.
void ApplyCustomBaudRate(int Fd, std::uint32_t BaudRate)
{
    struct termios2 tio2 {};
    if (::ioctl(Fd, TCGETS2, &tio2) != 0)
        return;
    tio2.c_cflag &= ~CBAUD;
    tio2.c_cflag |= BOTHER;
    tio2.c_cflag &= ~(CBAUD << IBSHIFT);
    tio2.c_cflag |= BOTHER << IBSHIFT;
    tio2.c_ispeed = BaudRate;
    tio2.c_ospeed = BaudRate;
    [[maybe_unused]] int refused = ::ioctl(Fd, TCSETS2, &tio2);
}

}  // namespace PosixSerial
