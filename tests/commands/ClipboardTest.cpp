// Pasting text as topics, copying and pasting subtrees through the program's own records, and
// clipboard data damaged on its way in.
#include "undo/UndoTestSupport.h"

#include "model/TextLabel.h"
#include "platform/Clipboard.h"
#include "support/RelationLines.h"

#include <QClipboard>
#include <QGuiApplication>

#include <random>

namespace {

// Each test starts from a root with the children a and b, where b has b1 and b2, and from an empty
// clipboard. Most tests hand the data straight to the sheet, so they do not depend on the
// platform's clipboard.
struct Clipboard : UndoFixture {
    CTopic* root = nullptr;
    CTopic* b = nullptr;

    void SetUp() override
    {
        UndoFixture::SetUp();
        // The system clipboard outlives a test, so it is emptied to keep earlier contents out.
        QGuiApplication::clipboard()->clear();
        root = NewMap();
        ASSERT_TRUE(root->AddChildWithText("a", nullptr));
        b = root->AddChildWithText("b", nullptr);
        ASSERT_TRUE(b);
        ASSERT_TRUE(b->AddChildWithText("b1", nullptr));
        ASSERT_TRUE(b->AddChildWithText("b2", nullptr));
    }
    static std::string Text(const CTopic* topic) { return topic->GetLabel()->editor.text; }
    // The records of b's subtree as a copy puts them on the clipboard.
    QByteArray CopyOfB()
    {
        // b stays selected afterwards. A paste goes onto a single selected topic, so a test that
        // wants a free copy has to clear the selection first.
        SelectOnly(b);
        const QByteArray records = sheet.WriteClipboardRecords();
        EXPECT_FALSE(records.isEmpty());
        return records;
    }
};

TEST_F(Clipboard, TextPastedOntoATopicBecomesItsLastChild)
{
    SelectOnly(b);
    // The text becomes one topic however many lines it has; the line break stays in its label.
    ASSERT_EQ(sheet.PasteClipboardData(1, "first line\r\nsecond line"), 1);
    ASSERT_EQ(b->children.GetSize(), 3);
    CTopic* pasted = b->ChildAt(2);
    EXPECT_EQ(Text(pasted), "first line\r\nsecond line");
    // Pasting moves the selection from b to the new topic.
    EXPECT_EQ(sheet.selection.GetSize(), 1);
    EXPECT_EQ(sheet.selection.GetAt(0), pasted);
    EXPECT_TRUE(Consistent());
    // UndoRedo(1) takes a step back and UndoRedo(0) brings it again; both return 1 when that
    // worked.
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(b->children.GetSize(), 2);
    ASSERT_EQ(sheet.UndoRedo(0), 1);
    EXPECT_EQ(b->children.GetSize(), 3);
    EXPECT_TRUE(Consistent());
}

TEST_F(Clipboard, TextPastedWithoutATargetIsAFreeTopicAtThePastePosition)
{
    sheet.ClearSelection();
    view.pastePosition = {170, 190}; // away from the edges, so the canvas does not grow
    ASSERT_EQ(sheet.PasteClipboardData(1, "free"), 1);
    // The pasted topic goes to the end of the sheet's list, so the upper bound finds it.
    CTopic* pasted = sheet.topics.ItemAt<CTopic>(sheet.topics.GetUpperBound());
    EXPECT_EQ(pasted->parent, nullptr);
    EXPECT_EQ(sheet.topLevel.GetAt(sheet.topLevel.GetUpperBound()), pasted);
    EXPECT_EQ(pasted->rect.TopLeft(), (tw::Point{170, 190}));
    // The view is told the size of the pasted topic, once for this paste.
    ASSERT_EQ(view.pasteAdvances.size(), 1u);
    EXPECT_EQ(view.pasteAdvances[0], pasted->rect.GetSize());
    EXPECT_TRUE(Consistent());
}

TEST_F(Clipboard, TextPastedOntoARadialRootAlternatesSides)
{
    CTopic* radial = FreeTopic({100, 100, 200, 140}, "radial");
    radial->SetLayoutStyle(LAYOUT_RADIAL);
    for (int i = 0; i < 3; ++i) {
        // Selected again in every round, because a paste selects the new child and the next text
        // would go under that one.
        SelectOnly(radial);
        ASSERT_EQ(sheet.PasteClipboardData(1, "child"), 1);
    }
    EXPECT_EQ(radial->ChildAt(0)->childStyle, LAYOUT_RIGHT);
    EXPECT_EQ(radial->ChildAt(1)->childStyle, LAYOUT_LEFT);
    EXPECT_EQ(radial->ChildAt(2)->childStyle, LAYOUT_RIGHT);
}

TEST_F(Clipboard, OnlyTextPastesAsData)
{
    // MapState gives the map as a string, so one comparison shows that a refused format left it
    // unchanged.
    const std::string before = MapState();
    EXPECT_EQ(sheet.PasteClipboardData(2, "not a bitmap"), 0);
    EXPECT_EQ(sheet.PasteClipboardData(14, "not a metafile"), 0);
    EXPECT_EQ(MapState(), before);
}

TEST_F(Clipboard, ACopiedSubtreePastesBackAsAFreeCopyAndUndoTakesItAway)
{
    // The one test here that goes through the real clipboard, with the records and a plain text
    // beside them; both have to come back.
    tw::PutOnClipboard(CopyOfB(), "b", {});
    const std::optional<QByteArray> records = tw::ClipboardRecords();
    ASSERT_TRUE(records);
    EXPECT_EQ(tw::ClipboardText(), std::optional<std::string>("b"));
    sheet.ClearSelection(); // with no topic selected the copy stays free

    const int32_t topicsBefore = sheet.topics.GetSize();
    const std::string before = MapState();
    ASSERT_EQ(sheet.PasteClipboardRecords(*records, {2000, 2000}), 1);
    // Three more topics, for b, b1 and b2, but only the top one gets selected.
    ASSERT_EQ(sheet.topics.GetSize(), topicsBefore + 3);
    ASSERT_EQ(sheet.selection.GetSize(), 1);
    auto* copy = sheet.selection.ItemAt<CTopic>(0);
    EXPECT_NE(copy, b);
    EXPECT_EQ(copy->parent, nullptr);
    // b itself is at depth 1, so the copy's depth has to fit its new place and not the original's.
    EXPECT_EQ(copy->depth, 0);
    EXPECT_EQ(Text(copy), "b");
    ASSERT_EQ(copy->children.GetSize(), 2);
    EXPECT_EQ(Text(copy->ChildAt(0)), "b1");
    EXPECT_EQ(Text(copy->ChildAt(1)), "b2");
    EXPECT_EQ(copy->ChildAt(1)->depth, 1);
    tw::Rect bounds;
    copy->UnionBounds(bounds);
    // The paste position is the corner of the whole subtree's bounds, not of the top topic's own
    // rectangle.
    EXPECT_EQ(bounds.TopLeft(), (tw::Point{2000, 2000}));
    // The copy keeps the shape of the original.
    EXPECT_EQ(copy->ChildAt(0)->rect.left - copy->rect.left, b->ChildAt(0)->rect.left - b->rect.left);
    EXPECT_EQ(copy->ChildAt(1)->rect.top - copy->rect.top, b->ChildAt(1)->rect.top - b->rect.top);
    EXPECT_TRUE(Consistent());
    // Kept so that redo can be held to the whole pasted state and not just to the number of
    // topics.
    const std::string after = MapState();

    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(MapState(), before);
    ASSERT_EQ(sheet.UndoRedo(0), 1);
    EXPECT_EQ(MapState(), after);
}

TEST_F(Clipboard, ACopyPastedOntoTheOneSelectedTopicBecomesItsLastChild)
{
    const QByteArray records = CopyOfB();
    CTopic* a = root->ChildAt(0);
    SelectOnly(a);
    const std::string before = MapState();
    ASSERT_EQ(sheet.PasteClipboardRecords(records, {2000, 2000}), 1);
    ASSERT_EQ(a->children.GetSize(), 1);
    CTopic* copy = a->ChildAt(0);
    EXPECT_EQ(Text(copy), "b");
    // The root has depth 0 and a has depth 1, so the copy gets 2 and its children 3.
    EXPECT_EQ(copy->depth, 2);
    EXPECT_EQ(copy->ChildAt(1)->depth, 3);
    // A free copy is listed at the top level; this one is reached through its parent a.
    EXPECT_EQ(sheet.topLevel.Find(copy), -1);
    EXPECT_TRUE(Consistent());
    const std::string after = MapState();

    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(MapState(), before);
    ASSERT_EQ(sheet.UndoRedo(0), 1);
    EXPECT_EQ(MapState(), after);
}

TEST_F(Clipboard, ARecordOfAChildInsideACopiedParentIsWrittenOnce)
{
    SelectOnly(b);
    // The child is marked and added by hand, to have it selected together with its parent.
    b->ChildAt(0)->Select(1, 0, 0);
    sheet.selection.Add(b->ChildAt(0));
    // Two topics are selected, so this paste lands free. If b1 were also written on its own, it
    // would come out as a second top copy and the selection would hold two.
    ASSERT_EQ(sheet.PasteClipboardRecords(sheet.WriteClipboardRecords(), {2000, 2000}), 1);
    EXPECT_EQ(sheet.selection.GetSize(), 1) << "the child travels inside its parent's record";
}

// Damaged envelopes end cleanly: every truncation and a sample of flipped bits either paste something
// whole or nothing, and the map stays consistent.
TEST_F(Clipboard, DamagedRecordsNeverBreakTheMap)
{
    const QByteArray good = CopyOfB();
    // The result of the paste is ignored, since a damaged record may still be readable. Clearing
    // the selection keeps the copies from nesting in each other. A failed ASSERT leaves only the
    // lambda, so the loops go on with the next case.
    auto tryPaste = [&](const QByteArray& data) {
        sheet.ClearSelection();
        sheet.PasteClipboardRecords(data, {1000, 1000});
        ASSERT_TRUE(Consistent());
    };
    // Every prefix, from no bytes at all to all but the last.
    for (int size = 0; size < good.size(); ++size)
        tryPaste(good.left(size));
    // The generator's output is set by the C++ standard and the draws are reduced by plain
    // remainder, so a given record is damaged in the same way on every platform.
    std::mt19937 random(7);
    for (int i = 0; i < 400; ++i) {
        QByteArray damaged = good;
        const int at = int(random() % uint32_t(damaged.size()));
        // Exactly one bit changes per case, so the rest of the record still looks right to the
        // reader.
        damaged[at] = char(damaged[at] ^ (1 << (random() % 8)));
        tryPaste(damaged);
    }
    // Pastes that went through left undo steps. Taking all of them back shows that what came from
    // damaged data can be removed again.
    while (!sheet.undoSteps.IsEmpty())
        ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_TRUE(Consistent());
}

TEST_F(Clipboard, HugeCountsAreBoundedByTheData)
{
    QByteArray claims = CopyOfB();
    // The envelope claims two billion entries; the child count of the first record claims as many.
    const char huge[4] = {char(0xFF), char(0xFF), char(0xFF), char(0x7F)};
    // The first four bytes are the number of entries, here replaced by 0x7FFFFFFF in little-endian
    // order.
    claims.replace(0, 4, QByteArray(huge, 4));
    QByteArray children = CopyOfB();
    // The entry count fills the first 4 bytes, and the child count stands 6 bytes into the first
    // record, at offset 10.
    children.replace(4 + 2 + 4, 4, QByteArray(huge, 4));
    const int32_t topicsBefore = sheet.topics.GetSize();
    // Too large an entry count is no error: reading ends with the data, and the entry read whole
    // before that is kept.
    EXPECT_EQ(sheet.PasteClipboardRecords(claims, {1000, 1000}), 1) << "the one entry there is pasted";
    EXPECT_EQ(sheet.topics.GetSize(), topicsBefore + 3);
    // Too large a child count leaves the record itself incomplete, so it is dropped together with
    // the children already read, and the number of topics stays as it was.
    EXPECT_EQ(sheet.PasteClipboardRecords(children, {1000, 1000}), 0);
    EXPECT_EQ(sheet.topics.GetSize(), topicsBefore + 3);
    EXPECT_TRUE(Consistent());
}

TEST_F(Clipboard, ASubtreeNestedTooDeeplyIsRefused)
{
    CTopic* deepest = FreeTopic({100, 100, 160, 130}, "top");
    CTopic* top = deepest;
    // 300 levels below the top topic, more than a paste accepts.
    for (int i = 0; i < 300; ++i)
        deepest = deepest->AddChildWithText("d", nullptr);
    SelectOnly(top);
    const QByteArray records = sheet.WriteClipboardRecords();
    // Writing still succeeds at this depth; it is the paste that refuses, and it leaves no topic
    // behind.
    ASSERT_FALSE(records.isEmpty());
    const int32_t topicsBefore = sheet.topics.GetSize();
    EXPECT_EQ(sheet.PasteClipboardRecords(records, {1000, 1000}), 0);
    EXPECT_EQ(sheet.topics.GetSize(), topicsBefore);
    EXPECT_TRUE(Consistent());
}

} // namespace

TEST_F(Clipboard, LinesAreCopiedWithTheirTopicsAndPastedBetweenTheCopies)
{
    CTopic* free1 = FreeTopic({1200, 1500, 1300, 1540}, "one");
    CTopic* free2 = FreeTopic({1600, 1700, 1700, 1740}, "two");
    CRelationLine* joining = AddRelationLine(sheet, LINE_ELBOW, free1, ANCHOR_RIGHT, free2, ANCHOR_LEFT);
    joining->arrowMode = CRelationLine::ARROW_BOTH;
    // A line from one of them to a topic that is not copied, and a free line.
    AddRelationLine(sheet, LINE_CURVE, free2, ANCHOR_BOTTOM, b, ANCHOR_TOP);
    // Neither end is tied to a topic, so the two points alone place this line.
    CRelationLine* loose = AddRelationLine(sheet, LINE_STRAIGHT, nullptr, 0, nullptr, 0, {1200, 1900}, {1400, 1950});

    sheet.ClearSelection();
    // The element type is spelled out because topics and lines are different pointer types, from
    // which no common list type could be deduced.
    for (CMapObject* object : std::initializer_list<CMapObject*>{free1, free2, loose}) {
        object->Select(1, 0, 0);
        sheet.selection.Add(object);
    }
    const QByteArray records = sheet.WriteClipboardRecords();
    ASSERT_FALSE(records.isEmpty());
    const int32_t topicsBefore = sheet.topics.GetSize();
    const std::string before = MapState();

    ASSERT_EQ(sheet.PasteClipboardRecords(records, {2000, 2000}), 1);
    // The two topics, the line joining them (written once, under the first), the line to the topic not
    // copied and the free line.
    ASSERT_EQ(sheet.topics.GetSize(), topicsBefore + 2);
    // Three lines were there before, and three are pasted.
    ASSERT_EQ(sheet.lines.GetSize(), 6);
    // The copies are appended in the order of the selection, free1 before free2.
    auto* copy1 = sheet.topics.ItemAt<CTopic>(topicsBefore);
    auto* copy2 = sheet.topics.ItemAt<CTopic>(topicsBefore + 1);
    // One shift applies to all that is pasted together, so the joining line has to have moved by
    // as much as the first topic.
    const int32_t dx = copy1->rect.left - free1->rect.left;
    const int32_t dy = copy1->rect.top - free1->rect.top;
    int32_t joined = 0, halfFree = 0, free = 0;
    // The pasted lines stand at 3 to 5. They are told apart by their ends and counted, so the test
    // does not rely on their order.
    for (int32_t i = 3; i < 6; ++i) {
        auto* line = sheet.lines.ItemAt<CRelationLine>(i);
        EXPECT_GE(sheet.topLevel.Find(line), 0);
        if (line->ends[0] == copy1 && line->ends[1] == copy2) {
            ++joined;
            EXPECT_EQ(line->arrowMode, CRelationLine::ARROW_BOTH);
            EXPECT_EQ(line->points[0], (tw::Point{joining->points[0].x + dx, joining->points[0].y + dy}));
            EXPECT_GE(copy1->attached.Find(line), 0);
        } else if (line->ends[0] == copy2 && line->ends[1] == nullptr) {
            ++halfFree; // the topic it ended at was not copied
        } else if (!line->ends[0] && !line->ends[1]) {
            ++free;
            // The free line keeps its width, 1400 - 1200.
            EXPECT_EQ(line->points[3].x - line->points[0].x, 200);
        }
    }
    EXPECT_EQ(joined, 1);
    EXPECT_EQ(halfFree, 1);
    EXPECT_EQ(free, 1);
    EXPECT_TRUE(Consistent());
    const std::string after = MapState();

    // A single step covers the pasted topics and lines together.
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(sheet.lines.GetSize(), 3);
    EXPECT_EQ(MapState(), before);
    ASSERT_EQ(sheet.UndoRedo(0), 1);
    EXPECT_EQ(sheet.lines.GetSize(), 6);
    EXPECT_EQ(MapState(), after);
}

TEST_F(Clipboard, ADamagedLineRecordIsDroppedWithWhatItCarried)
{
    CRelationLine* loose = AddRelationLine(sheet, LINE_STRAIGHT, nullptr, 0, nullptr, 0, {1200, 1900}, {1400, 1950});
    CTopic* hung = FreeTopic({1280, 1880, 1320, 1900}, "hung");
    // The link has two sides that must agree: the topic names its line, and the line lists the
    // topic.
    hung->connector = loose;
    loose->attached.Add(hung);
    // Only the line is selected; the topic travels inside the line's record.
    SelectOnly(loose);
    const QByteArray records = sheet.WriteClipboardRecords();
    const int32_t topics = sheet.topics.GetSize();
    // Cut inside the hung topic's record: the line and the topic read so far go, nothing is pasted.
    for (qsizetype cut : {qsizetype(20), records.size() - 10}) {
        EXPECT_EQ(sheet.PasteClipboardRecords(records.left(cut), {2000, 2000}), 0) << cut;
        // Back to the counts from before the paste: neither the line nor a topic read halfway
        // stays on the sheet.
        EXPECT_EQ(sheet.lines.GetSize(), 1) << cut;
        EXPECT_EQ(sheet.topics.GetSize(), topics) << cut;
    }
    EXPECT_TRUE(Consistent());
}

TEST_F(Clipboard, ATopicHungOnAPastedLineMovesWithItAndComesAndGoesWithTheStep)
{
    CRelationLine* loose = AddRelationLine(sheet, LINE_STRAIGHT, nullptr, 0, nullptr, 0, {1200, 1900}, {1400, 1950});
    CTopic* hung = FreeTopic({1280, 1860, 1320, 1880}, "hung");
    hung->connector = loose;
    loose->attached.Add(hung);
    SelectOnly(loose);
    const QByteArray records = sheet.WriteClipboardRecords();
    ASSERT_FALSE(records.isEmpty());
    const int32_t topics = sheet.topics.GetSize();
    const std::string before = MapState();

    ASSERT_EQ(sheet.PasteClipboardRecords(records, {2000, 2000}), 1);
    ASSERT_EQ(sheet.lines.GetSize(), 2);
    ASSERT_EQ(sheet.topics.GetSize(), topics + 1);
    auto* line = sheet.lines.ItemAt<CRelationLine>(1);
    auto* copy = sheet.topics.ItemAt<CTopic>(topics);
    EXPECT_EQ(copy->connector, line);
    EXPECT_GE(line->attached.Find(copy), 0);
    // A topic hung on a line is still listed at the top level.
    EXPECT_GE(sheet.topLevel.Find(copy), 0);
    // Where the original hangs from its line, the copy hangs from the pasted one.
    const tw::Point offset{line->points[0].x - loose->points[0].x, line->points[0].y - loose->points[0].y};
    EXPECT_EQ(copy->rect.left, hung->rect.left + offset.x);
    EXPECT_EQ(copy->rect.top, hung->rect.top + offset.y);
    EXPECT_TRUE(Consistent());
    const std::string after = MapState();

    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(MapState(), before);
    EXPECT_TRUE(Consistent());
    ASSERT_EQ(sheet.UndoRedo(0), 1);
    EXPECT_EQ(MapState(), after);
    // The pointers taken before the undo are used again here: undo has to keep the objects alive,
    // and redo puts the same ones back instead of making new ones.
    EXPECT_EQ(copy->connector, line);
    EXPECT_GE(line->attached.Find(copy), 0);
    EXPECT_TRUE(Consistent());
    // Cutting the pasted line takes its topic along, and that too is taken back.
    SelectOnly(line);
    ASSERT_EQ(sheet.DeleteSelection(0, nullptr), 1);
    EXPECT_EQ(sheet.topics.Find(copy), -1);
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    // One undo has to bring back both the line and its topic, and the link between them as well.
    EXPECT_EQ(copy->connector, line);
    EXPECT_TRUE(Consistent());
}
