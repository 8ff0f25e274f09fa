#pragma once
// Small valid documents: the load fuzzer starts from them and the corpus test damages them. Each is a map
// saved whole: a new map's central topic, a tree with labels at several depths, a collapsed subtree,
// branch lines of each shape, information strings and slides.
#include "sheet/DocumentFileData.h"
#include "sheet/MapSheet.h"
#include "support/FakeMapView.h"

#include <QByteArray>
#include <string>
#include <vector>

struct SeedDocument {
    std::string name;
    QByteArray bytes;
};

std::vector<SeedDocument> BuildSeedDocuments();

// A fresh document in a fresh view, and what reading the bytes into its sheet gave.
struct OpenedDocument {
    explicit OpenedDocument(QByteArray bytes);
    // The map saved whole again.
    QByteArray Saved();

    DocumentFileData document;
    DocumentFileData preview;
    FakeMapView view{{1, 1}};
    CMapSheet sheet;
    int32_t result = -1;
};

// The reader's result for the bytes.
int32_t LoadDocumentBytes(const QByteArray& bytes);
