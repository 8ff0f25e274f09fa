// New topics from the document's defaults, copies of subtrees, detaching and removing topics.
#include "sheet/EditRecords.h"
#include "sheet/LayoutRecords.h"
#include "sheet/SheetRecords.h"
#include "shapes/NodeShape.h"
#include "undo/UndoTestSupport.h"

// A topic is set up from the document's style at the moment it is made, so the defaults have to be
// changed before FreeTopic is called.
TEST_F(UndoFixture, AFreeTopicTakesTheDocumentDefaults)
{
    document.style.layoutStyle = LAYOUT_DOWN;
    document.style.lineShape = LINE_CURVE;
    CTopic* topic = FreeTopic({100, 100, 200, 140}, "free");
    EXPECT_EQ(topic->setupMark, 32);
    EXPECT_EQ(topic->childStyle, LAYOUT_DOWN);
    EXPECT_EQ(topic->branchLine.lineShape, LINE_CURVE);
    ASSERT_NE(topic->GetLabel(), nullptr);
    EXPECT_EQ(topic->GetText(false), "free");
    // The first text also becomes the editor's previous text, so the two agree as long as nobody
    // has edited the label.
    EXPECT_EQ(topic->GetLabel()->editor.previousText, "free");
    // The new document's format has a node shape of kind 3 as body, first in the parts.
    ASSERT_NE(topic->GetNodeShape(), nullptr);
    EXPECT_EQ(topic->parts.GetAt(0), topic->GetNodeShape());
    EXPECT_EQ(topic->GetNodeShape()->lineColor, 0x666666u);
}

// Five children are added to cover two full right and left rounds and the start of a third. The
// side is checked as well as the style, because a child given LAYOUT_LEFT must also stand left of
// its parent.
TEST_F(UndoFixture, ChildrenOfARadialTopicAlternateSides)
{
    CTopic* central = NewMap();
    central->childStyle = LAYOUT_RADIAL;
    const uint8_t expected[] = {LAYOUT_RIGHT, LAYOUT_LEFT, LAYOUT_RIGHT, LAYOUT_LEFT, LAYOUT_RIGHT};
    for (uint8_t style : expected) {
        CTopic* child = central->AddChildWithText("child", nullptr);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->childStyle, style);
        EXPECT_EQ(child->GetSideOfParent(), style == LAYOUT_RIGHT ? ANCHOR_RIGHT : ANCHOR_LEFT);
    }
}

// The size tested against fourteen is the parent's, not the child's result: 14 gives 12 although
// 12 is below the limit, while 13 is passed on unchanged. The same parent serves all cases, and
// only children made after a size change take the new size.
TEST_F(UndoFixture, TheLevelFontRuleMakesChildrenTwoPointsSmallerFromFourteenPointsUp)
{
    document.style.levelFontRule = 1;
    CTopic* central = NewMap();
    const std::pair<int32_t, int32_t> cases[] = {{16, 14}, {13, 13}, {14, 12}};
    for (auto [parentSize, childSize] : cases) {
        central->GetLabel()->SetPointSize(parentSize);
        CTopic* child = central->AddChildWithText("child", nullptr);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->GetLabel()->editor.pointSize, childSize) << parentSize;
        // The font height must follow the point size; it is negative, and one point is 1/72 inch.
        // At 96 dpi, for example, 12 points give -(12 * 96 / 72) = -16.
        EXPECT_EQ(child->GetLabel()->format.font.height, -tw::MulDiv(childSize, view.screenDpi, 72));
    }
}

// The level rule is applied first and the four points come off its result: 16 becomes 14 and then
// 10. A size of 5 is below the rule's limit and stays 5, and 5 - 4 = 1 is raised to the minimum of
// 2.
TEST_F(UndoFixture, ANewChildUnderASelectedBranchLineIsFourPointsSmallerButAtLeastTwo)
{
    document.style.levelFontRule = 1;
    CTopic* central = NewMap();
    CTopic* child = central->AddChildWithText("child", nullptr);
    const std::pair<int32_t, int32_t> cases[] = {{5, 2}, {16, 10}}; // rule sizes 5 and 14
    for (auto [childSize, newSize] : cases) {
        child->GetLabel()->SetPointSize(childSize);
        // The branch line is selected, not the topic it belongs to; this selection is what brings
        // the further reduction by four points.
        SelectOnly(&child->branchLine);
        // AddNewChildAndEdit works on a topic the caller has made and already entered in the
        // sheet's list. The call then links it under the child.
        auto* fresh = new CTopic(&view, &sheet);
        sheet.topics.Add(fresh);
        ASSERT_EQ(child->AddNewChildAndEdit(fresh), 1);
        EXPECT_EQ(fresh->GetLabel()->editor.pointSize, newSize) << childSize;
        // Empty and zero-width until its first text; the attach's layout change waits for it.
        EXPECT_EQ(fresh->rect.Width(), 0);
        EXPECT_EQ(fresh->parent, child);
        EXPECT_FALSE(view.revealedRects.empty());
    }
}

TEST_F(UndoFixture, LabelsTakeTheBranchColourWhenTheDocumentAsks)
{
    document.style.textInBranchColor = 1;
    CTopic* central = NewMap();
    CTopic* child = central->AddChildWithText("child", nullptr);
    // The colour is the one the new topic had when its label was made: the constructor's.
    CTopic probe(&view, &sheet);
    // The branch colour is taken apart from its high byte down, and MakeColorRef gets the three
    // parts one by one: 0x112233 is passed as 0x11, 0x22, 0x33. Comparing the two numbers directly
    // would ignore the different byte order.
    EXPECT_EQ(child->GetLabel()->format.textColor,
              tw::MakeColorRef(uint8_t(probe.branchLine.color >> 16), uint8_t(probe.branchLine.color >> 8),
                               uint8_t(probe.branchLine.color)));
}

// A binding topic takes its style from the topic it binds, but turned to the side on which that
// topic stands. The reference therefore has to be left of its parent before any binding is made.
TEST_F(UndoFixture, ABindingTopicOnTheLeftTurnsItsStyleToTheLeft)
{
    CTopic* central = NewMap();
    central->childStyle = LAYOUT_RIGHT;
    CTopic* reference = central->AddChildWithText("reference", nullptr);
    // Put the reference left of its parent.
    reference->MoveWithChildren(central->rect.left - reference->rect.right - 200, 0);
    // The shift leaves the reference's right edge 200 left of its parent's left edge: with a
    // parent starting at 1000 and a reference ending at 1500 it moves by 1000 - 1500 - 200 = -700
    // and ends at 800.
    ASSERT_EQ(reference->GetSideOfParent(), ANCHOR_LEFT);
    // Each pair is the reference's style and the style expected for the binding topic. A left
    // hierarchy is kept and a right one mirrored, while the radial and downward styles, which have
    // no left form of their own here, become plain LAYOUT_LEFT.
    const std::pair<uint8_t, uint8_t> cases[] = {{LAYOUT_LEFT_HIERARCHY, LAYOUT_LEFT_HIERARCHY},
                                                 {LAYOUT_RIGHT_HIERARCHY, LAYOUT_LEFT_HIERARCHY},
                                                 {LAYOUT_RADIAL, LAYOUT_LEFT},
                                                 {LAYOUT_DOWN, LAYOUT_LEFT}};
    for (auto [referenceStyle, bindingStyle] : cases) {
        reference->childStyle = referenceStyle;
        CObjectList selected;
        selected.Add(reference);
        auto* binding = new CTopic(&view, &sheet);
        ASSERT_EQ(binding->CreateBindingTopic(selected, LINE_CURVE, document.style.nodeFormat), 1);
        EXPECT_EQ(binding->childStyle, bindingStyle) << int(referenceStyle);
        EXPECT_EQ(binding->connector, reference);
        EXPECT_LT(binding->rect.right, reference->rect.left); // 50 left of the selection
        EXPECT_EQ(binding->rect.Width(), 0);
    }
    // With nothing selected there is no topic to hang from, and the call reports this by returning
    // 0.
    CObjectList none;
    CTopic unbound(&view, &sheet);
    EXPECT_EQ(unbound.CreateBindingTopic(none, LINE_CURVE, document.style.nodeFormat), 0);
}

// Detaching a topic that has no parent frees its children instead. Each record keeps the child's
// position at the time it left, so the last child goes first: b is recorded at 1, then a at 0.
// Undo replays the records backwards and puts a back at 0 before b goes to 1, so each position is
// valid when it is used.
TEST_F(UndoFixture, DetachingARootFreesEachChildLastFirst)
{
    CTopic* central = NewMap();
    CTopic* a = central->AddChildWithText("a", nullptr);
    CTopic* b = central->AddChildWithText("b", nullptr);
    ASSERT_NE(b->AddChildWithText("grandchild", nullptr), nullptr);
    CUndoStep step;
    central->Detach(&step);
    ASSERT_EQ(step.GetSize(), 2);
    auto* first = dynamic_cast<DetachToRootRecord*>(step.RecordAt(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->topicIndex, sheet.topics.Find(b));
    EXPECT_EQ(first->position, 1);
    EXPECT_EQ(static_cast<DetachToRootRecord*>(step.RecordAt(1))->topicIndex, sheet.topics.Find(a));
    EXPECT_TRUE(central->children.IsEmpty());
    // A freed child becomes a root in every respect: no parent, depth 0 and an entry in the
    // top-level list.
    for (CTopic* topic : {a, b}) {
        EXPECT_EQ(topic->parent, nullptr);
        EXPECT_EQ(topic->depth, 0);
        EXPECT_GE(sheet.topLevel.Find(topic), 0);
    }
    // The grandchild stays with b, and its depth drops from 2 to 1 because depths are counted anew
    // from the new root.
    EXPECT_EQ(b->ChildAt(0)->depth, 1);
    EXPECT_TRUE(Consistent());
}

TEST_F(UndoFixture, AHangingTopicLetsGoOfItsHolderAndComesBack)
{
    CTopic* central = NewMap();
    CTopic* hanging = FreeTopic({2600, 600, 2700, 640}, "hanging");
    CTopic* other = FreeTopic({2600, 900, 2700, 940}, "other");
    // A hanging link has two halves, the connector of the hanging topic and the holder's attached
    // list. Both are set by hand here and must agree.
    hanging->connector = central;
    other->connector = central;
    // The other topic is added first so that the hanging one has index 1. An undo that merely put
    // it back at the front would then be noticed.
    central->attached.Add(other);
    central->attached.Add(hanging);
    SelectOnly(hanging);
    const std::string start = MapState();
    sheet.DetachSelection(0);
    EXPECT_EQ(hanging->connector, nullptr);
    EXPECT_EQ(central->attached.Find(hanging), -1);
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(hanging->connector, central);
    EXPECT_EQ(central->attached.Find(hanging), 1);
    EXPECT_EQ(MapState(), start);
    ASSERT_EQ(sheet.UndoRedo(0), 1);
    EXPECT_EQ(hanging->connector, nullptr);
    EXPECT_TRUE(Consistent());
}

// Passing a step decides what happens to slides showing the topic. With a step the slide leaves
// the sheet and a single record covers the removal; without one the slide stays in the list, and
// the test has to clear it away.
TEST_F(UndoFixture, RemovingATopicTakesItsSlidesOnlyWhenRecording)
{
    NewMap();
    for (bool recorded : {false, true}) {
        CTopic* topic = FreeTopic({100, 100, 200, 140}, "shown");
        auto* slide = new CPresentationSlide;
        slide->object = topic;
        sheet.slides.Add(slide);
        CUndoStep step;
        topic->DeleteFromSheet(recorded ? &step : nullptr, {}, {});
        EXPECT_EQ(sheet.topics.Find(topic), -1);
        EXPECT_EQ(sheet.slides.IsEmpty(), recorded);
        EXPECT_EQ(step.GetSize(), recorded ? 1 : 0);
        if (!recorded) {
            sheet.slides.RemoveAll();
            delete slide;
        }
        // DeleteFromSheet takes the topic out of the sheet's list but leaves the object alive, so
        // it is destroyed separately.
        sheet.DestroyTopic(topic);
    }
}

TEST_F(UndoFixture, DeletingATopicTakesWhatHangsFromItsSubtreeWithRecordsOfTheirOwn)
{
    CTopic* central = NewMap();
    CTopic* child = central->AddChildWithText("child", nullptr);
    CTopic* hanging = FreeTopic({2600, 600, 2700, 640}, "hanging");
    hanging->connector = child;
    child->attached.Add(hanging);
    CTopic* onLine = FreeTopic({2600, 900, 2700, 940}, "on the line");
    onLine->connector = &child->branchLine;
    child->branchLine.attached.Add(onLine);
    SelectOnly(child);
    const std::string start = MapState();

    ASSERT_EQ(sheet.DeleteSelection(0, nullptr), 1);
    EXPECT_EQ(sheet.topics.GetSize(), 1);
    auto* step = sheet.undoSteps.ItemAt<CUndoStep>(0);
    std::vector<uint16_t> codes;
    for (void* record : *step)
        codes.push_back(static_cast<CEditRecord*>(record)->code);
    // Each of the two hanging topics gives a detach and a deletion, and the selected child's own
    // deletion comes last. Undo runs from the end, so the child and its branch line are back in
    // the map before the topics that hang from them are linked again.
    const std::vector<uint16_t> expected{UNDO_SELECTION, UNDO_DETACH, UNDO_TOPIC_DELETED, UNDO_DETACH,
                                         UNDO_TOPIC_DELETED, UNDO_TOPIC_DELETED};
    EXPECT_EQ(codes, expected);
    EXPECT_EQ(sheet.selection.GetAt(0), central); // the parent, when no sibling is left
    EXPECT_TRUE(Consistent());

    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(MapState(), start);
    EXPECT_TRUE(Consistent());
    ASSERT_EQ(sheet.UndoRedo(0), 1);
    EXPECT_EQ(sheet.topics.GetSize(), 1);
}

TEST_F(UndoFixture, ARedoneChildCreationKeepsItsBranchLine)
{
    NewMap();
    CTopic* free = FreeTopic({400, 2000, 500, 2040}, "free");
    ASSERT_NE(free->AddChildWithText("first child", nullptr), nullptr);
    SelectOnly(free);
    CTopic* added = nullptr;
    // Only this child is recorded, as the first one was added with a null step. Undo must
    // therefore take away the second child and leave the first.
    ASSERT_EQ(Record([&](CUndoStep* step) { added = free->AddChildWithText("second", step); }), 1);
    ASSERT_NE(added, nullptr);
    const std::string after = MapState();
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(sheet.topics.Find(added), -1);
    EXPECT_EQ(free->children.GetSize(), 1);
    ASSERT_EQ(sheet.UndoRedo(0), 1);
    EXPECT_EQ(MapState(), after);
}

TEST_F(UndoFixture, CopyingATreeCopiesWhatHangsFromItAndRestartsTheColourCounter)
{
    CTopic* central = NewMap();
    CTopic* child = central->AddChildWithText("child", nullptr);
    CTopic* hanging = FreeTopic({2600, 600, 2700, 640}, "hanging");
    hanging->connector = central;
    central->attached.Add(hanging);
    central->nextColorIndex = 12; // out of range, as a damaged file may leave it
    central->note = "note";

    // The target of the copy is made by the caller and not entered in the sheet; CopyTreeTo lists
    // it together with the copies of its children.
    auto* copy = new CTopic(&view, &sheet);
    CObjectList created;
    ASSERT_EQ(central->CopyTreeTo(copy, created), 1);
    EXPECT_EQ(copy->nextColorIndex, 0);
    EXPECT_EQ(copy->note, "note");
    EXPECT_EQ(copy->GetText(false), central->GetText(false));
    EXPECT_EQ(copy->savedIndex[0], 0);
    EXPECT_EQ(copy->savedIndex[1], 0);
    ASSERT_EQ(copy->children.GetSize(), 1);
    EXPECT_EQ(copy->ChildAt(0)->GetText(false), child->GetText(false));
    EXPECT_EQ(copy->ChildAt(0)->parent, copy);
    ASSERT_EQ(copy->attached.GetSize(), 1);
    // The created list receives the copies of hanging topics only. Children are reached through
    // their parent and do not appear in it.
    EXPECT_EQ(created.GetSize(), 1);
    EXPECT_EQ(created.GetAt(0), copy->attached.GetAt(0));
    EXPECT_GE(sheet.topics.Find(copy), 0);
    EXPECT_GE(sheet.topics.Find(copy->ChildAt(0)), 0);
    // The copy is the caller's to link; here it becomes a free topic of the map.
    sheet.topLevel.Add(copy);
    // The hanging copy has no parent either, so it needs its own entry among the top-level topics.
    sheet.topLevel.Add(copy->attached.GetAt(0));
    EXPECT_TRUE(Consistent());
}

// The map's list is central at 0, child at 1 and grandchild at 2. The record names the child by
// index and pointer, its subtree holds the descendants without the child itself, and there is one
// layout delta for its single ancestor.
TEST_F(UndoFixture, TheCreationRecordNamesTheSubtreeAndTheAncestorsLayout)
{
    CTopic* central = NewMap();
    CTopic* child = central->AddChildWithText("child", nullptr);
    CTopic* grandchild = child->AddChildWithText("grandchild", nullptr);
    CUndoStep step;
    auto* record = dynamic_cast<TopicCreatedRecord*>(child->AppendCreateRecord(&step, {1, 2, 3, 4}));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->topicIndex, 1);
    EXPECT_EQ(record->topic, child);
    EXPECT_EQ(record->parentIndex, 0);
    EXPECT_EQ(record->position, 0);
    EXPECT_EQ(record->shift, (LayoutShift{1, 2, 3, 4}));
    EXPECT_EQ(record->subtree, std::vector<int32_t>{sheet.topics.Find(grandchild)});
    ASSERT_EQ(record->deltas.size(), 1u);
    EXPECT_EQ(record->deltas[0], central->layoutDelta);
    // Without a step no record is made and the result is null, so callers that do not record must
    // not use it.
    EXPECT_EQ(child->AppendCreateRecord(nullptr, {}), nullptr);
}

TEST_F(UndoFixture, ALayoutStyleChangeIsTakenBackAndMadeAgain)
{
    CTopic* central = NewMap();
    CTopic* parent = central->AddChildWithText("parent", nullptr);
    CTopic* first = parent->AddChildWithText("first leaf", nullptr);
    CTopic* second = parent->AddChildWithText("second", nullptr);
    SelectOnly(parent);
    const std::string before = MapState();
    // The order matters: the layout of the parent and its children is saved before the style
    // changes it, and the records are appended afterwards, when old and new state can both be
    // told.
    ASSERT_EQ(Record([&](CUndoStep* step) {
                  parent->SaveLayoutState();
                  for (CTopic* child : {first, second})
                      child->SaveLayoutState();
                  parent->ApplyLayoutStyle(LAYOUT_UP);
                  parent->AppendLayoutUndoRecords(step);
              }),
              1);
    const std::string after = MapState();
    // Without a visible change the comparisons after undo and redo would hold even if replay did
    // nothing.
    ASSERT_NE(after, before);
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(MapState(), before);
    EXPECT_EQ(parent->childStyle, LAYOUT_RIGHT);
    ASSERT_EQ(sheet.UndoRedo(0), 1);
    EXPECT_EQ(MapState(), after);
}

TEST_F(UndoFixture, AMoveUnderAnotherTopicIsTakenBackWithTheBranchLinesOfItsChildren)
{
    NewMap();
    CTopic* target = FreeTopic({3537, 2199, 3687, 2241}, "target");
    CTopic* moved = FreeTopic({2900, 2199, 2992, 2241}, "moved");
    moved->childStyle = LAYOUT_RIGHT_HIERARCHY;
    ASSERT_NE(moved->AddChildWithText("child of moved", nullptr), nullptr);
    SelectOnly(moved);
    const std::string before = MapState();
    ASSERT_EQ(Record([&](CUndoStep* step) {
                  // The caller makes the record and fills in the topic and the requested position.
                  // AttachChild gets the record instead of the step, so the test appends it itself
                  // once the move is done.
                  auto* record = new ReparentRecord;
                  record->topicIndex = moved->GetListIndex();
                  record->requestedPosition = -1;
                  target->AttachChild(moved, ANCHOR_RIGHT, -1, -1, 0, 0, record);
                  step->Append(record);
              }),
              1);
    ASSERT_EQ(moved->parent, target);
    const std::string after = MapState();
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(moved->parent, nullptr);
    EXPECT_EQ(MapState(), before);
    ASSERT_EQ(sheet.UndoRedo(0), 1);
    EXPECT_EQ(MapState(), after);
}

TEST_F(UndoFixture, AMoveToTheOtherSideDropsTheCollapseSnapshotsWithRecords)
{
    CTopic* central = NewMap();
    central->childStyle = LAYOUT_RIGHT;
    // The anchors a document's default style gives a new topic, which its children take over.
    central->branchLine.anchors[0] = ANCHOR_LEFT;
    central->branchLine.anchors[1] = ANCHOR_RIGHT;
    CTopic* child = central->AddChildWithText("child", nullptr);
    ASSERT_NE(child->AddChildWithText("grandchild", nullptr), nullptr);
    // The collapse is made without a step, so the history holds only the move, and undoing that
    // must bring back the collapsed state with its snapshot.
    central->CollapseAtDepth(child->depth, nullptr);
    ASSERT_FALSE(child->GetCollapseSnapshot().empty());
    SelectOnly(child);
    const std::string before = MapState();

    // Dragged to the left of its parent: it changes side, and its snapshot no longer fits.
    tw::Rect r = child->rect;
    // The offset puts the right edge 100 left of the parent's left edge: for a parent starting at
    // 1000 and a child ending at 1500 it is -600, which ends the child at 900.
    r.Offset(central->rect.left - r.right - 100, 0);
    ASSERT_EQ(Record([&](CUndoStep* step) {
                  child->newRect = r;
                  child->ResizeToTracked(step);
              }),
              1);
    EXPECT_TRUE(child->GetCollapseSnapshot().empty());
    auto* step = sheet.undoSteps.ItemAt<CUndoStep>(0);
    std::vector<uint16_t> codes;
    for (void* record : *step)
        codes.push_back(static_cast<CEditRecord*>(record)->code);
    // The dropped snapshot has a record of its own after the one for the rectangle, so undo gives
    // the snapshot back first and then moves the topic.
    EXPECT_EQ(codes, (std::vector<uint16_t>{UNDO_SELECTION, UNDO_SET_RECT, UNDO_DROP_SNAPSHOT}));
    const std::string after = MapState();

    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(MapState(), before);
    EXPECT_FALSE(child->GetCollapseSnapshot().empty());
    ASSERT_EQ(sheet.UndoRedo(0), 1);
    EXPECT_EQ(MapState(), after);
    EXPECT_TRUE(child->GetCollapseSnapshot().empty());
}

// A body that cannot be made does not stop the creation: the child is still linked to its parent
// and recorded, and undo and redo have to cope with a topic whose node shape is null.
TEST_F(UndoFixture, ADefaultShapeThatCannotBeMadeLeavesANewChildWithoutBodyButAttachedAndRecorded)
{
    CTopic* central = NewMap();
    document.style.nodeFormat.shapeKind = 250; // no outline has this number
    const std::string before = MapState();
    CTopic* child = nullptr;
    ASSERT_EQ(Record([&](CUndoStep* step) { child = central->AddChildWithText("child", step); }), 1);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetNodeShape(), nullptr);
    EXPECT_EQ(child->parent, central);
    EXPECT_TRUE(Consistent());
    const std::string after = MapState();
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(MapState(), before);
    ASSERT_EQ(sheet.UndoRedo(0), 1);
    EXPECT_EQ(MapState(), after);
}
