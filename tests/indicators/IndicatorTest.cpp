// The hyperlink and note indicators following a topic's links and note, metafile bodies, and the note
// record bringing the note indicator along.
#include "IndicatorTestSupport.h"

#include "model/PicturePart.h"
#include "sheet/EditRecords.h"
#include "sheet/MapSheet.h"
#include "ui/ClipartItem.h"

#include <QImage>
#include <QTemporaryDir>

using namespace indicator_test;

namespace {

struct IndicatorFixture : PartsFixture {
    // Gives the topic links whose locations end in 0, 1 and so on. The tests call the indicator
    // update themselves afterwards, so they can check its result.
    static void SetLinkCount(CTopicBase* topic, int32_t count)
    {
        // At least one entry is made even for a count of 0, so that data() points to a real
        // element; the count passed on is still 0.
        std::vector<HyperlinkEntry> entries(size_t(count > 0 ? count : 1));
        for (int32_t i = 0; i < count; ++i)
            entries[size_t(i)].SetLocation("https://example.org/" + std::to_string(i));
        topic->SetHyperlinks(entries.data(), count);
    }
    static CIndicatorIcon* IndicatorOf(const CTopicBase* topic, uint16_t partKind)
    {
        return dynamic_cast<CIndicatorIcon*>(topic->FindPart(partKind));
    }
    // Counts every part of the kind. FindPart yields a single part, so it would not show an old
    // indicator left beside its replacement.
    static int32_t CountOf(const CTopicBase* topic, uint16_t partKind)
    {
        int32_t count = 0;
        for (void* entry : topic->parts)
            count += static_cast<CMapObject*>(entry)->kind == partKind ? 1 : 0;
        return count;
    }
};

} // namespace

TEST_F(IndicatorFixture, HyperlinkIndicatorFollowsTheLinkCount)
{
    CTopic* topic = Root({100, 100, 200, 140});
    Label(topic);

    SetLinkCount(topic, 1);
    // The result is 1 when an indicator was put in, whether new or in place of another, and 0
    // otherwise. Taking one away also gives 0, as the last part of this test shows.
    ASSERT_EQ(topic->UpdateHyperlinkIndicator(), 1);
    CIndicatorIcon* single = IndicatorOf(topic, KIND_HYPERLINK_INDICATOR);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(topic->parts.GetAt(1), single);
    EXPECT_EQ(single->value, 1);
    EXPECT_EQ(single->GetRect().GetSize(), (tw::Size{13, 13}));
    EXPECT_EQ(single->owner, topic);
    EXPECT_EQ(single->metafile->Bytes(), PictureBytes("Hyper.emf"));
    // The picture is 13 wide and the topic grows by 14, so the right edge goes from 200 to 214.
    EXPECT_EQ(topic->rect, (tw::Rect{100, 100, 214, 140}));

    // One link to two: the indicator showing several takes its place; the width stays.
    SetLinkCount(topic, 2);
    ASSERT_EQ(topic->UpdateHyperlinkIndicator(), 1);
    CIndicatorIcon* several = IndicatorOf(topic, KIND_HYPERLINK_INDICATOR);
    ASSERT_NE(several, nullptr);
    // The value is not the number of links: it is 1 for a single link and 2 for several, so it
    // stays 2 when a third link comes.
    EXPECT_EQ(several->value, 2);
    EXPECT_EQ(several->metafile->Bytes(), PictureBytes("DHyper.emf"));
    // The old indicator has to leave the row as the new one takes index 1; otherwise two would
    // stand side by side and the width would no longer match.
    EXPECT_EQ(CountOf(topic, KIND_HYPERLINK_INDICATOR), 1);
    EXPECT_EQ(topic->parts.GetAt(1), several);
    EXPECT_EQ(topic->rect, (tw::Rect{100, 100, 214, 140}));

    // Two to three: nothing changes.
    SetLinkCount(topic, 3);
    EXPECT_EQ(topic->UpdateHyperlinkIndicator(), 0);
    EXPECT_EQ(IndicatorOf(topic, KIND_HYPERLINK_INDICATOR), several);
    EXPECT_EQ(several->value, 2);

    // None: the indicator goes and the topic narrows.
    SetLinkCount(topic, 0);
    EXPECT_EQ(topic->UpdateHyperlinkIndicator(), 0);
    EXPECT_EQ(IndicatorOf(topic, KIND_HYPERLINK_INDICATOR), nullptr);
    EXPECT_EQ(topic->rect, (tw::Rect{100, 100, 200, 140}));
    EXPECT_EQ(Kinds(*topic), (std::vector<uint16_t>{KIND_TEXT_LABEL}));
}

TEST_F(IndicatorFixture, NoteIndicatorGoesRightAfterTheHyperlinkIndicatorElseAfterTheLabel)
{
    CTopic* linked = Root({0, 0, 100, 40});
    Label(linked);
    // The icon is added straight to the row, so it takes no extra width. The link indicator then
    // goes in between the label and the icon.
    linked->parts.Add(Icon(linked, 4));
    SetLinkCount(linked, 1);
    ASSERT_EQ(linked->UpdateHyperlinkIndicator(), 1);
    linked->note = "memo";
    ASSERT_EQ(linked->UpdateNoteIndicator(), 1);
    EXPECT_EQ(Kinds(*linked), (std::vector<uint16_t>{KIND_TEXT_LABEL, KIND_HYPERLINK_INDICATOR, KIND_NOTE_INDICATOR,
                                                     KIND_ICON_INDICATOR}));
    CIndicatorIcon* noteMark = IndicatorOf(linked, KIND_NOTE_INDICATOR);
    EXPECT_EQ(noteMark->metafile->Bytes(), PictureBytes("note.emf"));
    EXPECT_EQ(noteMark->GetRect().GetSize(), (tw::Size{13, 13}));
    // Two indicators at 14 each make 100 into 128. A second update must not add another 14.
    EXPECT_EQ(linked->rect.Width(), 128);
    // An indicator already there stays as it is.
    EXPECT_EQ(linked->UpdateNoteIndicator(), 0);
    EXPECT_EQ(IndicatorOf(linked, KIND_NOTE_INDICATOR), noteMark);
    EXPECT_EQ(linked->rect.Width(), 128);

    CTopic* labelled = Root({0, 100, 100, 140});
    Label(labelled);
    labelled->parts.Add(Icon(labelled, 4));
    labelled->note = "memo";
    ASSERT_EQ(labelled->UpdateNoteIndicator(), 1);
    EXPECT_EQ(Kinds(*labelled), (std::vector<uint16_t>{KIND_TEXT_LABEL, KIND_NOTE_INDICATOR, KIND_ICON_INDICATOR}));

    // With neither label nor link indicator to follow, the note indicator goes to the end, here
    // after the user icon.
    CTopic* bare = Root({0, 200, 100, 240});
    bare->parts.Add(Icon(bare, 4));
    bare->note = "memo";
    ASSERT_EQ(bare->UpdateNoteIndicator(), 1);
    EXPECT_EQ(Kinds(*bare), (std::vector<uint16_t>{KIND_ICON_INDICATOR, KIND_NOTE_INDICATOR}));

    // An emptied note loses its indicator and the width it took.
    bare->note.clear();
    EXPECT_EQ(bare->UpdateNoteIndicator(), 0);
    EXPECT_EQ(Kinds(*bare), (std::vector<uint16_t>{KIND_ICON_INDICATOR}));
    EXPECT_EQ(bare->rect.Width(), 100);
}

TEST_F(IndicatorFixture, PicturesThatDoNotLoadLeaveTheTopicAsItWas)
{
    CTopic* topic = Root({0, 0, 100, 40});
    Label(topic);
    SetLinkCount(topic, 1);
    ASSERT_EQ(topic->UpdateHyperlinkIndicator(), 1);
    CIndicatorIcon* single = IndicatorOf(topic, KIND_HYPERLINK_INDICATOR);
    const tw::Rect before = topic->rect;

    // An empty folder stands in for the installation, so no indicator picture can be found. It has
    // to live until the test ends, and TearDown resets the setting.
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    // File names are appended directly to this path, so it must end in a slash.
    Program().g_installDir = empty.path() + QLatin1Char('/');
    // Two links want the other picture; without it the indicator for one stays.
    SetLinkCount(topic, 2);
    EXPECT_EQ(topic->UpdateHyperlinkIndicator(), 0);
    // The new picture has to load before the old indicator is given up. The topic has two links
    // now, yet it keeps the indicator with value 1 and its width of 114.
    EXPECT_EQ(IndicatorOf(topic, KIND_HYPERLINK_INDICATOR), single);
    EXPECT_EQ(single->value, 1);
    topic->note = "memo";
    EXPECT_EQ(topic->UpdateNoteIndicator(), 0);
    EXPECT_EQ(Kinds(*topic), (std::vector<uint16_t>{KIND_TEXT_LABEL, KIND_HYPERLINK_INDICATOR}));
    EXPECT_EQ(topic->rect, before);

    // A topic that had no indicator before gets none, and does not widen for a picture that failed
    // to load.
    CTopic* plain = Root({0, 100, 100, 140});
    Label(plain);
    SetLinkCount(plain, 1);
    EXPECT_EQ(plain->UpdateHyperlinkIndicator(), 0);
    EXPECT_EQ(Kinds(*plain), (std::vector<uint16_t>{KIND_TEXT_LABEL}));
    EXPECT_EQ(plain->rect, (tw::Rect{0, 100, 100, 140}));
}

TEST_F(IndicatorFixture, NoteRecordBringsTheNoteIndicatorAlong)
{
    CTopic* topic = Root({0, 0, 100, 40});
    Label(topic);
    topic->note = "plan";
    ASSERT_EQ(topic->UpdateNoteIndicator(), 1);
    const tw::Rect withNote = topic->rect;

    // Replacing the whole note by nothing takes the indicator away.
    auto* step = new CUndoStep;
    // The test does not call UpdateNoteIndicator after this, so the replacement itself must bring
    // the row and the width, 114 back to 100, in line with the empty note.
    ASSERT_EQ(topic->ReplaceText("plan", "", true, false, true, nullptr, step), 1);
    EXPECT_TRUE(topic->note.empty());
    EXPECT_EQ(IndicatorOf(topic, KIND_NOTE_INDICATOR), nullptr);
    EXPECT_EQ(topic->rect.Width(), withNote.Width() - 14);
    ASSERT_EQ(sheet.PushUndoStep(step), 1);

    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(topic->note, "plan");
    // Undo restores the text and the indicator together. The row is compared by kinds, so the
    // indicator need not be the same object as before.
    EXPECT_EQ(Kinds(*topic), (std::vector<uint16_t>{KIND_TEXT_LABEL, KIND_NOTE_INDICATOR}));
    EXPECT_EQ(topic->rect.Width(), withNote.Width());

    ASSERT_EQ(sheet.UndoRedo(0), 1);
    EXPECT_TRUE(topic->note.empty());
    EXPECT_EQ(Kinds(*topic), (std::vector<uint16_t>{KIND_TEXT_LABEL}));
}

TEST_F(IndicatorFixture, LibraryMetafileBecomesTheBodyAndUndoes)
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("body.png"));
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(png));
    CTopic* topic = Root({10, 10, 90, 50});
    auto* picture = new CPicturePart(&view, topic);
    ASSERT_NE(picture->LoadFromFile(png), nullptr);
    // The picture goes in before the label, because the body is expected at index 0.
    topic->parts.Add(picture);
    Label(topic);

    // A metafile that is not there keeps the picture.
    CClipartItem missing(dir.filePath(QStringLiteral("gone.emf")));
    missing.kind = KIND_METAFILE;
    // This step is not handed to the sheet, so it can live on the stack. The failed call must
    // leave it empty.
    CUndoStep unused;
    EXPECT_EQ(topic->SetBodyFromLibraryItem(&missing, &unused), 0);
    EXPECT_TRUE(unused.IsEmpty());
    EXPECT_EQ(topic->parts.GetAt(0), picture);

    CClipartItem item(QStringLiteral(TW_STAGE_INSTALL_DIR "Icons/note.emf"));
    item.kind = KIND_METAFILE;
    auto* step = new CUndoStep;
    ASSERT_EQ(topic->SetBodyFromLibraryItem(&item, step), 1);
    auto* body = dynamic_cast<CMetafilePart*>(topic->parts.ItemAt<CMapObject>(0));
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->kind, KIND_METAFILE);
    // The new body takes the topic's rectangle, 80 by 40, whatever the size of the metafile.
    EXPECT_EQ(body->rect, topic->rect);
    EXPECT_EQ(body->baseRect, topic->rect);
    EXPECT_EQ(body->owner, topic);
    EXPECT_EQ(body->metafile->Bytes(), PictureBytes("note.emf"));
    // Still two parts: the metafile took the picture's place at 0 and was not put beside it.
    EXPECT_EQ(topic->parts.GetSize(), 2);
    ASSERT_EQ(step->GetSize(), 1);
    // The old picture is kept in the record and not deleted. Undo and redo then swap the same two
    // objects, which is why the pointers can be compared below.
    EXPECT_EQ(RecordAs<PicturePartRecord>(*step->RecordAt(0)).part, picture);
    ASSERT_EQ(sheet.PushUndoStep(step), 1);

    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(topic->parts.GetAt(0), picture);
    ASSERT_EQ(sheet.UndoRedo(0), 1);
    EXPECT_EQ(topic->parts.GetAt(0), body);
}

TEST_F(IndicatorFixture, MetafilePrototypeIsCopiedWithItsOrientationOnce)
{
    CTopic* topic = Root({0, 0, 60, 40});
    Label(topic);
    // The prototype lives on the stack and has no owner. The topic must put a copy of its own in
    // the row, since the prototype ends with this function.
    CMetafilePart prototype(&view, nullptr);
    ASSERT_NE(prototype.LoadFromFile(QStringLiteral(TW_STAGE_INSTALL_DIR "Icons/schedule.emf")), nullptr);
    prototype.orientation = 3;

    EXPECT_EQ(topic->ReplaceBodyPart(&prototype, nullptr), 1);
    // The topic had no body, so the copy goes in at 0, ahead of the label, and the row grows to
    // two parts.
    auto* body = dynamic_cast<CMetafilePart*>(topic->parts.ItemAt<CMapObject>(0));
    ASSERT_NE(body, nullptr);
    EXPECT_NE(body, &prototype);
    EXPECT_EQ(body->orientation, 3);
    EXPECT_EQ(body->metafile->Bytes(), prototype.metafile->Bytes());
    EXPECT_EQ(body->rect, topic->rect);
    EXPECT_EQ(body->owner, topic);

    // A prototype without a metafile makes no body.
    CMetafilePart empty(&view, nullptr);
    // The refusal has to come before the present body is touched, so the earlier copy is still at
    // 0.
    EXPECT_EQ(topic->ReplaceBodyPart(&empty, nullptr), 0);
    EXPECT_EQ(topic->parts.GetAt(0), body);
    EXPECT_EQ(topic->parts.GetSize(), 2);
}
