#pragma once
// Failed AUTH by client address: after a few in a row, the address is
// refused for a while, so that guessing the token from one machine takes
// years, whatever number of connections it opens.

#include <QHash>
#include <QHostAddress>

#include <chrono>

namespace remote {

class AuthFailures {
public:
    using Clock = std::chrono::steady_clock;

    AuthFailures(int allowed, std::chrono::milliseconds lockout) : allowed(allowed), lockout(lockout) {}

    // Whether the address is refused now.
    bool Refused(const QHostAddress& address) const;
    // One more failure; the allowed count reached, the address is refused
    // for the lockout time and counts anew after it.
    void Failed(const QHostAddress& address);
    void Succeeded(const QHostAddress& address) { entries.remove(address); }

private:
    struct Entry {
        int failures = 0;
        Clock::time_point refusedUntil;
    };

    int allowed;
    std::chrono::milliseconds lockout;
    QHash<QHostAddress, Entry> entries;
};

}  // namespace remote
