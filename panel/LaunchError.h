#pragma once
// A command-line choice the panel cannot honour (a bad value, a log file that
// cannot be opened). Thrown while the panel is being set up, by the option
// parser or by a tool the option is for; the program prints the message and
// ends with status 1, after everything made so far is destroyed.

#include <stdexcept>

class LaunchError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
