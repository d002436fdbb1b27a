/*
 * Keeps one process-wide flag that only MarkRunFailed sets and that nothing clears.
 */
#include "RunStatus.h"

#include <atomic>

namespace {
std::atomic<bool> runFailed{false};
}  // namespace

void MarkRunFailed() { runFailed.store(true, std::memory_order_relaxed); }

bool RunFailed() { return runFailed.load(std::memory_order_relaxed); }
