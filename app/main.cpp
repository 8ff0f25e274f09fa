#include "platform/Fonts.h"

#include <QApplication>
#include <QFileInfo>

int main(int argc, char** argv)
{
    // Fontconfig reads its configuration once, before the first font is used.
    tw::UseFontConfiguration(tw::FontConfigurationIn(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath()));
    QApplication app(argc, argv);
    return 0;
}
