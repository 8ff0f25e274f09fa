// Writes the seed documents, the hostile ones and the older-format ones into the folder given, one file each, for the fuzzer
// to start from.
#include "support/HostileDocuments.h"
#include "support/OlderDocuments.h"
#include "support/SeedDocuments.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

// Gathers the three groups of documents in one list and writes each under its name; two documents
// of the same name would share one file, the later replacing the earlier. Returns 2 for wrong
// arguments and 1 when the folder or a file fails.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    // Must come before the application object, which picks its platform plugin when constructed;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(".")) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    std::vector<SeedDocument> seeds = BuildSeedDocuments();
    for (SeedDocument& hostile : hostile::BuildHostileDocuments())
        seeds.push_back(std::move(hostile));
    for (SeedDocument& older : older::BuildVersion1Documents())
        seeds.push_back(std::move(older));
    for (const SeedDocument& seed : seeds) {
        QFile file(folder.filePath(QString::fromStdString(seed.name) + ".cld"));
        // A short write counts as a failure too.
        if (!file.open(QIODevice::WriteOnly) || file.write(seed.bytes) != seed.bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
    }
    return 0;
}
