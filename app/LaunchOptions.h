#pragma once
// The panel's command line. With no option given the panel starts as it
// always has; every option switches on something extra.

#include "panel/LaunchError.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

struct LaunchOptions {
    // --log FILE: every entry of the traffic log is appended to FILE as well.
    QString logFile;
    // --control PORT: the remote-control server listens on this TCP port.
    std::optional<std::uint16_t> controlPort;
    // --control-bind ADDRESS: where it listens (loopback when empty).
    QString controlBind;
};

// Parses the arguments of the running application (QCoreApplication must
// exist). --help and --version print and exit with status 0, an unknown
// option prints the reason and exits with status 1; a bad value throws
// LaunchError.
LaunchOptions ParseLaunchOptions(const QStringList& arguments);
