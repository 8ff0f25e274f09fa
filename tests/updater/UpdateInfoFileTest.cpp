/*
 * Writes information files into a temporary folder, loads them and compares the release text,
 * folders and files that come out. The sections are read one after another from a shared position,
 * so their order and the empty lines between them decide what is found. Complete and damaged files
 * alike go through the fixture's Load, which expects success; the missing file is loaded directly.
 * The version comparison is tested apart from the files.
 */
#include "updater/UpdateInfoFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class UpdateInfoFileTest : public ::testing::Test {
protected:
    // Loads the bytes as an information file with the separator ",".
    CUpdateInfoFile Load(const QByteArray& bytes)
    {
        const QString path = dir_.filePath(QStringLiteral("twUpdate.ini"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        CUpdateInfoFile info;
        // Even an empty or damaged file loads with 1; only its entries show how much of it was
        // understood.
        EXPECT_EQ(info.Load(path), 1);
        return info;
    }
    static std::vector<std::string> Names(const CUpdateInfoFile& info)
    {
        std::vector<std::string> names;
        for (int32_t i = 0; i < info.fileCount(); ++i)
            names.push_back(info.GetFileEntry(i)->name);
        return names;
    }

    QTemporaryDir dir_;
};

// Every section in the layout in which all of them are read.
const QByteArray kFullFile = "[UPDATEINFO]\r\n"
                             "Release 2007.2\r\n"
                             "  - new templates\r\n"
                             "\r\n"
                             "[VERSIONINFO]\r\n"
                             "Version=12\r\n"
                             "\r\n"
                             "[FOLDERS]\r\n"
                             "{APPPATH}\\Templates , NEW\r\n"
                             "Old,DELETE\r\n"
                             "\r\n"
                             "[FILES]\r\n"
                             "tweave.exe , 12 , O\r\n"
                             "Templates\\basic.clt,3\r\n"
                             "{APPPATH}\\Images\\Flow\\arrow.png,1.10";

TEST_F(UpdateInfoFileTest, ReadsTheReleaseTextFoldersAndFilesOfTheFullLayout)
{
    const CUpdateInfoFile info = Load(kFullFile);
    // The empty line ends the text. Its inner line end and leading blanks are kept, the last line
    // end is dropped.
    EXPECT_EQ(info.GetInfoText(), "Release 2007.2\r\n  - new templates");
    ASSERT_EQ(info.Folders().size(), 2u);
    // Blanks around the separator are cut off on both sides, and {APPPATH} is kept as written.
    EXPECT_EQ(info.Folders()[0].folder, "{APPPATH}\\Templates");
    EXPECT_EQ(info.Folders()[0].action, "NEW");
    EXPECT_EQ(info.Folders()[1].action, "DELETE");
    ASSERT_EQ(info.fileCount(), 3);
    const struct {
        const char* folder;
        const char* name;
        const char* version;
    } expected[] = {
        {"", "tweave.exe", "12"},
        {"Templates", "basic.clt", "3"},
        {"{APPPATH}\\Images\\Flow", "arrow.png", "1.10"}, // the last line has no line end
    };
    // A path is split at its last backslash, so arrow.png is the name and all before it the
    // folder; without a backslash the folder is empty. The third field of the first line, O, does
    // not end up in the version.
    for (int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(info.GetFileEntry(i)->folder, expected[i].folder);
        EXPECT_EQ(info.GetFileEntry(i)->name, expected[i].name);
        EXPECT_EQ(info.GetFileEntry(i)->version, expected[i].version);
    }
    EXPECT_EQ(info.GetFileEntry(3), nullptr);
    EXPECT_EQ(info.GetFileEntry(-1), nullptr);
}

TEST_F(UpdateInfoFileTest, TheSharedReadingPositionDecidesWhatIsFound)
{
    // A list ends at the first line that is no entry, and that line is used up, which is why an
    // empty line has to stand between sections. Files are looked for after the folders: with
    // [FILES] ahead of [FOLDERS] the folder is found and the file is not.
    const struct {
        const char* what;
        QByteArray bytes;
        std::string text;
        size_t folders;
        std::vector<std::string> files;
    } cases[] = {
        {"text followed directly by the folders header: the header is read without its first two characters",
         "[UPDATEINFO]\r\nhello\r\n[FOLDERS]\r\nA,NEW\r\n\r\n[FILES]\r\na.txt,1\r\n", "hello", 0, {"a.txt"}},
        {"folders followed directly by the files header: it is consumed and the files stay empty",
         "[UPDATEINFO]\r\nhello\r\n\r\n[FOLDERS]\r\nA,NEW\r\n[FILES]\r\na.txt,1\r\n", "hello", 1, {}},
        {"headers in lower case with blanks around them are found",
         "  [updateinfo] \r\nhello\r\n\r\n\t[folders]\r\nA,NEW\r\n\r\n [Files] \r\na.txt,1\r\nb.txt,2\r\n", "hello", 1,
         {"a.txt", "b.txt"}},
        {"a lower-case header does not end the release text",
         "[UPDATEINFO]\r\nhello\r\n[files]\r\n\r\n[FILES]\r\na.txt,1\r\n", "hello\r\n[files]", 0, {}},
        {"the first empty line ends the text and its leading blanks stay",
         "[UPDATEINFO]\r\n  one\r\n\r\ntwo\r\n\r\n[FILES]\r\na.txt,1\r\n", "  one", 0, {"a.txt"}},
        {"a piece of a header ends the text", "[UPDATEINFO]\r\none\r\n]\r\ntwo\r\n", "one", 0, {}},
        {"no release text: the lists are still found from the top",
         "[FILES]\r\na.txt,1\r\n\r\n[FOLDERS]\r\nA,NEW\r\n", "", 1, {}},
        {"a line beginning with the separator or without one ends the list",
         "[FILES]\r\na.txt,1\r\n,2\r\nb.txt,2\r\n", "", 0, {"a.txt"}},
        {"lines ended by LF alone", "[UPDATEINFO]\nhello\n\n[FILES]\na.txt,1\nb.txt,2", "hello", 0, {"a.txt", "b.txt"}},
        {"an empty file", "", "", 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CUpdateInfoFile info = Load(c.bytes);
        EXPECT_EQ(info.GetInfoText(), c.text);
        EXPECT_EQ(info.Folders().size(), c.folders);
        EXPECT_EQ(Names(info), c.files);
    }
}

TEST_F(UpdateInfoFileTest, AMissingFileLoadsNothing)
{
    CUpdateInfoFile info;
    EXPECT_EQ(info.Load(dir_.filePath(QStringLiteral("absent.ini"))), 0);
    EXPECT_EQ(info.fileCount(), 0);
    EXPECT_EQ(info.GetInfoText(), "");
}

TEST_F(UpdateInfoFileTest, DamagedFilesGiveWhatTheirLinesHoldAndNeverMore)
{
    // Cut at every length, with stray bytes: never a crash, never an entry without its separator.
    for (qsizetype length = 0; length <= kFullFile.size(); ++length) {
        // The length 3 has to be given, since the literal begins with a zero byte and would
        // otherwise make an empty array. Length 0 and the full size are both included, so the
        // stray bytes also stand alone and after the last version.
        const CUpdateInfoFile info = Load(kFullFile.left(length) + QByteArray("\0\xff\r", 3));
        for (int32_t i = 0; i < info.fileCount(); ++i)
            EXPECT_FALSE(info.GetFileEntry(i)->name.empty() && info.GetFileEntry(i)->folder.empty());
    }
}

// Length decides first, so 1.10 (4 characters) is newer than 1.9 (3) and 10 newer than 9; only at
// equal length are the bytes compared, as with B and A. Equal versions are not newer, which keeps
// an unchanged file from being fetched.
TEST(UpdateVersionOrder, LongerIsNewerThenBytes)
{
    const struct {
        const char* offered;
        const char* installed;
        bool newer;
    } cases[] = {
        {"10", "9", true}, {"9", "10", false}, {"1.10", "1.9", true}, {"2", "10", false},
        {"B", "A", true},  {"1.2", "1.2", false}, {"A", "B", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsNewerVersion(c.offered, c.installed), c.newer) << c.offered << " against " << c.installed;
}

} // namespace
