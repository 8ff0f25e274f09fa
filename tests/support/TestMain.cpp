#include "platform/Fonts.h"

#include <QApplication>
#include <gtest/gtest.h>

// Sanitizer settings of every test program (read by the runtimes before main).
extern "C" const char* __asan_default_options() { return "detect_leaks=1"; }
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
// Allocations that system libraries keep for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\nleak:libdbus\nleak:libglib\n"; }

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
