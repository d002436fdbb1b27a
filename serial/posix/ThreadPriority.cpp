// Thread priorities as per-thread niceness.

#include "serial/posix/PosixSerial.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>

namespace PosixSerial {

void ApplyThreadPriority(int Steps)
{
    // On Linux niceness is per thread (PRIO_PROCESS with the thread id).
    const id_t self = static_cast<id_t>(::gettid());
    errno = 0;
    int current = ::getpriority(PRIO_PROCESS, self);
    if (current == -1 && errno != 0)
        return;
    [[maybe_unused]] int refused = ::setpriority(PRIO_PROCESS, self, current - Steps);
}

}  // namespace PosixSerial
