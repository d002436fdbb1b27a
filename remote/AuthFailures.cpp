/*
 * Counts failed AUTH attempts per client address and refuses an address for the lockout time once
 * the allowed count is reached; Succeeded drops the address's record.
 */
#include "AuthFailures.h"

namespace remote {
namespace {

// Beyond this many addresses, those no longer refused are forgotten.
constexpr qsizetype kKeptAddresses = 1024;

}  // namespace

bool AuthFailures::Refused(const QHostAddress& address) const
{
    const auto entry = entries.constFind(address);
    // An address with no entry, or whose lockout time has passed, is not refused.
    return entry != entries.constEnd() && Clock::now() < entry->refusedUntil;
}

void AuthFailures::Failed(const QHostAddress& address)
{
    const Clock::time_point now = Clock::now();
    // Only entries whose refusal has ended are pruned, including those never refused, whose time
    // point is the clock's epoch; while all are refused the table grows past the limit.
    if (entries.size() >= kKeptAddresses)
        entries.removeIf([now](const auto& entry) { return entry.value().refusedUntil <= now; });
    Entry& entry = entries[address];
    // Example: with allowed 3, the third failure in a row resets the count and refuses until now +
    // lockout; a failure made during a refusal still counts.
    if (++entry.failures >= allowed) {
        entry.failures = 0;
        entry.refusedUntil = now + lockout;
    }
}

}  // namespace remote
