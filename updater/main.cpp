/*
 * Starts the update program: the font configuration is set before the application object exists,
 * the resource tables before CUpdateApp runs, and the exit code is 0 whatever the update's
 * outcome.
 */
#include "platform/Fonts.h"
#include "platform/ResourceModule.h"
#include "updater/UpdateApp.h"
#include "updater/UpdateResources.h"

#include <QApplication>
#include <QFileInfo>

int main(int argc, char** argv)
{
    // Fontconfig reads its configuration once, before the first font is used.
    tw::UseFontConfiguration(tw::FontConfigurationIn(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath()));
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Thoughtweaver Update"));
    tw::UseProgramResources(&UpdateResourceTables());
    CUpdateApp app;
    app.InitInstance();
    return 0;
}
