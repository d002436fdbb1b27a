// Reads the rate through termios2; the kernel's termbits clash with the C
// library's <termios.h>, so this stays in a file of its own.

#include <asm/termbits.h>
#include <sys/ioctl.h>

#include <cstdint>

std::uint32_t OutputBaudRateOf(int Fd)
{
    struct termios2 tio2 {};
    if (::ioctl(Fd, TCGETS2, &tio2) != 0)
        return 0;
    return tio2.c_ospeed;
}
