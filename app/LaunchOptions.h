#pragma once
// The panel's command line. With no option given the panel starts as it
// always has; every option switches on something extra.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <stdexcept>

struct LaunchOptions {
    // --log FILE: every entry of the traffic log is appended to FILE as well.
    QString logFile;
    // --control PORT: the remote-control server listens on this TCP port.
    std::optional<std::uint16_t> controlPort;
    // --control-bind ADDRESS: where it listens (loopback when empty).
    QString controlBind;
};

// A command-line choice the panel cannot honour (a bad value, a log file that
// cannot be opened). Thrown while the panel is being set up; main prints the
// message and ends with status 1, after everything made so far is destroyed.
class LaunchError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses the arguments of the running application (QCoreApplication must
// exist). --help and --version print and exit with status 0, an unknown
// option prints the reason and exits with status 1; a bad value throws
// LaunchError.
LaunchOptions ParseLaunchOptions(const QStringList& arguments);
