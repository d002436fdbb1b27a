// Which device node a port name stands for.

#include "serial/posix/PosixSerial.h"

#include <cctype>

namespace PosixSerial {

std::optional<std::string> DevicePathFor(const std::string& CommName)
{
    if (!CommName.empty() && CommName.front() == '/')
        return CommName;
    // A plain name names a node in /dev itself: "../x" would leave it, and
    // names now come from port lists and command lines, not only the store.
    if (CommName.find('/') != std::string::npos || CommName.find("..") != std::string::npos)
        return std::nullopt;

    // The settings store ports the way operators know them: "COM1" is the
    // first UART, /dev/ttyS0.
    auto isComPrefix = [&] {
        return CommName.size() > 3 && std::toupper(static_cast<unsigned char>(CommName[0])) == 'C' &&
               std::toupper(static_cast<unsigned char>(CommName[1])) == 'O' &&
               std::toupper(static_cast<unsigned char>(CommName[2])) == 'M';
    };
    if (isComPrefix()) {
        const std::string digits = CommName.substr(3);
        bool allDigits = digits.size() <= 9;
        for (char c : digits)
            allDigits = allDigits && std::isdigit(static_cast<unsigned char>(c));
        if (allDigits) {
            const unsigned long number = std::stoul(digits);
            if (number >= 1)
                return "/dev/ttyS" + std::to_string(number - 1);
        }
    }
    return "/dev/" + CommName;
}

}  // namespace PosixSerial
