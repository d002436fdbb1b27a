#include "serial/posix/PosixSerial.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct PathCase {
    const char* CommName;
    std::optional<std::string> Path;  // none: the name is refused
};

TEST(DevicePath, PortNamesMapToDeviceNodes)
{
    const PathCase cases[] = {
        {"COM1", "/dev/ttyS0"},
        {"COM2", "/dev/ttyS1"},
        {"com12", "/dev/ttyS11"},
        {"Com3", "/dev/ttyS2"},
        {"COM0", "/dev/COM0"},  // there is no COM0: taken as a plain name
        {"COM", "/dev/COM"},
        {"COM1x", "/dev/COM1x"},
        {"ttyUSB0", "/dev/ttyUSB0"},
        {"ttyACM0", "/dev/ttyACM0"},
        {"/dev/pts/7", "/dev/pts/7"},
        {"/tmp/some file", "/tmp/some file"},
        {"/dev/../tmp/x", "/dev/../tmp/x"},  // a full path is the operator's own choice
        // A plain name stays inside /dev.
        {"../x", std::nullopt},
        {"..", std::nullopt},
        {"pts/7", std::nullopt},
        {"serial/by-id/usb-FTDI", std::nullopt},
        {"ttyS0/", std::nullopt},
        {"tty..S0", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PosixSerial::DevicePathFor(c.CommName), c.Path) << c.CommName;
}

}  // namespace
