// Damaged and hostile documents, each rebuilt from a fault seen in a file of a few kilobytes: every one
// is read to its sound result (the map, or 139 with everything read still on the map) without a crash,
// a sanitizer report, a stall or an allocation the file cannot justify.
#include "model/OleItemObject.h"
#include "model/NodeSchedule.h"
#include "model/ProgramState.h"
#include "model/Topic.h"
#include "support/HostileDocuments.h"

#include <gtest/gtest.h>
#include <map>

namespace {

using hostile::TopicFields;

class HostileDocument : public ::testing::Test {
protected:
    void SetUp() override { Program().Reset(); }
    void TearDown() override { Program().Reset(); }

    static QByteArray Named(const std::string& name)
    {
        for (const SeedDocument& seed : hostile::BuildHostileDocuments())
            if (seed.name == name)
                return seed.bytes;
        ADD_FAILURE() << "no document " << name;
        return {};
    }

    // Every topic of the sheet is reached from the top-level list through children and group members,
    // and no list a walk relies on holds an empty entry.
    static void ExpectWholeTree(const CMapSheet& sheet, const std::string& what)
    {
        int32_t reached = 0;
        std::vector<const CTopic*> pending;
        for (void* entry : sheet.topLevel) {
            ASSERT_NE(entry, nullptr) << what;
            if (static_cast<const CMapObject*>(entry)->kind == KIND_TOPIC)
                pending.push_back(static_cast<const CTopic*>(entry));
        }
        while (!pending.empty()) {
            const CTopic* topic = pending.back();
            pending.pop_back();
            ++reached;
            for (void* child : topic->children) {
                ASSERT_NE(child, nullptr) << what;
                pending.push_back(static_cast<const CTopic*>(child));
            }
            for (void* part : topic->parts)
                if (static_cast<const CMapObject*>(part)->kind == KIND_TOPIC)
                    pending.push_back(static_cast<const CTopic*>(part));
        }
        EXPECT_EQ(reached, sheet.topics.GetSize()) << what;
    }
};

} // namespace

TEST_F(HostileDocument, EachEndsInItsResultWithEveryTopicReachable)
{
    const std::map<std::string, int32_t> expected = {
        {"kept-parts", 0},
        {"schedule-wrong-size", CMapSheet::kLoadDamaged},
        {"schedule-date-not-a-day", CMapSheet::kLoadDamaged},
        {"indicator-near-32-bit-limits", CMapSheet::kLoadDamaged},
        {"parent-past-the-end", CMapSheet::kLoadDamaged},
        {"parent-slot-empty", CMapSheet::kLoadDamaged},
        {"long-branch-lines", 0},
        {"nested-members", 0},
        {"members-nested-too-deep", CMapSheet::kLoadDamaged},
        {"sparse-sibling-positions", 0},
        {"large-list-indexes", 0},
        {"line-end-not-in-file", CMapSheet::kLoadDamaged},
        {"lines-ending-at-each-other", CMapSheet::kLoadDamaged},
        {"line-index-past-the-file", CMapSheet::kLoadDamaged},
    };
    const std::vector<SeedDocument> documents = hostile::BuildHostileDocuments();
    ASSERT_EQ(documents.size(), expected.size());
    for (const SeedDocument& document : documents) {
        OpenedDocument opened(document.bytes);
        EXPECT_EQ(opened.result, expected.at(document.name)) << document.name;
        ExpectWholeTree(opened.sheet, document.name);
    }
}

TEST_F(HostileDocument, PartsNotBuiltYetAreKeptWrittenBackAndCopied)
{
    const QByteArray bytes = Named("kept-parts");
    OpenedDocument opened(bytes);
    ASSERT_EQ(opened.result, 0);
    auto* topic = opened.sheet.topics.ItemAt<CTopic>(0);
    // The embedded object is the body, in front; the schedule follows in the row.
    ASSERT_EQ(topic->parts.GetSize(), 2);
    EXPECT_EQ(topic->parts.ItemAt<CMapObject>(0)->kind, KIND_OLE_ITEM);
    EXPECT_EQ(topic->parts.ItemAt<CMapObject>(1)->kind, KIND_SCHEDULE);
    const std::string embedded = hostile::EmbeddedObjectRecord().mid(6).toStdString();
    EXPECT_EQ(topic->parts.ItemAt<COleItemObject>(0)->clientItem->Store(), embedded);
    // The schedule now takes its place in the topic's row, which the topic's minimum size follows; from
    // then on the document reads and writes back byte for byte.
    const QByteArray saved = opened.Saved();
    EXPECT_NE(saved.indexOf(hostile::EmbeddedObjectRecord()), -1);
    // The schedule's indicator stores where the row placed it; its body comes back as it was.
    EXPECT_NE(saved.indexOf(hostile::ScheduleRecord().right(ScheduleBody::kSize)), -1);
    EXPECT_EQ(OpenedDocument(saved).Saved(), saved);

    // Copied and pasted into another map, the topic carries the embedded object's record unchanged.
    topic->Select(1, 0, 0);
    opened.sheet.selection.Add(topic);
    const QByteArray copied = opened.sheet.WriteClipboardRecords();
    OpenedDocument other(BuildSeedDocuments()[0].bytes);
    ASSERT_EQ(other.result, 0);
    ASSERT_EQ(other.sheet.PasteClipboardRecords(copied, {50, 50}), 1);
    auto* pasted = other.sheet.topics.ItemAt<CTopic>(other.sheet.topics.GetUpperBound());
    ASSERT_EQ(pasted->parts.GetSize(), 2);
    EXPECT_EQ(pasted->parts.ItemAt<COleItemObject>(0)->clientItem->Store(), embedded);

    // A clone of the topic holds a copy of its own.
    CTopic clone(&opened.view, &opened.sheet);
    CObjectList created;
    topic->CloneTree(&clone, created);
    ASSERT_EQ(clone.parts.GetSize(), 2);
    EXPECT_NE(clone.parts.GetAt(0), topic->parts.GetAt(0));
    EXPECT_NE(clone.parts.ItemAt<COleItemObject>(0)->clientItem, topic->parts.ItemAt<COleItemObject>(0)->clientItem);
    EXPECT_EQ(clone.parts.ItemAt<COleItemObject>(0)->clientItem->Store(), embedded);
}

TEST_F(HostileDocument, AScheduleCutShortFailsItsTopic)
{
    const QByteArray whole = Named("kept-parts");
    const qsizetype schedule = whole.indexOf(hostile::ScheduleRecord());
    ASSERT_GT(schedule, 0);
    // In its length, its picture body, its indicator fields, its own body.
    for (qsizetype cut : {3, 20, 120, 250}) {
        ASSERT_LT(cut, hostile::ScheduleRecord().size());
        OpenedDocument opened(whole.left(schedule + cut));
        EXPECT_EQ(opened.result, CMapSheet::kLoadDamaged) << cut;
        EXPECT_TRUE(opened.sheet.topics.IsEmpty()) << cut;
    }
}

TEST_F(HostileDocument, ATopicWhoseParentWasNeverReadStaysOnTheMapAsACentralTopic)
{
    for (const char* name : {"parent-past-the-end", "parent-slot-empty"}) {
        OpenedDocument opened(Named(name));
        EXPECT_EQ(opened.result, CMapSheet::kLoadDamaged) << name;
        ASSERT_EQ(opened.sheet.topLevel.GetSize(), 2) << name;
        auto* lost = opened.sheet.topLevel.ItemAt<CTopic>(1);
        EXPECT_EQ(lost->parent, nullptr) << name;
        EXPECT_EQ(lost->depth, 0) << name;
    }
}

TEST_F(HostileDocument, SiblingPositionsOrderChildListsWithoutGaps)
{
    // The second child read stands first; position 2 of two children leaves no gap at 1.
    OpenedDocument opened(Named("sparse-sibling-positions"));
    ASSERT_EQ(opened.result, 0);
    auto* central = opened.sheet.topLevel.ItemAt<CTopic>(0);
    ASSERT_EQ(central->children.GetSize(), 2);
    EXPECT_EQ(central->ChildAt(0), opened.sheet.topics.ItemAt<CTopic>(2));
    EXPECT_EQ(central->ChildAt(1), opened.sheet.topics.ItemAt<CTopic>(1));
    // A child added afterwards finds every sibling there.
    ASSERT_NE(central->AddChildWithText("third", nullptr), nullptr);
    EXPECT_EQ(central->children.GetSize(), 3);
}

TEST_F(HostileDocument, ListIndexesAsLargeAsTheFileAllowsGrowNoListBeyondTheTopicsRead)
{
    // A megabyte of topics each naming the largest index and position the file allows: the reader
    // once padded every child list to that size, gigabytes in all.
    const QByteArray bytes = hostile::LargeListIndexes(1 << 20);
    OpenedDocument opened(bytes);
    ASSERT_EQ(opened.result, 0);
    const int32_t count = opened.sheet.topics.GetSize();
    EXPECT_GT(count, 4000);
    EXPECT_LT(count, bytes.size() / 100);
    for (void* entry : opened.sheet.topics)
        EXPECT_LE(static_cast<CTopic*>(entry)->children.GetSize(), 8);
    ExpectWholeTree(opened.sheet, "large list indexes");

    // An index beyond what the file can hold is damage.
    TopicFields topic;
    topic.own = 1 << 30;
    EXPECT_EQ(OpenedDocument(hostile::Document(hostile::TopicRecord(topic))).result, CMapSheet::kLoadDamaged);
}

TEST_F(HostileDocument, NestedGroupMembersAreReadToTheClipboardsDepthAndNoDeeper)
{
    OpenedDocument deep(hostile::NestedMembers(255));
    ASSERT_EQ(deep.result, 0);
    const CTopic* member = deep.sheet.topLevel.ItemAt<CTopic>(0);
    int32_t levels = 0;
    while (!member->parts.IsEmpty()) {
        member = member->parts.ItemAt<CTopic>(0);
        ++levels;
    }
    EXPECT_EQ(levels, 255);
    // Thirteen thousand levels once overflowed the stack.
    OpenedDocument tooDeep(hostile::NestedMembers(13000));
    EXPECT_EQ(tooDeep.result, CMapSheet::kLoadDamaged);
    EXPECT_TRUE(tooDeep.sheet.topics.IsEmpty());
}

TEST_F(HostileDocument, BranchLinesAcrossTheWholeMapCostNothingForTheirLength)
{
    // Laid out one square every third unit, each of these lines would take gigabytes.
    OpenedDocument opened(hostile::LongBranchLines(20));
    ASSERT_EQ(opened.result, 0);
    for (int32_t i = 1; i <= 20; ++i) {
        const CBranchLine& line = opened.sheet.topics.ItemAt<CTopic>(i)->branchLine;
        EXPECT_GT(line.hitArea.Count(), 10'000'000) << i;
        EXPECT_EQ(line.points[4], line.hitArea.MidPoint(line.points[0], line.points[3])) << i;
        EXPECT_GE(line.rect.Width(), tw::kMapCoordinateLimit / 2) << i;
    }
}

TEST_F(HostileDocument, AColumnAsLongAsAMillionTopicsIsOnTheMap)
{
    // A million topics of 30 units with gaps of 10 in one column reach forty million units down.
    TopicFields central, last;
    central.rect = {1000, 20'000'000, 1100, 20'000'040};
    last.own = 1;
    last.parent = 0;
    last.depth = 1;
    last.rect = {1200, 40'000'000, 1260, 40'000'030};
    last.line[0] = {1200, 40'000'015};
    last.line[3] = {1100, 20'000'020};
    OpenedDocument opened(hostile::Document(hostile::TopicRecord(central) + hostile::TopicRecord(last)));
    ASSERT_EQ(opened.result, 0);
    ASSERT_EQ(opened.sheet.topics.GetSize(), 2);
    EXPECT_EQ(opened.sheet.topics.ItemAt<CTopic>(1)->parent, opened.sheet.topics.ItemAt<CTopic>(0));
}

TEST_F(HostileDocument, APastedTopicWhoseHangingTopicIsDamagedLeavesNothingBehind)
{
    // The test program's leak check at exit would report the hanging topic if it were lost.
    OpenedDocument opened(BuildSeedDocuments()[0].bytes);
    ASSERT_EQ(opened.result, 0);
    EXPECT_EQ(opened.sheet.PasteClipboardRecords(hostile::PastedTopicWithDamagedHangingTopic(), {10, 10}), 0);
    EXPECT_EQ(opened.sheet.topics.GetSize(), 1);
    EXPECT_TRUE(opened.sheet.undoSteps.IsEmpty());
}

TEST_F(HostileDocument, LineEndsThatNameNoReadTopicAreLeftFreeAndTheRestIsKept)
{
    for (const char* name : {"line-end-not-in-file", "lines-ending-at-each-other"}) {
        OpenedDocument opened(Named(name));
        ASSERT_EQ(opened.result, CMapSheet::kLoadDamaged) << name;
        EXPECT_EQ(opened.sheet.topics.GetSize(), 1) << name;
        ASSERT_GE(opened.sheet.lines.GetSize(), 1) << name;
        for (void* entry : opened.sheet.lines) {
            ASSERT_NE(entry, nullptr) << name;
            for (CMapObject* end : static_cast<CMapObject*>(entry)->GetLineEnds())
                EXPECT_EQ(end, nullptr) << name;
        }
        // Nothing hangs on to a line: the central topic lists none, and the lines go with the sheet.
        EXPECT_TRUE(opened.sheet.topics.ItemAt<CTopic>(0)->attached.IsEmpty()) << name;
    }
    OpenedDocument far(Named("line-index-past-the-file"));
    EXPECT_TRUE(far.sheet.lines.IsEmpty());
    EXPECT_EQ(far.sheet.topics.GetSize(), 1);
}
