/*
 * Tests topics as members of a tree: expanding, sides and order among siblings, drop zones,
 * deletion, records, outline, and the defaults of new topics. TreeFixture supplies root and child
 * topics on a sheet with a fake view. The record tests work on two forms: flat records, which name
 * a parent by its index in the sheet's list and need ResolveLinks afterwards, and nested ones,
 * which carry the subtree themselves. Topics are named by list position in several places, so the
 * order in which the tests add them matters.
 */
#include "model/ReadForest.h"
#include "model/TextLabel.h"
#include "model/Topic.h"
#include "platform/BinaryStream.h"
#include "sheet/DocumentFileData.h"
#include "sheet/MapSheet.h"
#include "support/FakeMapView.h"
#include "support/StandInObjects.h"
#include "support/TreeFixture.h"

#include <QBuffer>
#include <cstring>
#include <gtest/gtest.h>


// SetExpanded returns 1 when it changed something and 0 when it did not. Collapsing the root also
// collapses the child, which is why the child comes back visible but still collapsed.
TEST_F(TreeFixture, CollapsingTakesTheSubtreeExpandingShowsOneLevel)
{
    CTopic* root = Root({0, 0, 100, 40});
    CTopic* child = Child(root, {200, 0, 260, 30});
    CTopic* grandchild = Child(child, {300, 0, 360, 30});

    CTopic* leaf = grandchild;
    EXPECT_EQ(leaf->SetExpanded(0), 0); // a leaf stays expanded
    EXPECT_EQ(leaf->expanded, 1);

    EXPECT_EQ(root->SetExpanded(0), 1);
    EXPECT_EQ(child->expanded, 0);
    EXPECT_EQ(child->visible, 0);

    EXPECT_EQ(root->SetExpanded(1), 1);
    EXPECT_EQ(child->visible, 1);
    EXPECT_EQ(child->expanded, 0); // only one level comes back
    EXPECT_FALSE(root->IsSubtreeExpanded());
}

// Indexes run from 0 to 11. Negative input has to wrap upwards, -1 to 11, which the plain C++
// remainder would not do.
TEST_F(TreeFixture, BranchColourIndexWraps)
{
    CTopic* topic = Root({0, 0, 10, 10});
    const std::pair<int32_t, int32_t> cases[] = {{12, 0}, {-12, 0}, {-1, 11}, {5, 5}};
    for (auto [in, stored] : cases) {
        topic->SetBranchColorIndex(in);
        EXPECT_EQ(topic->nextColorIndex, stored) << in;
    }
    topic->SetBranchColorIndex(11);
    // Taking an index returns the current one and moves on to the next, here from 11 round to 0.
    EXPECT_EQ(topic->TakeBranchColorIndex(), 11);
    EXPECT_EQ(topic->nextColorIndex, 0);
}

// For a radial parent the horizontal centres decide: the first child's is (30 + 70) / 2 = 50,
// equal to the parent's, and a tie goes right. A topic without a parent reports the left side.
TEST_F(TreeFixture, SideOfParent)
{
    CTopic* radial = Root({0, 0, 100, 40});
    radial->childStyle = LAYOUT_RADIAL;
    EXPECT_EQ(radial->GetSideOfParent(), ANCHOR_LEFT);
    CTopic* level = Child(radial, {30, 100, 70, 120}); // centre exactly on the parent's: right
    EXPECT_EQ(level->GetSideOfParent(), ANCHOR_RIGHT);
    CTopic* leftChild = Child(radial, {-100, 0, -60, 20});
    EXPECT_EQ(leftChild->GetSideOfParent(), ANCHOR_LEFT);

    // For a downward parent the vertical centres decide instead; here both are 20, and the tie
    // goes to the bottom.
    CTopic* down = Root({0, 0, 100, 40});
    down->childStyle = LAYOUT_DOWN;
    EXPECT_EQ(Child(down, {200, 0, 300, 40})->GetSideOfParent(), ANCHOR_BOTTOM); // level counts as below
    EXPECT_EQ(Child(down, {0, -100, 100, -60})->GetSideOfParent(), ANCHOR_TOP);
}

TEST_F(TreeFixture, BoundsOfACollapsedTopicCoverHiddenDescendantsAndTheMark)
{
    CTopic* root = Root({0, 0, 100, 40});
    Child(root, {200, 50, 260, 90});
    root->SetExpanded(0);
    // The empty rectangle takes on the first bounds united with it, so no origin point is mixed
    // in.
    tw::Rect bounds;
    root->UnionBounds(bounds);
    EXPECT_EQ(bounds.bottom, 90);
    EXPECT_EQ(bounds.right, 260);

    tw::Rect own;
    // The qualified call skips the override in CTopic, so the child is left out and only the topic
    // and its mark remain; the mark adds 10 to the right edge.
    root->CTopicBase::UnionBounds(own);
    EXPECT_EQ(own, (tw::Rect{0, 0, 110, 40})); // a right-side style puts the mark on the right
}

TEST(FindWholeWord, OnlyTheFirstOccurrenceIsConsidered)
{
    EXPECT_EQ(CTopic::FindWholeWord("mapping a map", "map", 0), -1); // first hit starts a longer word
    EXPECT_EQ(CTopic::FindWholeWord("a map", "map", 0), 2);
    EXPECT_EQ(CTopic::FindWholeWord("map", "map", 0), 0);
    EXPECT_EQ(CTopic::FindWholeWord("a maps", "map", 0), -1);
}

// Both children share one rectangle, so no sibling lies before b: its new place is 0, and a moves
// to 1. A result of 1 reports the reordering.
TEST_F(TreeFixture, ReorderCountsOnlySiblingsStrictlyBefore)
{
    CTopic* root = Root({0, 0, 100, 40});
    root->childStyle = LAYOUT_RIGHT;
    CTopic* a = Child(root, {200, 0, 260, 20});
    CTopic* b = Child(root, {200, 0, 260, 20}); // level with a: not before it
    EXPECT_EQ(b->ReorderAmongSiblings(), 1);
    EXPECT_EQ(root->children.Find(b), 0);
    EXPECT_EQ(root->children.Find(a), 1);
}

// The fake view keeps the last mode it was given, and that number shows which zone was chosen. A
// 12 by 12 topic is too small to be divided, so both corners and the middle give the same mode.
TEST_F(TreeFixture, DropZones)
{
    CTopic* small = Root({0, 0, 12, 12});
    small->childStyle = LAYOUT_RIGHT;
    for (tw::Point p : {tw::Point{0, 0}, tw::Point{11, 11}, tw::Point{6, 6}}) {
        small->ShowDropZone(p, true);
        EXPECT_EQ(view.mode, 64);
    }
    CTopic* odd = Root({0, 0, 100, 40});
    odd->childStyle = 0;
    // A starting value of 7 makes an untouched mode visible.
    view.mode = 7;
    odd->ShowDropZone({95, 20}, false);
    EXPECT_EQ(view.mode, 7); // no style: the mode is left alone

    CTopic* right = Root({0, 0, 100, 40});
    right->childStyle = LAYOUT_RIGHT;
    // In this 100 by 40 child, a point 5 from the right edge, one 2 from the top, one 2 from the
    // bottom and one in the middle each give a mode of their own.
    CTopic* child = Child(right, {200, 0, 300, 40});
    child->ShowDropZone({295, 20}, false);
    EXPECT_EQ(view.mode, 56);
    child->ShowDropZone({250, 2}, false);
    EXPECT_EQ(view.mode, 62);
    child->ShowDropZone({250, 38}, false);
    EXPECT_EQ(view.mode, 63);
    child->ShowDropZone({250, 20}, false);
    EXPECT_EQ(view.mode, 54);
}

// The hanging topic has no parent; it is attached to a line, and the selected topic at the line's
// end counts as its owner. Once that end is deselected there is no owner.
TEST_F(TreeFixture, SelectedOwnerThroughARelationshipLine)
{
    CTopic* end = Root({0, 0, 10, 10});
    CTopic* other = Root({100, 0, 110, 10});
    StandInLine line;
    line.from = other;
    line.to = end;
    CTopic* hanging = Root({50, 50, 60, 60});
    hanging->connector = &line;
    end->Select(1, 0, 0);
    EXPECT_EQ(hanging->FindSelectedOwner(), end);
    end->Select(0, 0, 0);
    EXPECT_EQ(hanging->FindSelectedOwner(), nullptr);
    // The line is a local object while the topic stays on the fixture's sheet, so the pointer must
    // be cleared before the line goes.
    hanging->connector = nullptr;
}

TEST_F(TreeFixture, DeletingATopicFreesItsChildrenOnlyThroughDeleteChildTopics)
{
    CTopic* root = Root({0, 0, 10, 10});
    CTopic* child = Child(root, {20, 0, 30, 10});
    Child(child, {40, 0, 50, 10});
    child->DeleteChildTopics();
    EXPECT_TRUE(child->children.IsEmpty());
    // Three topics were added; the deleted grandchild has also left the sheet's list.
    EXPECT_EQ(sheet.topics.GetSize(), 2);

    // Both lists hold plain pointers to the root, so it is taken out of them before it is deleted
    // here.
    sheet.topics.Remove(root);
    sheet.topLevel.Remove(root);
    delete root;
    EXPECT_EQ(child->parent, nullptr); // the child lives on without a parent
}

namespace {

// The bytes begin with the two-byte tag, followed by the body size at offset 2.
QByteArray Written(CMapObject& object)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    tw::BinaryWriter out(buffer);
    EXPECT_EQ(object.WriteRecord(out), 1);
    return bytes;
}

int32_t ReadFlat(CTopic& topic, QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    tw::BinaryReader in(buffer);
    // ReadRecord expects the tag to have been consumed already, so it is read here and dropped.
    int16_t tag = 0;
    in.ReadI16(tag);
    return topic.ReadRecord(in);
}

// Overwrites a value in place, in the machine's byte order; the array must already reach offset +
// 4.
void PutInt32(QByteArray& bytes, int offset, int32_t value)
{
    std::memcpy(bytes.data() + offset, &value, 4);
}

int32_t Int32At(const QByteArray& bytes, int offset)
{
    int32_t value = 0;
    std::memcpy(&value, bytes.constData() + offset, 4);
    return value;
}

} // namespace

TEST_F(TreeFixture, FlatRecordSizes)
{
    CTopic* root = Root({0, 0, 100, 40});
    CTopic* child = Child(root, {200, 0, 260, 30});
    CTopic* grandchild = Child(child, {300, 0, 360, 30});
    // The body is 28 fixed bytes and a two-byte count, which is 0 without a snapshot.
    EXPECT_EQ(Int32At(Written(*root), 2), 30);

    grandchild->collapseSnapshot.reset(new LayoutDelta[3]);
    grandchild->collapseSnapshot[2].left = 7;
    const QByteArray collapsed = Written(*grandchild);
    // Three snapshot entries of 24 bytes each are added to the 30: 30 + 72 = 102.
    EXPECT_EQ(Int32At(collapsed, 2), 102);

    CTopic copy(&view, &sheet);
    ASSERT_EQ(ReadFlat(copy, collapsed), 1);
    ASSERT_NE(copy.collapseSnapshot, nullptr);
    EXPECT_EQ(copy.collapseSnapshot[2].left, 7);
    EXPECT_EQ(copy.depth, 2);
    // The copy lives on the stack, so the sheet must not keep a pointer to it after the test.
    sheet.topics.Remove(&copy);
}

TEST_F(TreeFixture, FlatRecordBodyToleranceTable)
{
    CTopic* root = Root({0, 0, 100, 40});
    const QByteArray plain = Written(*root);
    // Body of 28 fixed bytes, then n (2 bytes), then the topic base and the branch line.
    const QByteArray head = plain.left(6 + 28);
    // Skips tag, size, fixed bytes and count, 2 + 4 + 28 + 2 = 36 bytes, so each case can put its
    // own count in between.
    const QByteArray tail = plain.mid(6 + 30);
    const auto withBody = [&](int32_t size, const QByteArray& extra) {
        QByteArray bytes = head + extra + tail;
        // The size is set to what the case announces, which must agree with the extra bytes for a
        // valid record.
        PutInt32(bytes, 2, size);
        return bytes;
    };
    const QByteArray noCount;
    // The length is given explicitly, because a literal without one would end at its first zero
    // byte.
    const QByteArray zeroCount("\0\0", 2);
    struct Case { const char* name; int32_t size; QByteArray extra; int32_t result; };
    // A body may stop after the fixed 28 bytes or carry two spare ones after the count, but 31 and
    // 33 are refused. In the last case a count of 5 has no entries behind it inside the body.
    const Case cases[] = {
        {"n = 0", 30, zeroCount, 1},
        {"n = 0 and two trailing bytes", 32, zeroCount + QByteArray("\0\0", 2), 1},
        {"size 31", 31, zeroCount + QByteArray("\0", 1), 0},
        {"size 33", 33, zeroCount + QByteArray("\0\0\0", 3), 0},
        {"size 28 reads no n", 28, noCount, 1},
        {"n beyond the body", 30, QByteArray("\x05\0", 2), 0},
    };
    for (const Case& c : cases) {
        CTopic copy(&view, &sheet);
        EXPECT_EQ(ReadFlat(copy, withBody(c.size, c.extra)), c.result) << c.name;
        // The copy ends with each pass of the loop, so its pointer may not stay in the list.
        sheet.topics.Remove(&copy);
    }
}

TEST_F(TreeFixture, ResolvingLinksRefusesLoopsAndMissingParentsKeepingTheTopicsOnTheMap)
{
    // Two topics naming each other as parent: the second link would close a loop.
    auto* a = new CTopic(&view, &sheet);
    auto* b = new CTopic(&view, &sheet);
    sheet.topics.Add(a);
    sheet.topics.Add(b);
    // The first saved index is the parent's position in the sheet's topic list: a is at 0 and b at
    // 1, so each names the other.
    a->savedIndex[0] = 1;
    b->savedIndex[0] = 0;
    ReadForest forest;
    EXPECT_EQ(a->ResolveLinks(forest), 1);
    EXPECT_EQ(a->parent, b);
    // With b already the parent of a, making a the parent of b would let walks up or down the tree
    // run forever. The link is refused and b becomes a top-level topic.
    EXPECT_EQ(b->ResolveLinks(forest), 0);
    EXPECT_EQ(b->parent, nullptr);
    EXPECT_GE(sheet.topLevel.Find(b), 0);

    // A parent past the end of the topic list, or in an empty entry of it, was never read.
    sheet.topics.Add(nullptr);
    // Index 99 lies past the end, and index 2 is the empty entry just added after a and b.
    for (int32_t parentIndex : {99, 2}) {
        auto* orphan = new CTopic(&view, &sheet);
        sheet.topics.Add(orphan);
        orphan->depth = 3;
        orphan->savedIndex[0] = parentIndex;
        EXPECT_EQ(orphan->ResolveLinks(forest), 0) << parentIndex;
        // The depth read with the topic no longer holds once it has no parent, so it drops from 3
        // to 0.
        EXPECT_EQ(orphan->depth, 0) << parentIndex;
        EXPECT_EQ(orphan->parent, nullptr) << parentIndex;
        EXPECT_GE(sheet.topLevel.Find(orphan), 0) << parentIndex;
    }
}

TEST_F(TreeFixture, NestedRecordsCarryTheSubtree)
{
    CTopic* root = Root({0, 0, 100, 40});
    CTopic* child = Child(root, {200, 0, 260, 30});
    Child(child, {300, 0, 360, 30});
    // A style other than the default LAYOUT_RIGHT shows that the value came from the record and
    // not from the constructor.
    child->childStyle = LAYOUT_DOWN;

    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        tw::BinaryWriter out(buffer);
        CObjectList written;
        ASSERT_EQ(root->WriteTree(out, written), 1);
    }
    // Reading into a second sheet keeps the copies apart from the originals, so its list can be
    // counted on its own.
    CMapSheet pasted;
    auto* copy = new CTopic(&view, &pasted);
    CObjectList created;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    tw::BinaryReader in(buffer);
    ASSERT_EQ(copy->ReadTree(in, created), 1);
    ASSERT_EQ(copy->children.GetSize(), 1);
    CTopic* copiedChild = copy->ChildAt(0);
    EXPECT_EQ(copiedChild->childStyle, LAYOUT_DOWN);
    EXPECT_EQ(copiedChild->rect, (tw::Rect{200, 0, 260, 30}));
    EXPECT_EQ(copiedChild->children.GetSize(), 1);
    EXPECT_EQ(pasted.topics.GetSize(), 3);
    // The list names the topics created by the read, child and grandchild; the copy passed in by
    // the caller is not among them.
    EXPECT_EQ(created.GetSize(), 2);
}

// The root gets index 2 and its children, in order, the saved 3 and 1. The list therefore grows to
// four entries, with b at 1, root at 2 and a at 3, although the root is named first.
TEST_F(TreeFixture, RestoringASubtreePutsLowerIndexesBackFirst)
{
    CTopic* root = Root({0, 0, 10, 10});
    CTopic* a = Child(root, {0, 0, 10, 10});
    CTopic* b = Child(root, {0, 0, 10, 10});
    for (CTopic* t : {root, a, b})
        sheet.topics.Remove(t);
    sheet.topLevel.Remove(root);
    // Makes the list start out empty, so the final size comes from the restored indexes alone.
    sheet.topics.SetSize(0);
    std::vector<int32_t> saved{3, 1};
    root->RestoreSubtreeIndices(2, &saved, true);
    EXPECT_EQ(sheet.topics.GetSize(), 4);
    EXPECT_EQ(sheet.topics.GetAt(1), b);
    EXPECT_EQ(sheet.topics.GetAt(2), root);
    EXPECT_EQ(sheet.topics.GetAt(3), a);
    // Puts the root back among the top-level topics, where the fixture had it.
    sheet.topLevel.Add(root);
}

namespace {

// Stands in for a tree widget and keeps each inserted text with its parent item, in insertion
// order.
class RecordingOutline : public OutlineTree {
public:
    Item InsertItem(Item parentItem, const std::string& text) override
    {
        entries.push_back({parentItem, text});
        // The handle is the entry's position counted from 1, so the first item does not look like
        // a null handle.
        return reinterpret_cast<Item>(entries.size());
    }
    std::vector<std::pair<Item, std::string>> entries;
};

} // namespace

TEST_F(TreeFixture, OutlineTextsAreTrimmedAndCut)
{
    CTopic* root = Root({0, 0, 10, 10});
    auto* label = new CTextLabel(&view, root);
    // Without the outer spaces the text has 34 characters; the first 29 are kept and three dots
    // replace the rest.
    label->SetText("  " + std::string(29, 'a') + "?tail  ");
    root->parts.Add(label);
    CTopic* unnamed = Child(root, {0, 0, 10, 10});

    RecordingOutline tree;
    root->FillOutline(tree, OutlineTree::kRoot);
    ASSERT_EQ(tree.entries.size(), 2u);
    EXPECT_EQ(tree.entries[0].second, std::string(29, 'a') + "...");
    EXPECT_EQ(tree.entries[1].first, root->outlineItem);
    // A topic without a label is shown by its position in the sheet's list, counted from 1: here
    // the child is at index 1 and appears as "2".
    EXPECT_EQ(tree.entries[1].second, std::to_string(sheet.topics.Find(unnamed) + 1));
}

// Going from radial to right moves the left child across the root, while the right child stays
// where it is. The fifth saved index serves as the mark for this, unlike the first, which holds
// the parent when links are resolved.
TEST_F(TreeFixture, RestyleMarksTopicsThatChangeSide)
{
    CTopic* root = Root({0, 0, 100, 40});
    root->childStyle = LAYOUT_RADIAL;
    CTopic* left = Child(root, {-200, 0, -100, 40});
    CTopic* right = Child(root, {200, 0, 300, 40});
    left->Select(1, 0, 0);
    CObjectList list;
    root->CollectForRestyle(list, LAYOUT_RIGHT);
    EXPECT_EQ(left->savedIndex[4], 1);
    EXPECT_EQ(right->savedIndex[4], 0);
    EXPECT_EQ(list.GetSize(), 1);
    EXPECT_EQ(list.GetAt(0), left);
}

TEST_F(TreeFixture, NewTopicsOfADocumentTakeItsDefaultStyleAndAnchorRules)
{
    CTopic bare(&view, &sheet); // no document: only the plain defaults
    EXPECT_EQ(bare.childStyle, LAYOUT_RIGHT);
    EXPECT_EQ(bare.branchLine.anchors[0], ANCHOR_NONE);

    DocumentFileData document;
    document.style.defaultBranchColor = 0xFF336699;
    document.style.lineShape = LINE_CURVE;
    document.style.arrowMode = 2;
    // The constructor takes its defaults from the view's document, so this has to be set before
    // the topics below are made.
    view.document = &document;
    // The rules are looked up together with the layout style: as end rule, 13 gives the bottom for
    // LAYOUT_DOWN but leaves the end unset for LAYOUT_UP.
    struct Case {
        uint8_t style, endRule, startRule, end, start;
    } const cases[] = {
        {LAYOUT_RIGHT, 14, 14, ANCHOR_RIGHT, ANCHOR_LEFT},
        {LAYOUT_LEFT_TREE, 15, 13, ANCHOR_BOTTOM_LEFT, ANCHOR_TOP_RIGHT},
        {LAYOUT_DOWN, 13, 15, ANCHOR_BOTTOM, ANCHOR_TOP},
        {LAYOUT_UP, 13, 8, ANCHOR_NONE, ANCHOR_CENTRE}, // a dash in the table leaves the end unset
        {LAYOUT_RADIAL, 11, 16, ANCHOR_NONE, ANCHOR_NONE},
    };
    for (const Case& c : cases) {
        document.style.layoutStyle = c.style;
        document.style.endAnchor = c.endRule;
        document.style.startAnchor = c.startRule;
        CTopic topic(&view, &sheet);
        EXPECT_EQ(topic.childStyle, c.style);
        // The style is a uint8_t, which would print as a character in the failure message without
        // the cast.
        EXPECT_EQ(topic.branchLine.anchors[1], c.end) << int(c.style);
        EXPECT_EQ(topic.branchLine.anchors[0], c.start) << int(c.style);
        EXPECT_EQ(topic.branchLine.color, 0xFF336699u);
        EXPECT_EQ(topic.branchLine.lineShape, LINE_CURVE);
        EXPECT_EQ(topic.branchLine.arrowMode, 2);
    }
    // The document is local to the test and goes before the fixture's view does, so the view must
    // let go of it.
    view.document = nullptr;
}
