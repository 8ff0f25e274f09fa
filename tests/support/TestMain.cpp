#include "platform/Fonts.h"

#include <QApplication>
#include <gtest/gtest.h>

// Sanitizer settings of every test program (read by the runtimes before main).
extern "C" const char* __asan_default_options() { return "detect_leaks=1"; }
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
// The leak checker of this compiler's runtime can read a stale entry of its dynamic thread-local table
// once Qt has loaded its plugins, and then crashes after every test has passed; it leaves thread-local
// storage out of its roots instead.
extern "C" const char* __lsan_default_options() { return "use_tls=0"; }
// Allocations that system libraries keep for the life of the process, and the per-thread ones that only
// thread-local storage holds (the printing system's globals, the dynamic loader's last error).
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\nleak:libdbus\nleak:libglib\nleak:libcups\nleak:_dlerror_run\n";
}

// Every test program runs inside one offscreen Qt application so widgets, fonts and images work headless.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    // The program's own font configuration, so Korean Windows faces resolve as they do in the program.
    const QByteArray stageDir = qEnvironmentVariableIsSet("TW_STAGE_DIR") ? qgetenv("TW_STAGE_DIR") : QByteArray(TW_DEFAULT_STAGE_DIR);
    tw::UseFontConfiguration(tw::FontConfigurationIn(QString::fromLocal8Bit(stageDir)));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
