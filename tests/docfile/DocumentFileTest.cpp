/*
 * Saves map sheets to memory or to a file, reopens the bytes, and checks the layout, the result
 * codes and the state left in the sheet, view and document. Damaged input is made by patching or
 * cutting a good save at fixed offsets. These follow the file's order: a 148-byte header, object
 * records closed by a zero 16-bit tag, a counted list of strings, a 700-byte style record with its
 * picture, a 636-byte print block, a 424-byte schedule block and 56-byte slide records. Program
 * state is shared between tests, so the fixture resets it before and after each one.
 */
#include "DocFileTestSupport.h"
#include "model/ProgramState.h"
#include "model/TextLabel.h"
#include "model/TopicBase.h"
#include "shapes/NodeShape.h"
#include "sheet/DocumentFileData.h"
#include "sheet/MapSheet.h"
#include "support/FakeMapView.h"
#include "support/FullDevice.h"
#include "support/SeedDocuments.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace docfile_test;

namespace {

constexpr int kHeader = 148;
// Reading and writing files draw nothing, so the views' windows need no size.
constexpr QSize kNoWindow{1, 1};

// A document whose every part holds something that would show if it were lost or moved.
DocumentFileData RichDocument()
{
    DocumentFileData doc;
    doc.header.opaque[0] = 0x5A;
    doc.header.opaque[50] = 0xA5;
    doc.header.signature[20] = 'k'; // after the signature's zero: kept
    doc.header.screenWidth = 1920;
    doc.header.screenHeight = 1080;
    // The strings cover the awkward lengths: an empty one, one with bytes outside ASCII, and one
    // of 300 bytes, which needs more than the low byte of its length field.
    doc.infoStrings = {"title", "", "\xB1\xBC\xB8\xB2 author", "dept", std::string(300, 'd')};
    // The tests below expect the reader's own default format to be made with 72, so 96 here helps
    // tell a stored format from a default one.
    InitTextFormatRecord(doc.style.nodeFormat, 96);
    doc.style.nodeFormat.pictureKind = NodeFormatRecord::kPictureMetafile;
    // The picture bytes are not part of the 700-byte style record. They follow it in the file, so
    // the later offsets add 33.
    doc.style.nodeFormat.pictureBlock = std::string(33, '\x7F');
    doc.style.printText = "print";
    // An odd step makes neighbouring bytes differ and repeats only after 256 bytes, so a block
    // read from a slightly wrong place does not compare equal.
    for (size_t i = 0; i < doc.printBlock.size(); ++i)
        doc.printBlock[i] = uint8_t(i * 3 + 1);
    std::array<uint8_t, CScheduleViewSettings::kSize> schedule;
    for (size_t i = 0; i < schedule.size(); ++i)
        schedule[i] = uint8_t(i * 5 + 2);
    doc.scheduleView = CScheduleViewSettings::FromBytes(schedule);
    return doc;
}

// Checks the result of the save against the expected one and returns whatever was written. After
// an expected failure the bytes may be a partial document, and the callers that pass 0 ignore
// them.
QByteArray Save(CMapSheet& sheet, int32_t mode, int32_t expected = 1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_EQ(sheet.Save(buffer, mode), expected);
    return bytes;
}

// A map view with a document, and a sheet bound to it.
struct Map {
    // The view points at this object's document and the sheet at its view, so a Map must stay
    // where it was built. Members are destroyed in reverse order, which ends the sheet before the
    // view and document it refers to.
    Map() : document(RichDocument())
    {
        view.document = &document;
        sheet.view = &view;
    }
    DocumentFileData document;
    FakeMapView view{kNoWindow};
    CMapSheet sheet;
};

using Opened = OpenedDocument;

// The face member is built before SetUp and destroyed after TearDown, so the default face name can
// be looked up during the whole test.
class DocumentFile : public ::testing::Test {
protected:
    void SetUp() override { Program().Reset(); }
    void TearDown() override { Program().Reset(); }
    FaceString face;
};

// The first value goes into both values[0] and the first coordinate of the view rectangle, so a
// slide can be recognised after it has been written and read back.
CPresentationSlide* NewSlide(CMapObject* object, int16_t kind, int32_t firstValue)
{
    auto* slide = new CPresentationSlide;
    slide->object = object;
    slide->slideKind = kind;
    slide->values[0] = firstValue;
    slide->viewRect = {firstValue, 2, 3, 4};
    return slide;
}

} // namespace

TEST_F(DocumentFile, LayoutOfAMapWithoutObjects)
{
    Map map;
    // These three values are stale on purpose. Save has to replace them, so that bytes 0, 36 and
    // 40 hold 148, 0 and 0 instead of 200, 1 and 9.
    map.document.header.size = 200;
    map.document.header.formatVersion = 1;
    map.document.header.reserved40 = 9;
    map.view.canvas = {5000, 4000};
    map.view.moveLocked = true;
    map.sheet.slides.Add(NewSlide(nullptr, 2, 77));
    const QByteArray bytes = Save(map.sheet, CMapSheet::SAVE_WHOLE_MAP);

    // The header is brought up to date before it is written.
    EXPECT_EQ(ValueAt<int32_t>(bytes, 0), 148);
    EXPECT_EQ(bytes.mid(4, 14), QByteArray("Thoughtweaver\0", 14));
    // The signature field starts at byte 4, so its element 20 lands at byte 24. Stamping the
    // signature leaves it alone.
    EXPECT_EQ(bytes[24], 'k');
    EXPECT_EQ(ValueAt<int32_t>(bytes, 36), 0);
    EXPECT_EQ(ValueAt<int32_t>(bytes, 40), 0);
    // The move lock and the canvas size come from the view at the time of saving, while the screen
    // size at 68 is the document's own.
    EXPECT_EQ(ValueAt<int32_t>(bytes, 56), 1);
    EXPECT_EQ(ValueAt<int32_t>(bytes, 60), 5000);
    EXPECT_EQ(ValueAt<int32_t>(bytes, 64), 4000);
    EXPECT_EQ(ValueAt<int32_t>(bytes, 68), 1920);
    EXPECT_EQ(uint8_t(bytes[76]), 0x5A);
    // Save updates the header in memory as well as in the file. The round-trip test relies on this
    // when it compares whole documents.
    EXPECT_EQ(map.document.header.canvasWidth, 5000);

    // From here the offset walks through the blocks in file order. Two bytes of end tag and two of
    // string count make the first step of 4.
    qsizetype at = kHeader;
    EXPECT_EQ(ValueAt<int16_t>(bytes, at), 0); // end tag
    EXPECT_EQ(ValueAt<uint16_t>(bytes, at + 2), 5);
    at += 4;
    // Each string is a 32-bit length followed by its bytes without a terminator, so the empty one
    // takes just 4 bytes.
    for (const std::string& text : map.document.infoStrings) {
        ASSERT_EQ(ValueAt<uint32_t>(bytes, at), text.size());
        EXPECT_EQ(bytes.mid(at + 4, qsizetype(text.size())).toStdString(), text);
        at += 4 + qsizetype(text.size());
    }
    EXPECT_EQ(ValueAt<int32_t>(bytes, at), 700);
    // The picture's length sits at byte 198 of the style record and its bytes come after the
    // record, hence the step of 700 + 33.
    EXPECT_EQ(ValueAt<int32_t>(bytes, at + 198), 33);
    at += 700 + 33;
    EXPECT_EQ(uint8_t(bytes[at]), map.document.printBlock[0]);
    at += 636;
    // Byte 423 is the last of the schedule block, so the check also shows that the block was
    // written to its end.
    EXPECT_EQ(uint8_t(bytes[at + 423]), map.document.scheduleView.ToBytes()[423]);
    at += 424;
    // The whole-map slide, whose fifth value counts the slides, then the slide.
    EXPECT_EQ(ValueAt<int16_t>(bytes, at + 4), KIND_NO_OBJECT);
    // A slide's values start at byte 12 of its record and take 4 bytes each, so the fifth is at 12
    // + 4 * 4 = 28.
    EXPECT_EQ(ValueAt<int32_t>(bytes, at + 28), 1);
    EXPECT_EQ(ValueAt<int16_t>(bytes, at + 56 + 8), 2);
    EXPECT_EQ(ValueAt<int32_t>(bytes, at + 56 + 12), 77);
    // The whole-map slide and the one added slide end the file, and nothing may follow them.
    EXPECT_EQ(bytes.size(), at + 2 * 56);
}

TEST_F(DocumentFile, SavedDocumentReopensToTheSameStateAndBytes)
{
    Map map;
    map.document.header.opaque[10] = 0xEE;
    map.sheet.wholeMapSlide.slideKind = 1;
    map.sheet.wholeMapSlide.viewRect = {-80, -80, 4000, 3000};
    map.sheet.slides.Add(NewSlide(nullptr, 1, 5));
    map.sheet.slides.Add(NewSlide(nullptr, 2, 6));
    const QByteArray bytes = Save(map.sheet, CMapSheet::SAVE_WHOLE_MAP);

    Opened opened(bytes);
    ASSERT_EQ(opened.result, 0);
    // This compares every part that RichDocument filled. It can hold because Save has already
    // brought the header of map.document up to date.
    EXPECT_EQ(opened.document, map.document);
    ASSERT_EQ(opened.sheet.slides.GetSize(), 2);
    EXPECT_EQ(opened.sheet.slides.ItemAt<CPresentationSlide>(1)->values[0], 6);
    EXPECT_EQ(opened.sheet.wholeMapSlide.viewRect, map.sheet.wholeMapSlide.viewRect);
    EXPECT_EQ(opened.sheet.wholeMapSlide.values[CPresentationSlide::kCountValue], 2);
    // Saving again takes the canvas from the opened view, so equal bytes also show that reading
    // put the stored canvas back into that view.
    EXPECT_EQ(Save(opened.sheet, CMapSheet::SAVE_WHOLE_MAP), bytes);
}

TEST_F(DocumentFile, ModesChooseTheRecordsAndCentralTopicsStartTheirColoursAtTheFirst)
{
    Map map;
    auto* root = new WritingTopic(&map.sheet);
    auto* child = new WritingTopic(&map.sheet);
    auto* freeTopic = new WritingTopic(&map.sheet);
    auto* line = new WritingLine;
    root->marker = 'A';
    child->marker = 'B';
    freeTopic->marker = 'C';
    line->marker = 'L';
    // Having a parent is what makes this topic a child. The free topic has none and so counts as a
    // central topic, like the root.
    child->parent = root;
    // Both indexes differ from 0, so the reset during the save and the restoring after it can each
    // be seen.
    root->colorIndex = 5;
    freeTopic->colorIndex = 11;
    for (CMapObject* t : std::initializer_list<CMapObject*>{root, child, freeTopic})
        map.sheet.topics.Add(t);
    map.sheet.lines.Add(line);

    const auto objectRecords = [&](int32_t mode) {
        const QByteArray bytes = Save(map.sheet, mode);
        QByteArray markers;
        for (qsizetype at = kHeader; ValueAt<int16_t>(bytes, at) != 0; at += 3)
            markers += bytes[at + 2];
        return markers;
    };
    // This mode writes the topics without a parent. Each is written with its colour index at 0 and
    // gets its own index back afterwards, 5 for the root and 11 for the free topic.
    EXPECT_EQ(objectRecords(CMapSheet::SAVE_ROOT_TOPICS), "AC");
    EXPECT_EQ(root->indexWhileWritten, 0);
    EXPECT_EQ(freeTopic->indexWhileWritten, 0);
    EXPECT_EQ(root->colorIndex, 5);
    EXPECT_EQ(freeTopic->colorIndex, 11);
    EXPECT_EQ(child->writes, 0);

    root->colorIndex = 3;
    EXPECT_EQ(objectRecords(CMapSheet::SAVE_ALL_TOPICS), "ABC");
    // When all topics are written the index is not reset: the root still has its 3 during the
    // write.
    EXPECT_EQ(root->indexWhileWritten, 3);
    // The whole map adds the lines, and their records come after those of the topics.
    EXPECT_EQ(objectRecords(CMapSheet::SAVE_WHOLE_MAP), "ABCL");

    // A record that cannot be written ends the save, with the colour index restored.
    freeTopic->failWrite = true;
    Save(map.sheet, CMapSheet::SAVE_ROOT_TOPICS, 0);
    EXPECT_EQ(freeTopic->colorIndex, 11);
}

TEST_F(DocumentFile, SaveNeedsTheViewsDocument)
{
    // First there is no view at all, then a view without a document. Both refuse the save with 0,
    // since the header and the trailer blocks come from the view's document.
    CMapSheet sheet;
    Save(sheet, CMapSheet::SAVE_WHOLE_MAP, 0);
    FakeMapView preview;
    sheet.view = &preview;
    Save(sheet, CMapSheet::SAVE_WHOLE_MAP, 0);
}

TEST_F(DocumentFile, SavingToAFileReplacesItOnlyWhenTheWholeMapWasWritten)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("map.cld");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the old map");
    // Closing puts the old content on disk before the sheet saves to the same path.
    old.close();

    Map map;
    auto* topic = new WritingTopic(&map.sheet);
    topic->failWrite = true;
    map.sheet.topics.Add(topic);
    EXPECT_EQ(map.sheet.SaveToFile(path, CMapSheet::SAVE_WHOLE_MAP), 0);
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "the old map");
    kept.close();
    // A failed save must not leave a temporary or half-written file beside the old one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"map.cld"});

    topic->failWrite = false;
    EXPECT_EQ(map.sheet.SaveToFile(path, CMapSheet::SAVE_WHOLE_MAP), 1);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The file must hold exactly what the same sheet writes to a memory buffer.
    EXPECT_EQ(written.readAll(), Save(map.sheet, CMapSheet::SAVE_WHOLE_MAP));
    EXPECT_EQ(map.sheet.SaveToFile(dir.filePath("no/such/folder/map.cld"), CMapSheet::SAVE_WHOLE_MAP), 0);
}

// The document is handed to its file in large blocks: a file that takes only part of it, even the last
// block, fails the save rather than leave a cut document passed for a whole one.
TEST_F(DocumentFile, SavingFailsWhenTheFileTakesOnlyPartOfTheDocument)
{
    Map map;
    const QByteArray whole = Save(map.sheet, CMapSheet::SAVE_WHOLE_MAP);
    // The capacities stop the save at the first byte, right after the header and one byte before
    // the end. The last one fits exactly and is the only one that may return 1.
    for (const qint64 capacity : {qint64(0), qint64(kHeader), whole.size() - 1, whole.size()}) {
        FullDevice file(capacity);
        EXPECT_EQ(map.sheet.Save(file, CMapSheet::SAVE_WHOLE_MAP), capacity == whole.size() ? 1 : 0) << capacity;
    }
}

TEST_F(DocumentFile, HeaderChecks)
{
    Map map;
    const QByteArray good = Save(map.sheet, CMapSheet::SAVE_WHOLE_MAP);
    // Each patch goes into a fresh copy and replaces as many bytes as it brings, so the length
    // stays the same and one case does not affect the next.
    const auto with = [&](qsizetype offset, QByteArray patch) {
        return QByteArray(good).replace(offset, patch.size(), patch);
    };
    const auto i32 = [](int32_t v) {
        QByteArray b(4, '\0');
        qToLittleEndian(v, b.data());
        return b;
    };
    struct Case {
        const char* name;
        QByteArray bytes;
        int32_t result;
    };
    // A header needs something after it, so a file of just 148 bytes is refused, and so is a size
    // field equal to the file's length. Both signature patches have 13 letters and leave the
    // terminating zero in place. A bad size or signature means the file is no document, while a
    // version of 2 or -1 has its own result.
    const Case cases[] = {
        {"empty", QByteArray(), CMapSheet::kLoadNotADocument},
        {"three bytes", good.left(3), CMapSheet::kLoadNotADocument},
        {"header only", good.left(148), CMapSheet::kLoadNotADocument},
        {"negative size", with(0, i32(-1)), CMapSheet::kLoadNotADocument},
        {"size beyond the file", with(0, i32(good.size())), CMapSheet::kLoadNotADocument},
        {"other signature", with(4, "Thoughtweaveq"), CMapSheet::kLoadNotADocument},
        {"older signature", with(4, "Ideasketchery"), 0},
        {"format version 2", with(36, i32(2)), CMapSheet::kLoadWrongVersion},
        {"format version -1", with(36, i32(-1)), CMapSheet::kLoadWrongVersion},
    };
    for (const Case& c : cases) {
        Opened opened(c.bytes);
        EXPECT_EQ(opened.result, c.result) << c.name;
        // Every refusal still binds the sheet to the window, which goes on showing an empty map.
        EXPECT_EQ(opened.sheet.view, &opened.view) << c.name;
    }
}

TEST_F(DocumentFile, AHeaderStoredLargerThanOursIsReadUpToOurSizeAndTheRestSkipped)
{
    Map map;
    QByteArray bytes = Save(map.sheet, CMapSheet::SAVE_WHOLE_MAP);
    bytes.insert(kHeader, QByteArray(20, '\xCC'));
    // The size field now says 168, which matches the 20 bytes inserted after the known 148.
    qToLittleEndian<int32_t>(kHeader + 20, bytes.data());
    Opened opened(bytes);
    ASSERT_EQ(opened.result, 0);
    EXPECT_EQ(opened.document.header.size, kHeader + 20);
    // The strings come out right only if reading went on at byte 168. Going on at 148 would take
    // the filler for an object record.
    EXPECT_EQ(opened.document.infoStrings, map.document.infoStrings);
    EXPECT_EQ(opened.document.header.opaque, map.document.header.opaque);
}

TEST_F(DocumentFile, ReadingBindsTheViewAndShowsTheSchedulePaneWhenTheDocumentSaysSo)
{
    Map map;
    map.view.canvas = {4100, 3100};
    // A stored width of 0 makes the reader fill in the current screen size, checked at the end of
    // the first part.
    map.document.header.screenWidth = 0;
    // The byte pattern from RichDocument is cleared first, so panesShown is the one schedule
    // setting that differs from its default.
    map.document.scheduleView = {};
    map.document.scheduleView.panesShown = 1;
    const QByteArray bytes = Save(map.sheet, CMapSheet::SAVE_WHOLE_MAP);

    Opened opened(bytes);
    ASSERT_EQ(opened.result, 0);
    EXPECT_EQ(opened.view.canvas, (tw::Size{4100, 3100}));
    EXPECT_EQ(opened.view.dpiUpdates, 1);
    EXPECT_EQ(opened.view.backBufferUpdates, std::vector<tw::Rect>{tw::Rect{}});
    EXPECT_EQ(opened.view.lastPaintFlag, 1);
    EXPECT_EQ(opened.view.postedCommands, std::vector<uint32_t>{33050});
    // The stored screen width was 0, so the screen the map is shown on now is stored.
    const tw::Size screen{opened.document.header.screenWidth, opened.document.header.screenHeight};
    EXPECT_GT(screen.cx, 0);
    EXPECT_GT(screen.cy, 0);

    // With the presentation mode on, the same bytes post no command. TearDown resets the mode for
    // the tests that follow.
    Program().g_presentationMode = 1;
    Opened duringPresentation(bytes);
    EXPECT_TRUE(duringPresentation.view.postedCommands.empty());
}

TEST_F(DocumentFile, AWindowWithoutADocumentReadsIntoThePreview)
{
    Map map;
    map.document.scheduleView.panesShown = 1;
    QByteArray bytes = Save(map.sheet, CMapSheet::SAVE_WHOLE_MAP);
    // This view has no document of its own, so Load fills the DocumentFileData passed as its last
    // argument.
    FakeMapView previewWindow;
    DocumentFileData preview;
    CMapSheet sheet;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    ASSERT_EQ(sheet.Load(buffer, previewWindow, preview), 0);
    EXPECT_EQ(preview.infoStrings, map.document.infoStrings);
    EXPECT_EQ(preview.style, map.document.style);
    EXPECT_EQ(sheet.view, &previewWindow);
    // The document asks for the schedule pane, yet a preview window gets neither a posted command
    // nor a back buffer update.
    EXPECT_TRUE(previewWindow.backBufferUpdates.empty());
    EXPECT_TRUE(previewWindow.postedCommands.empty());
}

TEST_F(DocumentFile, ADamagedObjectRecordIsReportedAndTheTrailerKeepsItsDefaults)
{
    Map map;
    QByteArray bytes = Save(map.sheet, CMapSheet::SAVE_WHOLE_MAP);
    // A topic record that cannot be read, where the end tag was.
    qToLittleEndian<int16_t>(KIND_TOPIC, bytes.data() + kHeader);
    Opened opened(bytes);
    EXPECT_EQ(opened.result, CMapSheet::kLoadDamaged);
    // The strings, style, print block and slides all come after the object records. Reading stops
    // at the bad record, so none of them may be taken from the file.
    EXPECT_EQ(opened.document.infoStrings, DocumentFileData{}.infoStrings);
    // A new document's style, with the topic format the reader gives a map that has none.
    CStyleRecord style;
    InitTextFormatRecord(style.nodeFormat, 72);
    EXPECT_EQ(opened.document.style, style);
    EXPECT_EQ(opened.document.printBlock, DocumentFileData{}.printBlock);
    EXPECT_EQ(opened.sheet.slides.GetSize(), 0);
    EXPECT_EQ(opened.sheet.view, &opened.view);
}

TEST_F(DocumentFile, TopicsAddedToAMapReadInPartTakeAFormat)
{
    Map map;
    QByteArray bytes = Save(map.sheet, CMapSheet::SAVE_WHOLE_MAP);
    // The end tag becomes a topic tag, and the reader then fails on the bytes that follow it.
    qToLittleEndian<int16_t>(KIND_TOPIC, bytes.data() + kHeader);
    Opened opened(bytes);
    // A sheet left by a failed load must still accept new topics, because its window goes on
    // showing it.
    ASSERT_EQ(opened.sheet.AddRootTopic({100, 100, 160, 140}, "added"), 1);
    const auto* topic = static_cast<const CTopicBase*>(opened.sheet.GetTopLevelTopicFromEnd(0));
    const CTextLabel* label = topic->GetLabel();
    ASSERT_NE(label, nullptr);
    // Not the black, opaque, zero-height text of a format never set.
    EXPECT_EQ(label->format.transparent, 1);
    EXPECT_EQ(label->format.bkColor, 0xFFFFFFu);
    EXPECT_LT(label->format.font.height, 0);
    // The name comes from the resource string that the fixture's FaceString installs, turned into
    // CP949 bytes.
    EXPECT_EQ(label->format.font.faceName, std::string(kFace));
    ASSERT_NE(topic->GetNodeShape(), nullptr);
    EXPECT_EQ(topic->GetNodeShape()->fillColor, 0xFFFFFFu);
}

TEST_F(DocumentFile, ObjectRecordsEndingAtTheEndTagAreADamagedDocument)
{
    Map map;
    const QByteArray bytes = Save(map.sheet, CMapSheet::SAVE_WHOLE_MAP);
    // The end tag is there but the string count after it is missing. With a good header before it,
    // this counts as damage and not as a foreign file.
    EXPECT_EQ(Opened(bytes.left(kHeader + 2)).result, CMapSheet::kLoadDamaged);
}

TEST_F(DocumentFile, AStyleRecordOfAnotherSizeIsPassedOverFromItsSizeField)
{
    // Header, end tag, no strings, then a style record whose size field says 0: the print block starts
    // at that field.
    Map map;
    const QByteArray saved = Save(map.sheet, CMapSheet::SAVE_WHOLE_MAP);
    QByteArray print(636, '\x11');
    // These four bytes serve twice: they are the style record's size field and, as nothing is
    // passed over, also the first bytes of the print block.
    qToLittleEndian<int32_t>(0, print.data());
    const QByteArray schedule(424, '\x22');
    const QByteArray noSlides(56, '\0');
    // The two zero bytes after the end tag are a string count of 0, so the style record's size
    // field comes next.
    const QByteArray sizeZero = saved.left(kHeader + 2) + QByteArray(2, '\0') + print + schedule + noSlides;
    Opened zero(sizeZero);
    ASSERT_EQ(zero.result, 0);
    EXPECT_EQ(zero.document.printBlock[0], 0);
    EXPECT_EQ(zero.document.printBlock[4], 0x11);
    // The schedule block must start exactly 636 bytes after the size field. One byte too early
    // would bring an 0x11 into this value.
    EXPECT_EQ(zero.document.scheduleView.size, 0x22222222);
    // The document keeps its style, with the default topic format reset for the reader's resolution.
    CStyleRecord expected;
    InitTextFormatRecord(expected.nodeFormat, 72);
    EXPECT_EQ(zero.document.style, expected);

    // Size 8: eight bytes counted from the size field are passed over.
    QByteArray skipped(8, '\x33');
    qToLittleEndian<int32_t>(8, skipped.data());
    Opened eight(saved.left(kHeader + 2) + QByteArray(2, '\0') + skipped + QByteArray(636, '\x11') + schedule +
                 noSlides);
    ASSERT_EQ(eight.result, 0);
    EXPECT_EQ(eight.document.printBlock[0], 0x11);

    // A negative size, or one beyond the file, is damage.
    for (int32_t size : {-4, 100000}) {
        QByteArray bad(4, '\0');
        qToLittleEndian<int32_t>(size, bad.data());
        EXPECT_EQ(Opened(saved.left(kHeader + 2) + QByteArray(2, '\0') + bad + print + schedule + noSlides).result,
                  CMapSheet::kLoadDamaged)
            << size;
    }
}

TEST_F(DocumentFile, StringsBeyondTheFiveAndEmptyOnesAreHandled)
{
    Map map;
    const QByteArray saved = Save(map.sheet, CMapSheet::SAVE_WHOLE_MAP);
    // Counting back from the end gives the place where the strings stop. The 56 stands for the
    // whole-map slide alone, since this map has no others.
    const qsizetype stringsEnd = saved.size() - 700 - 33 - 636 - 424 - 56;
    const QByteArray trailerTail = saved.mid(stringsEnd);
    const auto stringEntry = [](const QByteArray& text) {
        QByteArray entry(4, '\0');
        qToLittleEndian<uint32_t>(uint32_t(text.size()), entry.data());
        return entry + text;
    };
    QByteArray strings(2, '\0');
    // The count says 6 although the document keeps five strings. The sixth has to be read past, or
    // the style record would be looked for inside it.
    qToLittleEndian<uint16_t>(6, strings.data());
    // The third entry stores 3 bytes. All of them are consumed, but the text kept is just "a".
    strings += stringEntry("t") + stringEntry("") + stringEntry(QByteArray("a\0b", 3)) + stringEntry("d") +
               stringEntry("e") + stringEntry("sixth");
    Opened opened(saved.left(kHeader + 2) + strings + trailerTail);
    ASSERT_EQ(opened.result, 0);
    // An empty string leaves the document's own; text after a zero byte is not part of a string.
    EXPECT_EQ(opened.document.infoStrings, (std::array<std::string, 5>{"t", "", "a", "d", "e"}));
    EXPECT_EQ(opened.document.style, map.document.style);

    // A length the file cannot hold is damage, found without reserving memory for it.
    QByteArray huge(2, '\0');
    qToLittleEndian<uint16_t>(1, huge.data());
    // The length is 0x7FFFFFFF in little-endian order, 2147483647 bytes, far more than the file
    // holds.
    huge += QByteArray("\xFF\xFF\xFF\x7F", 4);
    EXPECT_EQ(Opened(saved.left(kHeader + 2) + huge + trailerTail).result, CMapSheet::kLoadDamaged);
}

TEST_F(DocumentFile, SlidesOfGoneObjectsOrOutsideTheirListsAreDropped)
{
    Map map;
    // These two objects are never added to the sheet's lists, so their slides are written with the
    // object's kind and a list index of -1.
    StandInTopic deletedTopic;
    StandInLine deletedLine;
    map.sheet.slides.Add(NewSlide(&deletedTopic, 1, 1));
    map.sheet.slides.Add(NewSlide(nullptr, 1, 2));
    map.sheet.slides.Add(NewSlide(&deletedLine, 1, 3));
    QByteArray bytes = Save(map.sheet, CMapSheet::SAVE_WHOLE_MAP);
    // Four records end the file: the whole-map slide and the three added ones. The stored count is
    // 3, including the two slides that the reader will drop.
    const qsizetype slidesStart = bytes.size() - 4 * 56;
    EXPECT_EQ(ValueAt<int32_t>(bytes, slidesStart + 28), 3);
    EXPECT_EQ(ValueAt<int16_t>(bytes, slidesStart + 56 + 4), KIND_TOPIC);
    EXPECT_EQ(ValueAt<int16_t>(bytes, slidesStart + 56 + 6), -1);
    EXPECT_EQ(ValueAt<int16_t>(bytes, slidesStart + 3 * 56 + 4), KIND_RELATION_LINE);

    Opened opened(bytes);
    ASSERT_EQ(opened.result, 0);
    ASSERT_EQ(opened.sheet.slides.GetSize(), 1);
    // The slide without an object refers to nothing that could be gone, so it stays, recognised by
    // its first value of 2.
    EXPECT_EQ(opened.sheet.slides.ItemAt<CPresentationSlide>(0)->values[0], 2);
    EXPECT_EQ(opened.sheet.slides.ItemAt<CPresentationSlide>(0)->object, nullptr);
}

TEST_F(DocumentFile, EveryTruncationGivesTheResultOfTheBlockItCuts)
{
    Map map;
    map.sheet.slides.Add(NewSlide(nullptr, 1, 1));
    map.sheet.slides.Add(NewSlide(nullptr, 2, 2));
    const QByteArray bytes = Save(map.sheet, CMapSheet::SAVE_WHOLE_MAP);
    const qsizetype slidesStart = bytes.size() - 3 * 56;
    for (qsizetype cut = 0; cut < bytes.size(); ++cut) {
        Opened opened(bytes.left(cut));
        // A cut at exactly 148 belongs here too, because a complete header with nothing after it
        // is still no document.
        if (cut <= kHeader) {
            // Not even a header followed by anything.
            ASSERT_EQ(opened.result, CMapSheet::kLoadNotADocument) << cut;
        } else if (cut < slidesStart) {
            // The end tag, the strings, the style record, its picture, the print or the schedule block.
            ASSERT_EQ(opened.result, CMapSheet::kLoadDamaged) << cut;
        } else {
            // Slides cut short: those read whole stay.
            ASSERT_EQ(opened.result, 0) << cut;
            // The slide count ends at byte 32 of the whole-map record (28 + 4). With fewer bytes
            // the reader has no count and reads no slides.
            const qsizetype wholeMapRead = cut - slidesStart >= 32 ? 2 : 0;
            // With 120 bytes left from slidesStart, (120 - 56) / 56 = 1 slide is whole. With 100
            // it is 44 / 56 = 0. The inner limit of 0 covers cuts inside the whole-map record,
            // where the difference is negative.
            const qsizetype complete =
                std::min<qsizetype>(wholeMapRead, std::max<qsizetype>(0, (cut - slidesStart - 56) / 56));
            ASSERT_EQ(opened.sheet.slides.GetSize(), complete) << cut;
        }
    }
}

TEST_F(DocumentFile, DamagedBytesEndInAKnownResult)
{
    Map map;
    map.sheet.slides.Add(NewSlide(nullptr, 1, 1));
    const QByteArray bytes = Save(map.sheet, CMapSheet::SAVE_WHOLE_MAP);
    for (qsizetype at = 0; at < bytes.size(); ++at) {
        // The masks flip the lowest bit, the highest bit and all bits of a byte, so numbers change
        // slightly, change sign or become something quite different.
        for (uint8_t mask : {0x01, 0x80, 0xFF}) {
            QByteArray damaged = bytes;
            damaged[at] = char(uint8_t(damaged[at]) ^ mask);
            const int32_t result = Opened(damaged).result;
            // Which result comes out depends on the byte hit. Some bytes, such as the header's
            // opaque ones, are just carried along, so 0 is allowed as well.
            ASSERT_TRUE(result == 0 || result == CMapSheet::kLoadWrongVersion || result == CMapSheet::kLoadDamaged ||
                        result == CMapSheet::kLoadNotADocument)
                << at << " " << int(mask) << " " << result;
        }
    }
}
