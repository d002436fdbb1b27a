#pragma once
// The settings file of the window tests over the real serial component,
// written in this process. velmora-initdb would be a child process, and after
// one has been started ThreadSanitizer no longer sees the main thread's locks:
// every later worker of the component would be reported as racing with it.

#include <string>

// mswdb.mdb in exeFolder ("/" at its end) for a 2 x 2 matrix on port, with
// names for both channels of each side.
void WriteLineSettingsFile(const std::string& exeFolder, const std::string& port);
