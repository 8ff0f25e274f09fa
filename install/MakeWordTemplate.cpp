// Writes the word-processor template the installation ships: makewordtemplate <installation folder>
// writes "Templates/default.dotx" there.
#include "interchange/WordTemplate.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: makewordtemplate <installation folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/Templates");
    QString error;
    // If mkpath fails, || skips the writer and error stays empty, so the message below names the
    // folder instead. The folder must exist first, since default.dotx goes into it; either failure
    // ends with exit code 1.
    if (!QDir().mkpath(folder) || !WriteDefaultWordTemplate(folder + QStringLiteral("/default.dotx"), error)) {
        std::fprintf(stderr, "makewordtemplate: %s\n", qPrintable(error.isEmpty() ? folder : error));
        return 1;
    }
    return 0;
}
