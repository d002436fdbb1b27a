#pragma once
// The one place where errno becomes the workers' view of a failure.

#include "serial/TPortIo.h"

#include <cerrno>

namespace PosixSerial {

// EAGAIN: the operation goes on (pending). EBADF: the descriptor was closed
// under us, which ends a worker quietly. Everything else (EIO, ENXIO, ENODEV
// after a USB adapter is pulled, EPIPE...) means the device is lost.
inline TIoStatus IoStatusFromErrno(int Error)
{
    switch (Error) {
    case EAGAIN:
        return TIoStatus::Pending;
    case EBADF:
        return TIoStatus::InvalidHandle;
    default:
        return TIoStatus::Failed;
    }
}

}  // namespace PosixSerial
