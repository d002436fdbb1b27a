#pragma once
// The settings file of the window tests over the real serial component,
// written in this process. velmora-initdb would be a child process, which
// QProcess starts in this process's memory (vfork) and which runs through
// ThreadSanitizer's hooks before its exec; after that ThreadSanitizer no longer
// sees the main thread's locks, and every later worker of the component would
// be reported as racing with it.

#include <string>

// mswdb.mdb in exeFolder ("/" at its end) for an inputs x outputs matrix on
// port, with a name for every channel of each side.
void WriteLineSettingsFile(const std::string& exeFolder, const std::string& port, int inputs = 2, int outputs = 2);
