#include "AppTestSupport.h"
#include "support/FileSystemGuards.h"

#include "app/DocTemplate.h"
#include "app/LoomworkDoc.h"
#include "app/OpenDocumentsFile.h"
#include "sheet/UndoStep.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <sys/stat.h>

namespace apptest {
namespace {

struct stat StatusOf(const QString& path)
{
    struct stat status {};
    lstat(QFile::encodeName(path).constData(), &status);
    return status;
}

class UserFiles : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        Install();
        ASSERT_TRUE(Start());
    }
};

// The file lists the paths of the user's maps.
TEST_F(UserFiles, TheOpenDocumentsFileIsPrivateAndReplacedWhole)
{
    const QString odlPath = UserFile(QStringLiteral("tweave.odl"));
    QFile old(odlPath);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("left from an earlier run");
    old.close();
    ASSERT_EQ(chmod(QFile::encodeName(odlPath).constData(), 0644), 0);

    ASSERT_TRUE(odl::WriteHeader(1, 0));
    const struct stat header = StatusOf(odlPath);
    EXPECT_EQ(header.st_mode & 0777, 0600u);
    EXPECT_EQ(header.st_size, odl::kHeaderSize);

    // A reader of the header keeps reading it whole while a record is added: the file is replaced,
    // never changed in place.
    QFile reader(odlPath);
    ASSERT_TRUE(reader.open(QIODevice::ReadOnly));
    ASSERT_TRUE(odl::AppendRecord("/maps/a.cld", 100, 1, 2, tw::Rect{0, 0, 300, 200}));
    EXPECT_EQ(reader.readAll().size(), odl::kHeaderSize);
    const struct stat appended = StatusOf(odlPath);
    EXPECT_NE(appended.st_ino, header.st_ino);
    EXPECT_EQ(appended.st_mode & 0777, 0600u);
    EXPECT_EQ(appended.st_size, odl::kHeaderSize + 4 + 11 + 2 + 8 + 16);
    EXPECT_EQ(QDir(QFileInfo(odlPath).path()).entryList({QStringLiteral("tweave.odl*")}, QDir::Files),
              QStringList{QStringLiteral("tweave.odl")});

    // Closing the program writes it the same way.
    SaveClosedMap(Path(QStringLiteral("maps/closing.cld")));
    ASSERT_NE(Frame()->OpenMap(Path(QStringLiteral("maps/closing.cld"))), nullptr);
    ASSERT_TRUE(Frame()->close());
    EXPECT_EQ(StatusOf(odlPath).st_mode & 0777, 0600u);
    QFile written(odlPath);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(qFromLittleEndian<int32_t>(written.readAll().constData()), 1);
}

// A map is saved by renaming a new file over it, which its folder must allow. Even the superuser
// cannot add a file to an immutable folder, so the test runs the same with or without that right.
TEST_F(UserFiles, AMapInAFolderThatTakesNoNewFileOpensReadOnly)
{
    const QString folder = Path(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = SaveClosedMap(folder + QStringLiteral("/map.cld"));
    const UnwritableFolder unwritable(folder);
    if (!unwritable.IsSet())
        GTEST_SKIP() << "no way to make a folder unwritable here";
    // The file itself may still be written: only the folder stands in the way.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.close();

    CLoomworkDoc* document = Frame()->OpenMap(path);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->readOnly, 1);
    // Auto-save passes it by instead of reporting a failed save at every interval.
    CUndoStep step;
    document->sheet.undoSteps.Add(&step);
    Frame()->OnAutoSaveTimer();
    document->sheet.undoSteps.RemoveAll();
    EXPECT_TRUE(modal.boxes.empty());
}

} // namespace
} // namespace apptest
