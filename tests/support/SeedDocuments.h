#pragma once
// Small valid documents: the load fuzzer starts from them and the corpus test damages them. Each is a map
// saved whole: a new map's central topic, a tree with labels at several depths, a collapsed subtree,
// branch lines of each shape, information strings and slides.
#include <QByteArray>
#include <string>
#include <vector>

struct SeedDocument {
    std::string name;
    QByteArray bytes;
};

std::vector<SeedDocument> BuildSeedDocuments();

// Reads the bytes into a fresh sheet bound to a fresh view and document; the reader's result.
int32_t LoadDocumentBytes(const QByteArray& bytes);
