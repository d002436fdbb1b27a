/*
 * Opens a pseudo-terminal master, then opens its slave once to set the line raw at 9600 baud,
 * keeping that slave descriptor only for Hold; WriteAll pushes a buffer out through repeated
 * writes.
 */
#include "PtyPair.h"

#include <fcntl.h>
#include <termios.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace sim {
namespace {

[[noreturn]] void Fail(const char* what)
{
    // errno must still hold the failing call's code, so Fail has to be called straight after that
    // call.
    throw std::system_error(errno, std::generic_category(), what);
}

}  // namespace

PtyPair::PtyPair(Slave slave)
    : master_(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC))
{
    if (!master_)
        Fail("posix_openpt");
    if (::grantpt(master_.Get()) != 0 || ::unlockpt(master_.Get()) != 0)
        Fail("grantpt/unlockpt");
    std::array<char, 128> name{};
    if (::ptsname_r(master_.Get(), name.data(), name.size()) != 0)
        Fail("ptsname_r");
    slavePath_ = name.data();

    UniqueFd slaveFd(::open(slavePath_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (!slaveFd)
        Fail("open pty slave");
    termios line{};
    if (::tcgetattr(slaveFd.Get(), &line) != 0)
        Fail("tcgetattr");
    ::cfmakeraw(&line);
    ::cfsetspeed(&line, B9600);
    if (::tcsetattr(slaveFd.Get(), TCSANOW, &line) != 0)
        Fail("tcsetattr");
    if (slave == Slave::Hold)
        slave_ = std::move(slaveFd);
}

void WriteAll(int fd, const void* bytes, std::size_t count)
{
    auto* at = static_cast<const char*>(bytes);
    while (count > 0) {
        const ssize_t n = ::write(fd, at, count);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            Fail("write");
        }
        // write may take fewer bytes than asked, and the loop resumes after the ones it took: 10
        // written of 25 leaves 15 for the next pass.
        at += n;
        count -= std::size_t(n);
    }
}

}  // namespace sim
