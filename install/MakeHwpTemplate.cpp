// Writes the HWP word processor's template that the HWP export starts from, an OWPML package whose
// header holds the paragraph styles of the topic levels and their notes:
// makehwptemplate <installation folder>. The package goes into the folder's Templates/.
#include "interchange/HwpDocument.h"
#include "platform/AtomicFile.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: makehwptemplate <installation folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/Templates");
    const QString path = folder + QLatin1Char('/') + QString::fromLatin1(hwp::kTemplateName);
    constexpr bool kSharedFile = false;
    if (!tw::WriteFileAtomically(path, CHwpDocument::TemplatePackage(), kSharedFile)) {
        std::fprintf(stderr, "makehwptemplate: cannot write %s\n", qPrintable(path));
        return 1;
    }
    return 0;
}
