// The seed documents, every truncation of them and bit flips of them are read to one of the reader's
// results, under the sanitizers. Files of a folder named by TW_LOAD_CORPUS (a fuzzer's findings, say) are
// replayed as well.
#include "model/ProgramState.h"
#include "sheet/MapSheet.h"
#include "support/HostileDocuments.h"
#include "support/OlderDocuments.h"
#include "support/SeedDocuments.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <random>

namespace {

bool IsReaderResult(int32_t result)
{
    return result == 0 || result == CMapSheet::kLoadWrongVersion || result == CMapSheet::kLoadDamaged ||
           result == CMapSheet::kLoadNotADocument;
}

// The offset of the first byte where the two differ, or -1.
qsizetype FirstDifference(const QByteArray& a, const QByteArray& b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i)
        if (a[i] != b[i])
            return i;
    return a.size() == b.size() ? -1 : common;
}

class LoadCorpus : public ::testing::Test {
protected:
    void SetUp() override { Program().Reset(); }
    void TearDown() override { Program().Reset(); }
};

// Every load builds a sheet and measures its labels, so the cuts and flips are a sample: a number per
// document at positions drawn with a fixed seed (TW_CORPUS_ROUNDS asks for more, TW_CORPUS_SEED for others).
void ExpectCutsAndFlipsEndInAReaderResult(const std::vector<SeedDocument>& seeds, int rounds)
{
    std::mt19937 random(qEnvironmentVariableIsSet("TW_CORPUS_SEED") ? qEnvironmentVariableIntValue("TW_CORPUS_SEED")
                                                                   : 20261217);
    for (const SeedDocument& seed : seeds) {
        std::uniform_int_distribution<qsizetype> position(0, seed.bytes.size() - 1);
        for (int round = 0; round < rounds; ++round) {
            const qsizetype cut = position(random);
            const int32_t cutResult = LoadDocumentBytes(seed.bytes.left(cut));
            ASSERT_TRUE(IsReaderResult(cutResult)) << seed.name << " cut at " << cut << ": " << cutResult;

            QByteArray damaged = seed.bytes;
            const qsizetype at = position(random);
            damaged[at] = char(uint8_t(damaged[at]) ^ uint8_t(1u << (random() % 8)));
            const int32_t flipResult = LoadDocumentBytes(damaged);
            ASSERT_TRUE(IsReaderResult(flipResult)) << seed.name << " flip at " << at << ": " << flipResult;
        }
    }
}

int RoundsOr(int fallback)
{
    return qEnvironmentVariableIsSet("TW_CORPUS_ROUNDS") ? qEnvironmentVariableIntValue("TW_CORPUS_ROUNDS") : fallback;
}

} // namespace

TEST_F(LoadCorpus, SeedsReopenToTheSameBytes)
{
    for (const SeedDocument& seed : BuildSeedDocuments()) {
        OpenedDocument opened(seed.bytes);
        ASSERT_EQ(opened.result, 0) << seed.name;
        const QByteArray saved = opened.Saved();
        EXPECT_EQ(FirstDifference(saved, seed.bytes), -1)
            << seed.name << ": sizes " << saved.size() << " and " << seed.bytes.size();
    }
}

TEST_F(LoadCorpus, TruncationsAndBitFlipsEndInAReaderResult)
{
    ExpectCutsAndFlipsEndInAReaderResult(BuildSeedDocuments(), RoundsOr(1000));
}

// The hostile documents are larger and each load of them does more, so fewer of their cuts and flips.
TEST_F(LoadCorpus, HostileDocumentsCutAndFlippedEndInAReaderResult)
{
    ExpectCutsAndFlipsEndInAReaderResult(hostile::BuildHostileDocuments(), RoundsOr(100));
}

TEST_F(LoadCorpus, Version1DocumentsCutAndFlippedEndInAReaderResult)
{
    ExpectCutsAndFlipsEndInAReaderResult(older::BuildVersion1Documents(), RoundsOr(1000));
}

TEST_F(LoadCorpus, FilesOfTheNamedFolder)
{
    const QString folder = qEnvironmentVariable("TW_LOAD_CORPUS");
    if (folder.isEmpty())
        GTEST_SKIP() << "TW_LOAD_CORPUS names no folder";
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files);
    ASSERT_FALSE(files.isEmpty()) << qPrintable(folder);
    for (const QFileInfo& info : files) {
        QFile file(info.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(info.filePath());
        const int32_t result = LoadDocumentBytes(file.readAll());
        EXPECT_TRUE(IsReaderResult(result)) << qPrintable(info.filePath()) << ": " << result;
    }
}
