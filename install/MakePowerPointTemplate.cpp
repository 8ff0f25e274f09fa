// Writes the presentation template the installation ships, made by the program's own presentation
// code at build time: makepowerpointtemplate <file>, normally "<installation>/Templates/default.potx".
#include "interchange/OfficePackage.h"
#include "interchange/PowerPointTemplate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: makepowerpointtemplate <file>\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(QFileInfo(path).path())) {
        std::fprintf(stderr, "makepowerpointtemplate: cannot make the folder of %s\n", argv[1]);
        return 1;
    }
    OfficePackageWriter package;
    for (const PowerPointPart& part : DefaultPowerPointParts(PowerPointPackageKind::Template))
        package.Add(part.name, part.bytes);
    if (!package.Commit(path)) {
        std::fprintf(stderr, "makepowerpointtemplate: %s\n", qPrintable(package.ErrorText()));
        return 1;
    }
    return 0;
}
