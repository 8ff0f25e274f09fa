// Pictures, library icons and notes of the selected topics: each change one step, undone and redone to
// the same bytes; a file that holds no usable picture changes nothing.
#include "model/IndicatorIcon.h"
#include "model/LibraryItem.h"
#include "undo/UndoTestSupport.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <zlib.h>

namespace {

// Gives each test a fresh map whose central topic is root, and a temporary folder for its picture
// files; the folder goes away with the fixture.
struct PictureFixture : UndoFixture {
    QTemporaryDir folder;
    CTopic* root = nullptr;

    // The install directory is set before the map is made, and it is the one that IconFile()
    // builds its path from.
    void SetUp() override
    {
        UndoFixture::SetUp();
        Program().g_installDir = QStringLiteral(TW_STAGE_INSTALL_DIR);
        root = NewMap();
    }
    QString Png(const char* name, int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString path = folder.filePath(QLatin1String(name));
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
    // The local QFile closes when the function returns, so the bytes are on disk before the caller
    // hands the path on.
    QString File(const char* name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(QLatin1String(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // The directory and the file name are joined as adjacent string literals, so
    // TW_STAGE_INSTALL_DIR must be a literal that ends in a separator.
    static QString IconFile() { return QStringLiteral(TW_STAGE_INSTALL_DIR "Icons/note.emf"); }
};

// A PNG header that announces a picture of 60000 by 60000 pixels, more than the decoder takes.
QByteArray HugePngHeader()
{
    // Encoding a real 1 by 1 picture gives a well-formed file, in which only the size and the
    // checksum are then overwritten.
    QImage small(1, 1, QImage::Format_RGB32);
    small.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    small.save(&buffer, "PNG");
    // The IHDR chunk's width and height follow the signature (8), the length (4) and the type (4).
    const char huge[4] = {0, 0, char(0xEA), 0x60};
    // Width lies at bytes 16 to 19 and height at 20 to 23, high byte first: 0xEA60 is 234 * 256 +
    // 96 = 60000.
    bytes.replace(16, 4, huge, 4);
    bytes.replace(20, 4, huge, 4);
    // The chunk's checksum covers its type and data, so that the decoder judges the size alone.
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(bytes.constData() + 12), 17);
    // The checksum ran over 17 bytes from offset 12, the type (4) and the data (13), so its own
    // place is 12 + 17 = 29, again high byte first.
    const char crcBytes[4] = {char(crc >> 24), char(crc >> 16), char(crc >> 8), char(crc)};
    bytes.replace(29, 4, crcBytes, 4);
    return bytes;
}

} // namespace

TEST_F(PictureFixture, APictureFileWithNothingSelectedIsANewTopicAtThePastePosition)
{
    sheet.ClearSelection();
    view.pastePosition = {120, 80};
    const QString path = Png("red.png", 30, 20);
    // The point {-1, -1} stands for no position given, which leaves the view's paste position to
    // decide. A failed ASSERT inside the lambda leaves only the lambda, not the test.
    ExpectRoundTrip([&] { ASSERT_EQ(sheet.InsertPictureFile(path, {-1, -1}), 1); });
    auto* topic = sheet.topics.ItemAt<CTopic>(sheet.topics.GetUpperBound());
    ASSERT_NE(topic, root);
    // The topic takes the picture's size from the paste position: 120 + 30 = 150 and 80 + 20 =
    // 100.
    EXPECT_EQ(topic->rect, (tw::Rect{120, 80, 150, 100}));
    ASSERT_NE(topic->FindPart(KIND_PICTURE), nullptr);
    EXPECT_EQ(topic->parts.GetAt(0), topic->FindPart(KIND_PICTURE));
    EXPECT_NE(topic->GetLabel(), nullptr);
    EXPECT_EQ(sheet.selection.GetSize(), 1);
    ASSERT_FALSE(view.pasteAdvances.empty());
}

TEST_F(PictureFixture, APictureFileBecomesTheBodyOfEverySelectedTopic)
{
    CTopic* child = root->AddChildWithText("child", nullptr);
    sheet.ClearSelection();
    for (CTopic* topic : {root, child}) {
        // Selection is kept both in the topic and in the sheet's list, so each topic is marked and
        // added.
        topic->Select(1, 0, 0);
        sheet.selection.Add(topic);
    }
    const QString path = Png("body.png", 16, 16);
    ExpectRoundTrip([&] { ASSERT_EQ(sheet.InsertPictureFile(path, {-1, -1}), 1); });
    for (CTopic* topic : {root, child}) {
        ASSERT_NE(topic->GetBodyPart(), nullptr);
        EXPECT_EQ(topic->GetBodyPart()->kind, KIND_PICTURE);
    }
    // Taking the pictures away again is one step of its own.
    ExpectRoundTrip([&] {
        auto* step = new CUndoStep;
        // The selection goes into the step ahead of the removal, and the step is pushed only once
        // it is complete.
        sheet.RecordSelection(step, 0, nullptr, nullptr);
        sheet.RemovePictures(step);
        sheet.PushUndoStep(step);
    });
    EXPECT_EQ(root->GetBodyPart(), nullptr);
}

TEST_F(PictureFixture, AFileThatHoldsNoUsablePictureChangesNothing)
{
    // The explicit length of 16 keeps the zero bytes in the text and ends the file after the
    // signature (8), the chunk length (4) and the type (4), before any width or height.
    const std::vector<std::pair<const char*, QByteArray>> files = {
        {"text.png", QByteArray("this is no picture")},
        {"cut.png", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
        {"huge.png", HugePngHeader()},
        {"empty.png", QByteArray()},
    };
    // Both ways of inserting are tried: without a selection a picture would make a new topic, with
    // one it would become the body of root.
    for (bool withSelection : {false, true}) {
        if (withSelection)
            SelectOnly(root);
        else
            sheet.ClearSelection();
        for (const auto& [name, bytes] : files) {
            SCOPED_TRACE(name);
            const std::string before = MapState();
            // The step count is compared as well as the map, since a step that changes nothing
            // would still cost the user an undo.
            const int32_t steps = sheet.undoSteps.GetSize();
            EXPECT_EQ(sheet.InsertPictureFile(File(name, bytes), {10, 10}), 0);
            EXPECT_EQ(MapState(), before);
            EXPECT_EQ(sheet.undoSteps.GetSize(), steps);
        }
        EXPECT_EQ(sheet.InsertPictureFile(folder.filePath("missing.png"), {10, 10}), 0);
    }
}

TEST_F(PictureFixture, AnIconTogglesOnTheSelectedTopicsInOneStep)
{
    CTopic* child = root->AddChildWithText("child", nullptr);
    const FileLibraryItem item(IconFile(), KIND_METAFILE);
    SelectOnly(root);
    // Only root gets icon 7 here, so that the next call meets a mixed selection.
    sheet.ApplyLibraryItem(&item, 7);
    ASSERT_EQ(root->GetIconFlag(7), 1);

    sheet.ClearSelection();
    for (CTopic* topic : {root, child}) {
        topic->Select(1, 0, 0);
        sheet.selection.Add(topic);
    }
    const int32_t steps = sheet.undoSteps.GetSize();
    // Each topic toggles by its own state, not by a common one: root goes from 1 to 0 and child
    // from 0 to 1, within one step.
    ExpectRoundTrip([&] { sheet.ApplyLibraryItem(&item, 7); });
    EXPECT_EQ(sheet.undoSteps.GetSize(), steps + 1);
    EXPECT_EQ(root->GetIconFlag(7), 0);
    EXPECT_EQ(child->GetIconFlag(7), 1);
    auto* icon = dynamic_cast<CIndicatorIcon*>(child->FindPart(KIND_ICON_INDICATOR));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->value, 7);
    EXPECT_EQ(icon->GetSize(), (tw::Size{24, 24}));

    // A picture item makes no icon: nothing changes.
    const FileLibraryItem picture(Png("icon.png", 8, 8), KIND_PICTURE);
    SelectOnly(root);
    sheet.ApplyLibraryItem(&picture, 8);
    EXPECT_EQ(root->GetIconFlag(8), 0);
}

TEST_F(PictureFixture, NotesAreClearedAndCommittedAsSteps)
{
    CTopic* child = root->AddChildWithText("child", nullptr);
    SelectOnly(root);
    ExpectRoundTrip([&] { ASSERT_EQ(sheet.CommitNoteText(root, "first note"), 1); });
    EXPECT_EQ(root->note, "first note");
    EXPECT_NE(root->FindPart(KIND_NOTE_INDICATOR), nullptr);

    // The same text again records nothing.
    const int32_t steps = sheet.undoSteps.GetSize();
    EXPECT_EQ(sheet.CommitNoteText(root, "first note"), 0);
    EXPECT_EQ(sheet.undoSteps.GetSize(), steps);

    // The note goes to the topic passed in, although root is the one selected.
    ASSERT_EQ(sheet.CommitNoteText(child, "second"), 1);
    sheet.ClearSelection();
    for (CTopic* topic : {root, child}) {
        topic->Select(1, 0, 0);
        sheet.selection.Add(topic);
    }
    ExpectRoundTrip([&] { sheet.DeleteNotes(); });
    for (CTopic* topic : {root, child}) {
        EXPECT_TRUE(topic->note.empty());
        EXPECT_EQ(topic->FindPart(KIND_NOTE_INDICATOR), nullptr);
    }

    // Clearing a note through the pane takes its indicator away.
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    // The undo above brought back both notes, so child holds "second" again and the empty text is
    // a real change.
    ExpectRoundTrip([&] { ASSERT_EQ(sheet.CommitNoteText(child, ""), 1); });
    EXPECT_EQ(child->FindPart(KIND_NOTE_INDICATOR), nullptr);
}

TEST_F(PictureFixture, ExpandingTheWholeMapIsOneStep)
{
    CTopic* child = root->AddChildWithText("child", nullptr);
    // The grandchild gives child something to collapse; without it the branch would have nothing
    // to hide.
    ASSERT_NE(child->AddChildWithText("grandchild", nullptr), nullptr);
    ASSERT_EQ(Record([&](CUndoStep* step) { child->CollapseAll(step, nullptr); }), 1);
    ASSERT_EQ(child->expanded, 0);
    ExpectRoundTrip([&] { sheet.ExpandAll(); });
    EXPECT_EQ(child->expanded, 1);
}
