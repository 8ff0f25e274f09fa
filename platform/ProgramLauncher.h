#pragma once
// Starts another program of the installation on its own, without arguments: the main program starts
// the update program as it ends, and the update program starts the main program again. Tests put a
// launcher of their own in place, so nothing is started.
#include <QString>

#include <functional>

namespace tw {

// True when the program was started.
bool StartProgram(const QString& path);

using ProgramLauncher = std::function<bool(const QString& path)>;
// An empty launcher restores the system's.
void SetProgramLauncher(ProgramLauncher launcher);

} // namespace tw
