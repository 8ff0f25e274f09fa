/*
 * Starts programs through one process-wide launcher slot; while that slot is empty, Qt starts the
 * program as a detached process.
 */
#include "platform/ProgramLauncher.h"

#include <QProcess>

namespace tw {

namespace {

ProgramLauncher& Launcher()
{
    static ProgramLauncher launcher;
    return launcher;
}

} // namespace

bool StartProgram(const QString& path)
{
    if (Launcher())
        return Launcher()(path);
    return QProcess::startDetached(path, {});
}

void SetProgramLauncher(ProgramLauncher launcher)
{
    Launcher() = std::move(launcher);
}

} // namespace tw
