#pragma once
// Failures that do not stop the panel but must not pass unnoticed either (a
// --log file that lost entries): the run goes on, and its exit status says
// so when it ends.

// Exit status of a run that went on after such a failure.
inline constexpr int kRunFailedStatus = 2;

// From any thread (a lock-free flag).
void MarkRunFailed();
bool RunFailed();
