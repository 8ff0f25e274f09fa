/*
 * Starts the whole program in a test folder and follows maps through their life: made, saved,
 * closed, reopened, auto-saved and listed at exit. The tests act through the main frame and the
 * documents, then compare the state in memory with the bytes on disk. Answers for choosers and
 * message boxes are queued in "modal" before the call that raises them, and the requests it
 * records show whether the user was asked. After OnCloseDocument the tests call Flush before they
 * go on. The last test stands apart and opens a map with no application object at all.
 */
#include "AppTestSupport.h"

#include "app/ChildFrame.h"
#include "app/DocTemplate.h"
#include "app/LoomworkDoc.h"
#include "app/LoomworkView.h"
#include "app/OpenDocumentsFile.h"
#include "model/Topic.h"
#include "platform/BinaryStream.h"
#include "platform/TextCodec.h"
#include "platform/UserSettings.h"
#include "sheet/UndoStep.h"
#include "support/OlderDocuments.h"
#include "support/SeedDocuments.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace apptest {
namespace {

class Documents : public AppFixture {
protected:
    // The order matters: the base fixture comes first, then the installation, then the program
    // that starts from it. A failed assertion here keeps the test body from running.
    void SetUp() override
    {
        AppFixture::SetUp();
        Install();
        ASSERT_TRUE(Start());
    }

    CMapDocTemplate& Template() { return app->DocTemplate(); }

    // A new map saved through the chooser under that name.
    CLoomworkDoc* SavedMap(const QString& name)
    {
        // The answer is queued before the save because a map without a path asks for one. The map
        // stays open, and it uses up one number of the "Map(n)" titles, which later expectations
        // have to count in.
        CLoomworkDoc* document = Frame()->NewMap();
        modal.fileAnswers.push_back(Path(QStringLiteral("maps/") + name));
        document->OnFileSave();
        return document;
    }

    QByteArray Bytes(const QString& path)
    {
        // A file that cannot be opened gives an empty array, the same as an empty file.
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(Documents, NewMapsAreNumberedThroughTheRun)
{
    CLoomworkDoc* first = Frame()->NewMap();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetTitle(), QStringLiteral("Map(1).cld"));
    EXPECT_TRUE(first->GetPathName().isEmpty());
    EXPECT_FALSE(first->IsModified());
    // The new map shows its central topic, with the first information text.
    ASSERT_EQ(first->sheet.topics.GetSize(), 1);
    // The text is compared as its stored single bytes, not as Unicode, and the title in the file
    // information has to hold the same ones.
    EXPECT_EQ(first->sheet.topics.ItemAt<CTopic>(0)->GetText(false), "\xC1\xD6\xC1\xA6");
    EXPECT_EQ(first->file.infoStrings[DocumentFileData::TITLE], "\xC1\xD6\xC1\xA6");
    EXPECT_EQ(first->sheet.view, first->FindMapView());
    first->OnCloseDocument();
    Flush();
    // The first map is closed by now, yet its number is not given out again: the counter runs on
    // for as long as the program does.
    EXPECT_EQ(Frame()->NewMap()->GetTitle(), QStringLiteral("Map(2).cld"));
}

TEST_F(Documents, TheNewDocumentHoldsTheDefaultHeaderAndStyle)
{
    CLoomworkDoc* document = Frame()->NewMap();
    // The checks below read fixed byte offsets instead of fields, so they pin the layout in the
    // file: moving or resizing a member breaks them even if its value is still right.
    const std::array<char, CDocFileHeader::kSize> header = document->file.header.ToBytes();
    // Both helpers read little-endian from any address, whatever the machine's own byte order.
    // That matters below, where many offsets, such as 5 and 57, are not multiples of four.
    auto i32 = [](const char* at) { return qFromLittleEndian<int32_t>(at); };
    auto f32 = [](const char* at) { return qFromLittleEndian<float>(at); };
    EXPECT_EQ(i32(&header[0]), 148);
    // Reads up to the terminating zero. The name's 13 characters and the zero fill offsets 4 to
    // 17, well before the next value checked at 28.
    EXPECT_EQ(std::string(&header[4]), "Thoughtweaver");
    EXPECT_EQ(f32(&header[28]), 2007.0f);
    EXPECT_EQ(f32(&header[32]), 21.0f);
    EXPECT_EQ(i32(&header[36]), 0);
    EXPECT_EQ(i32(&header[60]), 3600);
    EXPECT_EQ(i32(&header[64]), 2700);

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    tw::BinaryWriter out(buffer);
    ASSERT_TRUE(document->file.style.Write(out));
    const QByteArray style = buffer.data();
    // Guards the raw reads that follow: they reach up to offset 635, so a shorter buffer must stop
    // the test here.
    ASSERT_GE(style.size(), 700);
    const char* s = style.constData();
    EXPECT_EQ(i32(s), 700);
    EXPECT_EQ(uint8_t(s[4]), 1);
    // Offset 5 comes straight after the single byte at 4: the record is packed, with no padding to
    // align the colour.
    EXPECT_EQ(qFromLittleEndian<uint32_t>(s + 5), 0xFFF16122u); // the first level colour
    EXPECT_EQ(qFromLittleEndian<uint32_t>(s + 57), 0x00FFFFFFu); // white background
    EXPECT_EQ(qFromLittleEndian<int16_t>(s + 64), 20);
    EXPECT_EQ(qFromLittleEndian<int16_t>(s + 70), 40);
    for (int offset : {222, 226, 230, 234})
        EXPECT_EQ(i32(s + offset), 1500) << offset;
    EXPECT_EQ(i32(s + 238), 2);
    EXPECT_EQ(i32(s + 505), 24);
    // The records at 505 and 565 are 60 bytes apart and are read at the same inner offsets, so 505
    // + 16 and 565 + 16 are the same member of each, 700 in the first and 400 in the second.
    EXPECT_EQ(i32(s + 505 + 16), 700);
    EXPECT_EQ(std::string(s + 505 + 28), "\xB1\xBC\xB8\xB2"); // the default face
    EXPECT_EQ(i32(s + 565), 9);
    EXPECT_EQ(i32(s + 565 + 16), 400);
    EXPECT_EQ(uint8_t(s[625]), 1);
    EXPECT_EQ(i32(s + 626), 4);
    EXPECT_EQ(uint8_t(s[635]), 0);
    // Compared with a freshly constructed document, so the new map has to leave the print settings
    // exactly at their defaults.
    EXPECT_EQ(document->file.printBlock, DocumentFileData{}.printBlock);
}

TEST_F(Documents, NewSaveCloseAndReopen)
{
    CLoomworkDoc* document = Frame()->NewMap();
    // A name the file system may not hold is offered with underscores.
    document->SetTitle(QStringLiteral("a/b:c?.cld"));
    const QString path = Path(QStringLiteral("maps/first.cld"));
    modal.fileAnswers.push_back(path);
    // Set by hand, since a new map starts unmodified; only then does the cleared flag after the
    // save prove anything.
    document->SetModifiedFlag(true);
    document->OnFileSave();
    ASSERT_EQ(modal.fileRequests.size(), 1u);
    EXPECT_FALSE(modal.fileRequests[0].open);
    EXPECT_EQ(modal.fileRequests[0].defaultExtension, QStringLiteral("cld"));
    // The slash, the colon and the question mark each become an underscore. Only the end is
    // compared, as the offered name may have a folder in front.
    EXPECT_TRUE(modal.fileRequests[0].fileName.endsWith(QStringLiteral("a_b_c_.cld")));
    EXPECT_TRUE(modal.fileRequests[0].overwritePrompt);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(document->GetPathName(), path);
    EXPECT_EQ(document->GetTitle(), QStringLiteral("first.cld"));
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(document->loaded, 1);
    EXPECT_EQ(app->RecentFiles(), QStringList{path});
    // What is remembered is the full path of the file, in the file system's encoding, not just its
    // folder.
    EXPECT_EQ(tw::LoadLastFolder(false), QFile::encodeName(path).toStdString());

    // Saving again writes in place, without asking.
    document->OnFileSave();
    // The count is still the one from the first save, so no second chooser came up.
    EXPECT_EQ(modal.fileRequests.size(), 1u);
    EXPECT_TRUE(modal.boxes.empty());

    document->OnCloseDocument();
    Flush();
    EXPECT_TRUE(Template().Documents().empty());

    CLoomworkDoc* reopened = Frame()->OpenMap(path);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetPathName(), path);
    EXPECT_EQ(reopened->readOnly, 0);
    ASSERT_EQ(reopened->sheet.topics.GetSize(), 1);
    EXPECT_EQ(reopened->sheet.topics.ItemAt<CTopic>(0)->GetText(false), "\xC1\xD6\xC1\xA6");
    // Opening the same path again, in any letter case, brings the open map forward.
    EXPECT_EQ(Frame()->OpenMap(path.toUpper()), reopened);
    EXPECT_EQ(Template().Documents().size(), 1u);
}

TEST_F(Documents, AnOlderFormatMapOpensChangedAndSavesInTheCurrentFormat)
{
    const QString path = Path(QStringLiteral("older.cld"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(older::BuildVersion1Documents()[0].bytes);
    file.close();
    CLoomworkDoc* document = Frame()->OpenMap(path);
    ASSERT_NE(document, nullptr);
    // The map counts as changed although nobody edited it, so closing it would raise the save
    // question and the conversion is not lost silently.
    EXPECT_TRUE(document->IsModified());
    document->OnFileSave();
    EXPECT_FALSE(document->IsModified());
    // Offset 36 of the header, the same value the test of the default header expects to be 0 in a
    // new map.
    EXPECT_EQ(qFromLittleEndian<int32_t>(Bytes(path).constData() + 36), 0); // the format version
}

TEST_F(Documents, AskingToSaveAChangedMapOnClose)
{
    CLoomworkDoc* document = Frame()->NewMap();
    document->SetModifiedFlag(true);
    // SaveModified returns whether closing may go on: Cancel gives false, and No, further down,
    // gives true without saving.
    modal.boxAnswers.push_back(tw::IDCANCEL);
    EXPECT_FALSE(document->SaveModified());
    ASSERT_EQ(modal.boxes.size(), 1u);
    EXPECT_EQ(modal.boxes[0].text, QStringLiteral("Save changes to Map(1).cld?"));
    // Yes with the chooser cancelled keeps the map open too.
    modal.boxAnswers.push_back(tw::IDYES);
    // No file name is queued, so the chooser comes back cancelled and the Yes cannot be carried
    // out; the map must not close on an unsaved change.
    EXPECT_FALSE(document->SaveModified());
    modal.boxAnswers.push_back(tw::IDNO);
    EXPECT_TRUE(document->SaveModified());
}

TEST_F(Documents, SaveAsOntoAnotherOpenMapIsRefused)
{
    CLoomworkDoc* first = SavedMap(QStringLiteral("taken.cld"));
    const QByteArray before = Bytes(first->GetPathName());
    CLoomworkDoc* second = Frame()->NewMap();
    // Names are compared without letter case.
    const QString other = Path(QStringLiteral("maps/TAKEN.CLD"));
    modal.fileAnswers.push_back(other);
    // The upper-case name would be a separate, new file on a case-sensitive disk, so looking at
    // the disk alone would not find the clash. The refusal has to come from comparing with the
    // paths of the open maps.
    EXPECT_FALSE(second->SaveAsDialog(false));
    ASSERT_EQ(modal.boxes.size(), 1u);
    EXPECT_TRUE(modal.boxes[0].text.startsWith(QStringLiteral("Failed to save Document.")));
    EXPECT_EQ(Bytes(first->GetPathName()), before);
    EXPECT_FALSE(QFile::exists(other));
    EXPECT_TRUE(second->GetPathName().isEmpty());
}

TEST_F(Documents, OnlyMapNamesAreSavedAndCancelSavesNothing)
{
    CLoomworkDoc* document = Frame()->NewMap();
    // True here does not mean that a file was written, only that nothing went wrong. A caller that
    // needs to know about the file has to look at the path.
    EXPECT_TRUE(document->SaveAsDialog(false)); // cancelled: nothing to report
    modal.fileAnswers.push_back(Path(QStringLiteral("maps/picture.png")));
    // A wrong extension does count as a failure, but a quiet one: no message box appears, as the
    // last line checks.
    EXPECT_FALSE(document->SaveAsDialog(false));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("maps/picture.png"))));
    EXPECT_TRUE(document->GetPathName().isEmpty());
    EXPECT_TRUE(modal.boxes.empty());
}

// Makes a file that this process cannot write: by its mode, or for the superuser by the file
// system's immutable flag. False when neither holds.
bool MakeUnwritable(const QString& path)
{
    // Removing the write bits is enough for an ordinary user; the access call then asks the system
    // itself if writing is still possible. The superuser passes that check whatever the mode says,
    // and goes on to the flag.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    if (::access(QFile::encodeName(path).constData(), W_OK) != 0)
        return true;
    // Reading rights are enough to get at the flags, and opening for writing is not needed.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool set = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    // The bit is added to the flags just read, so the file's other flags survive being written
    // back.
    flags |= FS_IMMUTABLE_FL;
    // If the flags could not be read, the short-circuit keeps the call from writing back a value
    // built on zero. A file system without such flags ends here with false, and so does a process
    // not allowed to set this one.
    set = set && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return set;
}

void MakeWritable(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd >= 0) {
        int flags = 0;
        // The flag has to come off before the permissions change, because an immutable file
        // refuses a new mode as well as new content. Files locked by mode alone skip this step.
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_IMMUTABLE_FL)) {
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        ::close(fd);
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(Documents, AMapThatCannotBeWrittenOpensReadOnly)
{
    CLoomworkDoc* saved = SavedMap(QStringLiteral("locked.cld"));
    const QString path = saved->GetPathName();
    saved->OnCloseDocument();
    Flush();
    // The map was closed first, so that opening it again runs the check for writing on a file that
    // is already locked.
    if (!MakeUnwritable(path))
        GTEST_SKIP() << "no way to make a file unwritable here";
    const QByteArray before = Bytes(path);

    CLoomworkDoc* document = Frame()->OpenMap(path);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->readOnly, 1);
    // A read-only map carries its full path in the title, followed by the marker, where a writable
    // one shows just the file name.
    EXPECT_EQ(document->GetTitle(), path + QStringLiteral("-(읽기전용)"));
    EXPECT_EQ(Bytes(path), before); // probing for writing left the file alone

    document->OnFileSave();
    // Save on a read-only map goes to the error box and leaves the bytes alone.
    ASSERT_EQ(modal.boxes.size(), 1u);
    EXPECT_EQ(modal.boxes[0].text, QStringLiteral("문서를 저장할 수 없습니다."));
    EXPECT_EQ(Bytes(path), before);

    const QString copy = Path(QStringLiteral("maps/copy.cld"));
    modal.fileAnswers.push_back(copy);
    EXPECT_TRUE(document->SaveAsDialog(false));
    // Saving under a new name lifts the read-only state, as the document now belongs to a file it
    // can write.
    EXPECT_EQ(document->readOnly, 0);
    EXPECT_EQ(document->GetPathName(), copy);
    EXPECT_TRUE(QFile::exists(copy));
    // Undone at the end because an immutable file can be neither changed nor deleted, and would
    // keep the test folder from being cleaned up.
    MakeWritable(path);
}

TEST_F(Documents, AFileThatIsNoMapIsReportedAndLeavesNoWindow)
{
    const QString path = Path(QStringLiteral("maps/notes.cld"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("plain text, not a map");
    file.close();
    // The failed open returns null after reporting, so callers need no message of their own. The
    // text names the file without its folder.
    EXPECT_EQ(Frame()->OpenMap(path), nullptr);
    ASSERT_EQ(modal.boxes.size(), 1u);
    EXPECT_EQ(modal.boxes[0].text, QStringLiteral("[notes.cld]\n\n문서 형식이 맞지 않아 문서를 열 수 없습니다."));
    EXPECT_EQ(modal.boxes[0].caption, QStringLiteral("Thoughtweaver"));
    Flush();
    EXPECT_TRUE(Template().Documents().empty());
    EXPECT_TRUE(Frame()->ChildFrames().empty());
    // A path that could not be opened must not enter the recent files.
    EXPECT_TRUE(app->RecentFiles().isEmpty());
}

TEST_F(Documents, ADamagedMapIsReportedAndItsWindowCloses)
{
    CLoomworkDoc* saved = SavedMap(QStringLiteral("damaged.cld"));
    const QString path = saved->GetPathName();
    saved->OnCloseDocument();
    Flush();
    // Taken after the save, so the list already holds this path. The failed open may neither add
    // to it nor remove the entry.
    const QStringList recent = app->RecentFiles();
    // Cut just after the header and the first tag: the topic record cannot be read.
    QByteArray bytes = Bytes(path);
    // The header stays whole, so the file still passes as a map and fails only while its content
    // is read. That is why the message here speaks of damage and not of a wrong format.
    bytes.truncate(CDocFileHeader::kSize + 2);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();

    EXPECT_EQ(Frame()->OpenMap(path), nullptr);
    ASSERT_EQ(modal.boxes.size(), 1u);
    EXPECT_EQ(modal.boxes[0].text, QStringLiteral("[damaged.cld]\n\n문서가 일부 손상되어 문서를 열 수가 없습니다."));
    EXPECT_EQ(modal.boxes[0].caption, QStringLiteral("Thoughtweaver"));
    Flush();
    // Nothing of the half-read map stays to be edited, and the file is as it was.
    EXPECT_TRUE(Template().Documents().empty());
    EXPECT_TRUE(Frame()->ChildFrames().empty());
    EXPECT_EQ(app->RecentFiles(), recent);
    EXPECT_EQ(Bytes(path), bytes);
}

TEST_F(Documents, ATemplateOpensAsANewUntitledMapEveryTime)
{
    CLoomworkDoc* source = SavedMap(QStringLiteral("source.cld"));
    const QString templatePath = Path(QStringLiteral("maps/plan.clt"));
    // A byte-for-byte copy of an ordinary map: the extension alone makes it a template.
    ASSERT_TRUE(QFile::copy(source->GetPathName(), templatePath));
    source->OnCloseDocument();
    Flush();

    CLoomworkDoc* first = Frame()->OpenMap(templatePath);
    CLoomworkDoc* second = Frame()->OpenMap(templatePath);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // The source map took number 1 when it was made, so the two opened from the template are 2 and
    // 3.
    EXPECT_EQ(first->GetTitle(), QStringLiteral("Map(2).cld"));
    EXPECT_EQ(second->GetTitle(), QStringLiteral("Map(3).cld"));
    EXPECT_TRUE(first->GetPathName().isEmpty());
    EXPECT_EQ(first->readOnly, 0);
    EXPECT_EQ(first->sheet.topics.GetSize(), 1); // the template's topic, no second central topic
    // Templates never join the recent files.
    EXPECT_FALSE(app->RecentFiles().contains(templatePath));
    // Its Save asks for a name.
    const size_t asked = modal.fileRequests.size();
    first->OnFileSave();
    // No answer is queued, so the chooser is cancelled; the extra request alone proves that Save
    // did not write back to the template.
    EXPECT_EQ(modal.fileRequests.size(), asked + 1);
}

TEST_F(Documents, RecentFilesKeepFourAndNoTemplate)
{
    // Five saves into a list of four: the newest stands first, giving r5, r4, r3, r2, and r1 drops
    // out.
    for (const char* name : {"r1.cld", "r2.cld", "r3.cld", "r4.cld", "r5.cld"})
        SavedMap(QString::fromLatin1(name));
    const QStringList recent = app->RecentFiles();
    ASSERT_EQ(recent.size(), 4);
    EXPECT_TRUE(recent[0].endsWith(QStringLiteral("r5.cld")));
    EXPECT_TRUE(recent[3].endsWith(QStringLiteral("r2.cld")));
    // The upper-case extension shows that templates are recognised in any letter case.
    app->AddToRecentFileList(Path(QStringLiteral("maps/x.CLT")));
    EXPECT_EQ(app->RecentFiles(), recent);
}

TEST_F(Documents, AutoSaveSavesOnlyChangedMapsWithAWritableFile)
{
    CLoomworkDoc* fresh = Frame()->NewMap();
    CLoomworkDoc* unchanged = SavedMap(QStringLiteral("unchanged.cld"));
    CLoomworkDoc* changed = SavedMap(QStringLiteral("changed.cld"));
    // Counted after the two saved maps have used the chooser, so any later rise would come from
    // the timer.
    const size_t asked = modal.fileRequests.size();
    // A step on the undo list comes with the change it made; the sheets own their steps.
    fresh->sheet.undoSteps.Add(new CUndoStep);
    changed->sheet.undoSteps.Add(new CUndoStep);
    fresh->SetModifiedFlag(true);
    changed->SetModifiedFlag(true);
    // Both files are deleted so that their presence after the tick tells which map was written;
    // the maps themselves stay open with their paths.
    ASSERT_TRUE(QFile::remove(unchanged->GetPathName()));
    ASSERT_TRUE(QFile::remove(changed->GetPathName()));

    Frame()->OnAutoSaveTimer();
    EXPECT_EQ(modal.fileRequests.size(), asked); // a map without a file is not saved
    EXPECT_FALSE(QFile::exists(unchanged->GetPathName()));
    EXPECT_TRUE(QFile::exists(changed->GetPathName()));
    // The save ended the map's undo history, so the next tick finds nothing new to save.
    EXPECT_TRUE(changed->sheet.undoSteps.IsEmpty());
    // Deleted once more: with the undo list empty, a second tick must not bring the file back.
    ASSERT_TRUE(QFile::remove(changed->GetPathName()));
    Frame()->OnAutoSaveTimer();
    EXPECT_FALSE(QFile::exists(changed->GetPathName()));

    // A step is on the list again, as before the first tick, but with readOnly set no file
    // appears.
    changed->sheet.undoSteps.Add(new CUndoStep);
    changed->readOnly = 1;
    Frame()->OnAutoSaveTimer();
    EXPECT_FALSE(QFile::exists(changed->GetPathName()));
}

TEST_F(Documents, TheAutoSaveTimerFollowsTheOptions)
{
    EXPECT_FALSE(Frame()->IsAutoSaveArmed());
    // Changing the options does not touch the timer by itself; each change takes effect at the
    // next ArmAutoSave.
    Shell().g_appOptions.autoSave = 1;
    Shell().g_appOptions.autoSaveMinutes = 0;
    Frame()->ArmAutoSave();
    EXPECT_FALSE(Frame()->IsAutoSaveArmed()); // no interval, no timer
    Shell().g_appOptions.autoSaveMinutes = 5;
    Frame()->ArmAutoSave();
    EXPECT_TRUE(Frame()->IsAutoSaveArmed());
}

TEST_F(Documents, ClosingWritesTheOpenDocumentsFile)
{
    CLoomworkDoc* first = SavedMap(QStringLiteral("one.cld"));
    CLoomworkDoc* second = SavedMap(QStringLiteral("two.cld"));
    Frame()->NewMap(); // unsaved: no record
    second->FindMapView()->GetFrame()->ActivateFrame();
    // The paths are copied now because the documents are gone once the frame has closed.
    const QString firstPath = first->GetPathName();
    const QString secondPath = second->GetPathName();

    EXPECT_TRUE(Frame()->close());
    EXPECT_EQ(Shell().g_appClosing, 1);
    EXPECT_TRUE(Template().Documents().empty());

    const QByteArray bytes = Bytes(UserFile(QStringLiteral("tweave.odl")));
    ASSERT_GE(bytes.size(), odl::kHeaderSize);
    const char* b = bytes.constData();
    // The value is 3 although just two records follow, so it cannot serve as a record count; the
    // loop below walks by the lengths in the file instead.
    EXPECT_EQ(qFromLittleEndian<int32_t>(b), 3);
    EXPECT_EQ(qFromLittleEndian<int32_t>(b + 4), 1);
    EXPECT_EQ(bytes.mid(8, 64), QByteArray(64, '\0'));
    // Records in closing order: path, zoom, scroll position, client rectangle.
    int at = odl::kHeaderSize;
    for (const QString& path : {firstPath, secondPath}) {
        const QByteArray name = QFile::encodeName(path);
        // A record is a 4-byte length, the path without a terminating zero, 2 bytes of zoom, 8 of
        // scroll position and 16 of rectangle. That is 30 bytes plus the path, so one of 40 bytes
        // takes 70.
        ASSERT_EQ(qFromLittleEndian<int32_t>(b + at), name.size());
        EXPECT_EQ(bytes.mid(at + 4, name.size()), name);
        at += 4 + int(name.size());
        EXPECT_EQ(qFromLittleEndian<uint16_t>(b + at), 100);
        // Steps over the zoom just checked and the scroll position, which is left unchecked.
        at += 2 + 8;
        EXPECT_EQ(qFromLittleEndian<int32_t>(b + at), 0); // client left
        at += 16;
    }
    // The walk has to end exactly at the end of the file, which rules out a third record for the
    // unsaved map.
    EXPECT_EQ(at, bytes.size());
}

TEST_F(Documents, CancellingASaveQuestionKeepsTheProgramOpen)
{
    // Saved and unchanged, so it closes without a question; the one queued Cancel is left for the
    // changed map.
    SavedMap(QStringLiteral("kept.cld"));
    CLoomworkDoc* changed = Frame()->NewMap();
    changed->SetModifiedFlag(true);
    modal.boxAnswers.push_back(tw::IDCANCEL);
    EXPECT_FALSE(Frame()->close());
    // The map closed before the question left its record; the changed one stays.
    ASSERT_EQ(Template().Documents().size(), 1u);
    EXPECT_EQ(Template().Documents().front(), changed);
    const QByteArray bytes = Bytes(UserFile(QStringLiteral("tweave.odl")));
    EXPECT_EQ(qFromLittleEndian<int32_t>(bytes.constData()), 2);
    // More than the bare header: the record of the map that did close is written even though
    // closing as a whole was called off.
    EXPECT_GT(bytes.size(), odl::kHeaderSize);
    EXPECT_EQ(Shell().g_appClosing, 1);
}

// A map opened into a window of its own while the program has no application object (a timing
// program, a preview): there is no main frame to tell, and the map opens all the same.
TEST(DocumentWithoutProgram, OpensAMap)
{
    // A plain test without the fixture, which would start the program; this confirms that no
    // application object is left over from another test.
    ASSERT_EQ(TheApp(), nullptr);
    const std::vector<SeedDocument> seeds = BuildSeedDocuments();
    ASSERT_FALSE(seeds.empty());
    const SeedDocument& seed = seeds.back();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("alone.cld"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The length is checked so that a short write is not mistaken for a map that fails to open.
    ASSERT_EQ(file.write(seed.bytes), seed.bytes.size());
    file.close();

    CLoomworkDoc document;
    // Declared after the document it points to, so it is destroyed first.
    CChildFrame frame(&document);
    ASSERT_TRUE(document.OnOpenDocument(path)) << seed.name;
    // The expected count comes from reading the same bytes through a separate helper, with no
    // window involved. The check for more than zero rules out two equally empty results.
    EXPECT_EQ(document.sheet.topics.GetSize(), OpenedDocument(seed.bytes).sheet.topics.GetSize());
    EXPECT_GT(document.sheet.topics.GetSize(), 0);
}

} // namespace
} // namespace apptest
