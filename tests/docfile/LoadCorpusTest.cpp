// The seed documents, every truncation of them and bit flips of them are read to one of the reader's
// results, under the sanitizers. Files of a folder named by TW_LOAD_CORPUS (a fuzzer's findings, say) are
// replayed as well.
#include "model/ProgramState.h"
#include "sheet/MapSheet.h"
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

class LoadCorpus : public ::testing::Test {
protected:
    void SetUp() override { Program().Reset(); }
    void TearDown() override { Program().Reset(); }
};

} // namespace

TEST_F(LoadCorpus, SeedsReopenToTheSameBytes)
{
    for (const SeedDocument& seed : BuildSeedDocuments()) {
        OpenedDocument opened(seed.bytes);
        ASSERT_EQ(opened.result, 0) << seed.name;
        EXPECT_EQ(opened.Saved(), seed.bytes) << seed.name;
    }
}

TEST_F(LoadCorpus, TruncationsAndBitFlipsEndInAReaderResult)
{
    std::mt19937 random(20261217);
    for (const SeedDocument& seed : BuildSeedDocuments()) {
        for (qsizetype cut = 0; cut < seed.bytes.size(); ++cut) {
            const int32_t result = LoadDocumentBytes(seed.bytes.left(cut));
            ASSERT_TRUE(IsReaderResult(result)) << seed.name << " cut at " << cut << ": " << result;
        }
        for (qsizetype at = 0; at < seed.bytes.size(); ++at) {
            QByteArray damaged = seed.bytes;
            damaged[at] = char(uint8_t(damaged[at]) ^ uint8_t(1u << (random() % 8)));
            const int32_t result = LoadDocumentBytes(damaged);
            ASSERT_TRUE(IsReaderResult(result)) << seed.name << " flip at " << at << ": " << result;
        }
    }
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
