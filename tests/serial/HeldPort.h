#pragma once
// Another program holding a port: a child process (sleep) that has the device
// open and locked as a second panel would, until the object is destroyed.

#include <sys/types.h>

#include <string>

class HeldPort {
public:
    // Returns once the child holds the device; throws std::runtime_error
    // when it could not open or lock it.
    explicit HeldPort(const std::string& Path);
    ~HeldPort();
    HeldPort(const HeldPort&) = delete;
    HeldPort& operator=(const HeldPort&) = delete;

    pid_t Pid() const { return pid; }

private:
    pid_t pid = -1;
};
