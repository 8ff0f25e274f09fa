// Dropping dragged topics on a target: the target search and its zones, children, siblings before and
// after, hanging from topics and lines, the level text rule, copies dropped with Ctrl, and every drop
// taken back and made again to the same bytes.
#include "model/BranchLine.h"
#include "model/MapViewServices.h"
#include "model/TopicProperties.h"
#include "sheet/EditRecords.h"
#include "sheet/LineRecords.h"
#include "support/RelationLines.h"
#include "undo/UndoTestSupport.h"

#include <string>
#include <vector>

namespace {

struct DropFixture : UndoFixture {
    CTopic* central = nullptr;

    // A central topic laying out with the style and the named children, in order.
    std::vector<CTopic*> Family(uint8_t style, std::initializer_list<const char*> names)
    {
        central = NewMap();
        central->SetLayoutStyle(style);
        std::vector<CTopic*> children;
        for (const char* name : names)
            children.push_back(central->AddChildWithText(name, nullptr));
        return children;
    }

    // The texts of a topic's children in order.
    static std::string Order(const CTopic& parent)
    {
        std::string order;
        for (void* entry : parent.children)
            order += static_cast<CTopic*>(entry)->GetText(false);
        return order;
    }

    // The selected topics dropped on the target by the mode, as the release of a drag does.
    void Drop(CMapObject* target, int32_t mode)
    {
        sheet.dropTarget = target;
        sheet.DropOnTarget(mode, nullptr);
    }
    // A topic's text size changed as the format commands change it, the topic fitted to it.
    void SetTextSize(CTopic* topic, int32_t points)
    {
        Record([&](CUndoStep* step) { topic->SetFormatProperty(TOPIC_PROP_SIZE, &points, step, 0); });
    }
    void DropOnly(CTopic* moved, CMapObject* target, int32_t mode)
    {
        SelectOnly(moved);
        Drop(target, mode);
    }
};

// The topic's rectangle and its inner points, which the zones of a drop are found at.
tw::Point Centre(const CTopic& topic) { return topic.rect.CenterPoint(); }

} // namespace

// Dropping beside a sibling puts the topic right after or right before it, whether it was one of the
// same parent's children before or not.
TEST_F(DropFixture, ASiblingDropLandsRightBesideTheTarget)
{
    struct Case {
        const char* moved; // a child's name, or "X" for a free topic
        const char* target;
        int32_t mode;
        const char* order;
    };
    const Case cases[] = {
        {"A", "C", VIEW_DROP_SIBLING_BELOW, "BCAD"}, // from before the target, after it
        {"D", "B", VIEW_DROP_SIBLING_ABOVE, "ADBC"}, // from after the target, before it
        {"B", "A", VIEW_DROP_SIBLING_BELOW, "ABCD"}, // already right after it
        {"A", "B", VIEW_DROP_SIBLING_ABOVE, "ABCD"}, // already right before it
        {"C", "B", VIEW_DROP_SIBLING_ABOVE, "ACBD"},
        {"B", "C", VIEW_DROP_SIBLING_BELOW, "ACBD"},
        {"D", "A", VIEW_DROP_SIBLING_ABOVE, "DABC"}, // to the front
        {"A", "D", VIEW_DROP_SIBLING_BELOW, "BCDA"}, // to the end
        {"X", "D", VIEW_DROP_SIBLING_BELOW, "ABCDX"},
        {"X", "A", VIEW_DROP_SIBLING_ABOVE, "XABCD"},
        {"X", "B", VIEW_DROP_SIBLING_BELOW, "ABXCD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.moved) + " to " + c.target + " mode " + std::to_string(c.mode));
        sheet.DeleteContents();
        const std::vector<CTopic*> children = Family(LAYOUT_RIGHT, {"A", "B", "C", "D"});
        const auto named = [&](const char* name) -> CTopic* {
            for (CTopic* child : children)
                if (child->GetText(false) == name)
                    return child;
            return FreeTopic({1500, 2200, 1600, 2240}, "X");
        };
        CTopic* moved = named(c.moved);
        CTopic* target = named(c.target);
        DropOnly(moved, target, c.mode);
        EXPECT_EQ(Order(*central), c.order);
        EXPECT_EQ(moved->parent, central);
        EXPECT_EQ(sheet.topLevel.Find(moved), -1);
        EXPECT_TRUE(Consistent());
    }
}

// The modes of a target's zones, by the style its parent lays out with: a row (down or up) takes the
// child zones above and below and the sibling zones left and right, a column the others; a zone of the
// other orientation drops nothing.
TEST_F(DropFixture, EachZoneDropsByTheTargetsParentStyle)
{
    struct Case {
        uint8_t style;
        int32_t mode;
        const char* centralOrder; // after dropping A on C
        bool underTarget;         // A became C's child
    };
    const Case cases[] = {
        {LAYOUT_RIGHT, VIEW_DROP_CHILD_RIGHT, "BC", true},
        {LAYOUT_RIGHT, VIEW_DROP_CHILD_LEFT, "BC", true},
        {LAYOUT_RIGHT, VIEW_DROP_SIBLING_ABOVE, "BAC", false},
        {LAYOUT_RIGHT, VIEW_DROP_SIBLING_BELOW, "BCA", false},
        {LAYOUT_RIGHT, VIEW_DROP_CHILD_BELOW, "ABC", false},
        {LAYOUT_RIGHT, VIEW_DROP_SIBLING_LEFT, "ABC", false},
        {LAYOUT_DOWN, VIEW_DROP_CHILD_BELOW, "BC", true},
        {LAYOUT_DOWN, VIEW_DROP_CHILD_ABOVE, "BC", true},
        {LAYOUT_DOWN, VIEW_DROP_SIBLING_LEFT, "BAC", false},
        {LAYOUT_DOWN, VIEW_DROP_SIBLING_RIGHT, "BCA", false},
        {LAYOUT_UP, VIEW_DROP_SIBLING_RIGHT, "BCA", false},
        {LAYOUT_DOWN, VIEW_DROP_CHILD_RIGHT, "ABC", false},
        {LAYOUT_DOWN, VIEW_DROP_SIBLING_ABOVE, "ABC", false},
        {LAYOUT_RIGHT, VIEW_DRAG, "ABC", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("style " + std::to_string(c.style) + " mode " + std::to_string(c.mode));
        sheet.DeleteContents();
        const std::vector<CTopic*> children = Family(c.style, {"A", "B", "C"});
        const size_t stepsBefore = size_t(sheet.undoSteps.GetSize());
        DropOnly(children[0], children[2], c.mode);
        EXPECT_EQ(Order(*central), c.centralOrder);
        EXPECT_EQ(children[0]->parent == children[2], c.underTarget);
        // A zone that drops nothing leaves no step behind.
        const bool moved = c.underTarget || std::string(c.centralOrder) != "ABC";
        EXPECT_EQ(size_t(sheet.undoSteps.GetSize()), stepsBefore + (moved ? 1 : 0));
        EXPECT_EQ(sheet.dropTarget, nullptr);
    }
}

// A target without a parent takes the topics as children whatever its zone.
TEST_F(DropFixture, ATopicWithoutParentTakesTheDropAsItsLastChild)
{
    for (int32_t mode : {VIEW_DROP_CHILD_RIGHT, VIEW_DROP_SIBLING_ABOVE, VIEW_DROP_SIBLING_RIGHT}) {
        sheet.DeleteContents();
        const std::vector<CTopic*> children = Family(LAYOUT_RIGHT, {"A"});
        CTopic* free = FreeTopic({1500, 2200, 1600, 2240}, "X");
        DropOnly(free, central, mode);
        EXPECT_EQ(Order(*central), "AX") << mode;
        EXPECT_EQ(free->depth, 1);
    }
}

// Every drop is one step whose undo gives back the map's bytes before it and whose redo the bytes
// after it.
TEST_F(DropFixture, EveryDropModeIsTakenBackAndMadeAgainExactly)
{
    const auto map = [this] {
        sheet.DeleteContents();
        std::vector<CTopic*> topics = Family(LAYOUT_RIGHT, {"A", "B", "C"});
        topics.push_back(topics[2]->AddChildWithText("C1", nullptr));
        topics.push_back(FreeTopic({1500, 2200, 1600, 2240}, "X"));
        return topics;
    };
    {
        SCOPED_TRACE("child");
        const std::vector<CTopic*> t = map();
        SelectOnly(t[0]);
        ExpectRoundTrip([&] { Drop(t[3], VIEW_DROP_CHILD_RIGHT); });
    }
    {
        SCOPED_TRACE("sibling before");
        const std::vector<CTopic*> t = map();
        SelectOnly(t[2]);
        ExpectRoundTrip([&] { Drop(t[0], VIEW_DROP_SIBLING_ABOVE); });
    }
    {
        SCOPED_TRACE("sibling after, from another parent");
        const std::vector<CTopic*> t = map();
        SelectOnly(t[3]);
        ExpectRoundTrip([&] { Drop(t[0], VIEW_DROP_SIBLING_BELOW); });
    }
    {
        SCOPED_TRACE("a free topic among siblings in a row");
        const std::vector<CTopic*> t = map();
        t[2]->SetLayoutStyle(LAYOUT_DOWN);
        SelectOnly(t[4]);
        ExpectRoundTrip([&] { Drop(t[3], VIEW_DROP_SIBLING_LEFT); });
    }
    {
        SCOPED_TRACE("hung from a topic");
        const std::vector<CTopic*> t = map();
        SelectOnly(t[4]);
        ExpectRoundTrip([&] { Drop(t[1], VIEW_DROP_ATTACH); });
        EXPECT_EQ(t[4]->connector, t[1]);
        EXPECT_EQ(t[4]->rect.bottom, t[1]->rect.top); // standing on the target
    }
    {
        SCOPED_TRACE("hung from a branch line");
        const std::vector<CTopic*> t = map();
        SelectOnly(t[4]);
        ExpectRoundTrip([&] { Drop(&t[3]->branchLine, VIEW_DROP_ATTACH); });
        EXPECT_EQ(t[4]->connector, &t[3]->branchLine);
        EXPECT_EQ(Centre(*t[4]), t[3]->branchLine.GetMidPoint());
    }
    {
        SCOPED_TRACE("hung from a relationship line");
        const std::vector<CTopic*> t = map();
        CRelationLine* line = AddRelationLine(sheet, LINE_CURVE, t[0], ANCHOR_RIGHT, t[1], ANCHOR_RIGHT);
        SelectOnly(t[4]);
        ExpectRoundTrip([&] { Drop(line, VIEW_DROP_ATTACH); });
        EXPECT_EQ(t[4]->connector, line);
    }
    {
        SCOPED_TRACE("a hanging topic moved under another");
        const std::vector<CTopic*> t = map();
        sheet.dropTarget = t[0];
        sheet.AttachToDropTarget(t[4], nullptr, 1);
        SelectOnly(t[4]);
        ExpectRoundTrip([&] { Drop(t[2], VIEW_DROP_CHILD_RIGHT); });
        EXPECT_EQ(t[4]->connector, nullptr);
        EXPECT_EQ(t[0]->attached.Find(t[4]), -1);
    }
    {
        SCOPED_TRACE("two topics at once");
        const std::vector<CTopic*> t = map();
        SelectOnly(t[0]);
        t[4]->Select(1, 0, 0);
        sheet.selection.Add(t[4]);
        ExpectRoundTrip([&] { Drop(t[3], VIEW_DROP_CHILD_RIGHT); });
        EXPECT_EQ(Order(*t[3]), "AX");
    }
}

// A topic never goes into its own subtree, nor under what hangs from it: such a drop does nothing.
TEST_F(DropFixture, ATopicIsNeverDroppedIntoItsOwnSubtree)
{
    for (int32_t mode : {VIEW_DROP_CHILD_RIGHT, VIEW_DROP_SIBLING_ABOVE, VIEW_DROP_SIBLING_BELOW, VIEW_DROP_ATTACH}) {
        SCOPED_TRACE(mode);
        sheet.DeleteContents();
        const std::vector<CTopic*> t = Family(LAYOUT_RIGHT, {"A", "B"});
        CTopic* grandchild = t[0]->AddChildWithText("A1", nullptr);
        CTopic* deeper = grandchild->AddChildWithText("A11", nullptr);
        SelectOnly(t[0]);
        const std::string before = MapState();
        for (CMapObject* target : {static_cast<CMapObject*>(deeper), static_cast<CMapObject*>(t[0]),
                                   static_cast<CMapObject*>(&deeper->branchLine)})
            Drop(target, mode);
        EXPECT_EQ(MapState(), before);
        EXPECT_TRUE(sheet.undoSteps.IsEmpty());
        EXPECT_TRUE(Consistent());
    }
    // The same for a topic taken by a paste or a new topic, which is not dragged: a topic under the
    // target's own hanging topic.
    sheet.DeleteContents();
    const std::vector<CTopic*> t = Family(LAYOUT_RIGHT, {"A"});
    CTopic* hanging = FreeTopic({1500, 2200, 1600, 2240}, "H");
    sheet.dropTarget = t[0];
    sheet.AttachToDropTarget(hanging, nullptr, 0);
    CTopic* below = hanging->AddChildWithText("H1", nullptr);
    sheet.ClearSelection();
    sheet.dropTarget = below;
    sheet.MoveUnderDropTarget(nullptr, t[0]);
    sheet.dropTarget = below;
    sheet.InsertAsSiblings(nullptr, ANCHOR_RIGHT, t[0]);
    EXPECT_EQ(t[0]->parent, central);
    EXPECT_EQ(below->parent, hanging);
}

// A target that hangs from the dragged topic lets go first, so the drop makes no loop of owners.
TEST_F(DropFixture, ATargetHangingFromTheDraggedTopicLetsGoFirst)
{
    const std::vector<CTopic*> t = Family(LAYOUT_RIGHT, {"A"});
    CTopic* hanging = FreeTopic({1500, 2200, 1600, 2240}, "H");
    sheet.dropTarget = t[0];
    sheet.AttachToDropTarget(hanging, nullptr, 0);
    CTopic* below = hanging->AddChildWithText("H1", nullptr);
    SelectOnly(t[0]);
    ExpectRoundTrip([&] { Drop(below, VIEW_DROP_CHILD_RIGHT); });
    EXPECT_EQ(hanging->connector, nullptr);
    EXPECT_EQ(t[0]->parent, below);
    EXPECT_EQ(RecordCodes(*sheet.undoSteps.ItemAt<CUndoStep>(0))[1], UNDO_DETACH);
    EXPECT_FALSE(sheet.IsCarriedBySelection(hanging));
}

// Dropping on a relationship line whose end is the dragged topic lets that end go, recorded.
TEST_F(DropFixture, ALineEndOnTheDraggedTopicLetsGoBeforeTheDrop)
{
    const std::vector<CTopic*> t = Family(LAYOUT_RIGHT, {"A"});
    CTopic* free = FreeTopic({1500, 2200, 1600, 2240}, "X");
    CRelationLine* line = AddRelationLine(sheet, LINE_ELBOW, t[0], ANCHOR_RIGHT, free, ANCHOR_LEFT);
    SelectOnly(free);
    EXPECT_TRUE(sheet.IsCarriedBySelection(line));
    ExpectRoundTrip([&] { Drop(line, VIEW_DROP_ATTACH); });
    EXPECT_EQ(line->ends[1], nullptr);
    EXPECT_EQ(line->ends[0], t[0]);
    EXPECT_EQ(free->connector, line);
    EXPECT_EQ(free->attached.Find(line), -1);
    const std::vector<uint16_t> codes = RecordCodes(*sheet.undoSteps.ItemAt<CUndoStep>(0));
    EXPECT_NE(std::find(codes.begin(), codes.end(), UNDO_LINE_END), codes.end());
    EXPECT_NE(std::find(codes.begin(), codes.end(), UNDO_ATTACH), codes.end());
}

// With the level text rule a dropped topic takes its new parent's size less two, never below twelve.
TEST_F(DropFixture, TheLevelRuleSizesADroppedTopicFromItsNewParent)
{
    document.style.levelFontRule = 1;
    struct Case {
        int32_t parentSize, topicSize, expected;
    };
    for (const Case c : {Case{20, 16, 18}, Case{12, 16, 12}, Case{13, 20, 12}, Case{30, 28, 28}}) {
        SCOPED_TRACE(c.parentSize);
        sheet.DeleteContents();
        const std::vector<CTopic*> t = Family(LAYOUT_RIGHT, {"A", "B"});
        SetTextSize(t[1], c.parentSize);
        SetTextSize(t[0], c.topicSize);
        SelectOnly(t[0]);
        ExpectRoundTrip([&] { Drop(t[1], VIEW_DROP_CHILD_RIGHT); });
        EXPECT_EQ(t[0]->GetLabel()->editor.pointSize, c.expected);
    }
    // As a sibling the size follows the target's parent.
    sheet.DeleteContents();
    const std::vector<CTopic*> t = Family(LAYOUT_RIGHT, {"A", "B"});
    CTopic* free = FreeTopic({1500, 2200, 1600, 2240}, "X");
    SetTextSize(central, 24);
    DropOnly(free, t[1], VIEW_DROP_SIBLING_BELOW);
    EXPECT_EQ(free->GetLabel()->editor.pointSize, 22);
    // Without the rule the size stays.
    document.style.levelFontRule = 0;
    CTopic* other = FreeTopic({1500, 2400, 1600, 2440}, "Y");
    const int32_t size = other->GetLabel()->editor.pointSize;
    DropOnly(other, t[1], VIEW_DROP_SIBLING_BELOW);
    EXPECT_EQ(other->GetLabel()->editor.pointSize, size);
}

// The search finds the topmost topic under the point and shows its zone; dragged topics and lines
// only where allowed.
TEST_F(DropFixture, TheSearchFindsTheTargetAndItsZone)
{
    const std::vector<CTopic*> t = Family(LAYOUT_RIGHT, {"A", "B"});
    CTopic* grandchild = t[0]->AddChildWithText("A1", nullptr);
    CTopic* free = FreeTopic({1500, 2200, 1600, 2240}, "X");
    CRelationLine* line = AddRelationLine(sheet, LINE_STRAIGHT, t[1], ANCHOR_LEFT, nullptr, 0, {}, {1000, 2600});
    SelectOnly(free);

    const tw::Rect b = t[1]->rect;
    struct Case {
        tw::Point p;
        bool allowLines;
        CMapObject* target;
        int32_t mode;
    };
    const Case cases[] = {
        {{b.right - 2, Centre(*t[1]).y}, false, t[1], VIEW_DROP_CHILD_RIGHT},
        {{Centre(*t[1]).x, b.top + 1}, false, t[1], VIEW_DROP_SIBLING_ABOVE},
        {{Centre(*t[1]).x, b.bottom - 1}, false, t[1], VIEW_DROP_SIBLING_BELOW},
        {Centre(*t[1]), true, t[1], VIEW_DROP_ATTACH},
        {Centre(*grandchild), true, grandchild, VIEW_DROP_ATTACH},
        {t[1]->branchLine.GetMidPoint(), true, &t[1]->branchLine, VIEW_DROP_ATTACH},
        {t[1]->branchLine.GetMidPoint(), false, nullptr, VIEW_NORMAL},
        {line->GetMidPoint(), true, line, VIEW_DROP_ATTACH},
        {line->GetMidPoint(), false, nullptr, VIEW_NORMAL},
        {Centre(*free), true, nullptr, VIEW_NORMAL}, // the dragged topic itself
        {{10, 10}, true, nullptr, VIEW_NORMAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.p.x) + "," + std::to_string(c.p.y));
        view.mode = VIEW_NORMAL;
        sheet.FindDropTarget(c.p, c.allowLines, true);
        EXPECT_EQ(sheet.dropTarget, c.target);
        if (c.target) {
            EXPECT_EQ(view.mode, c.mode);
        }
    }
    // Dragging a topic over its own descendant, or over a branch line in its subtree, finds nothing.
    SelectOnly(t[0]);
    sheet.FindDropTarget(Centre(*grandchild), true, true);
    EXPECT_EQ(sheet.dropTarget, nullptr);
    sheet.FindDropTarget(grandchild->branchLine.GetMidPoint(), true, true);
    EXPECT_EQ(sheet.dropTarget, nullptr);
    // A line ending at the dragged topic is no target.
    SelectOnly(t[1]);
    sheet.FindDropTarget(line->GetMidPoint(), true, true);
    EXPECT_EQ(sheet.dropTarget, nullptr);
}

// What the selection carries: its subtrees, what hangs from them and lines ending at them.
TEST_F(DropFixture, TheSelectionCarriesItsSubtreesWhatHangsFromThemAndTheirLines)
{
    const std::vector<CTopic*> t = Family(LAYOUT_RIGHT, {"A", "B"});
    CTopic* grandchild = t[0]->AddChildWithText("A1", nullptr);
    CTopic* hanging = FreeTopic({1500, 2200, 1600, 2240}, "H");
    sheet.dropTarget = &grandchild->branchLine;
    sheet.AttachToDropTarget(hanging, nullptr, 0);
    CTopic* belowHanging = hanging->AddChildWithText("H1", nullptr);
    CRelationLine* line = AddRelationLine(sheet, LINE_CURVE, belowHanging, ANCHOR_RIGHT, t[1], ANCHOR_RIGHT);
    SelectOnly(t[0]);
    for (CMapObject* carried : {static_cast<CMapObject*>(t[0]), static_cast<CMapObject*>(grandchild),
                                static_cast<CMapObject*>(&grandchild->branchLine),
                                static_cast<CMapObject*>(belowHanging), static_cast<CMapObject*>(line)})
        EXPECT_TRUE(sheet.IsCarriedBySelection(carried));
    for (CMapObject* left : {static_cast<CMapObject*>(central), static_cast<CMapObject*>(t[1]),
                             static_cast<CMapObject*>(nullptr)})
        EXPECT_FALSE(sheet.IsCarriedBySelection(left));
}

// A Ctrl drop on a topic copies the dragged subtrees under it and leaves the originals; the copies'
// line joins the copies; a drop on the centre zone copies without hanging the copies.
TEST_F(DropFixture, ACopyDropPlacesTheCopiesByTheZone)
{
    const std::vector<CTopic*> t = Family(LAYOUT_RIGHT, {"A", "B", "C"});
    t[0]->AddChildWithText("A1", nullptr);
    CRelationLine* line = AddRelationLine(sheet, LINE_CURVE, t[0], ANCHOR_RIGHT, t[1], ANCHOR_RIGHT);
    SelectOnly(t[0]);
    t[1]->Select(1, 0, 0);
    sheet.selection.Add(t[1]);
    sheet.pressPoint = Centre(*t[0]);
    const int32_t topicsBefore = sheet.topics.GetSize();
    ExpectRoundTrip([&] {
        sheet.dropTarget = t[2];
        sheet.DropCopyOfSelection(VIEW_DROP_CHILD_RIGHT, {sheet.pressPoint.x + 300, sheet.pressPoint.y});
    });
    EXPECT_EQ(Order(*central), "ABC");
    EXPECT_EQ(Order(*t[2]), "AB");
    EXPECT_EQ(sheet.topics.GetSize(), topicsBefore + 3);
    EXPECT_EQ(sheet.dropTarget, nullptr);
    ASSERT_EQ(sheet.lines.GetSize(), 2);
    auto* copiedLine = sheet.lines.ItemAt<CRelationLine>(1);
    EXPECT_EQ(copiedLine->ends[0], t[2]->ChildAt(0));
    EXPECT_EQ(copiedLine->ends[1], t[2]->ChildAt(1));
    EXPECT_EQ(line->ends[0], t[0]);
    for (int32_t i = 0; i < 2; ++i)
        EXPECT_TRUE(t[2]->ChildAt(i)->IsSelected());

    sheet.ClearSelection();
    CTopic* free = FreeTopic({1500, 2200, 1600, 2240}, "X");
    SelectOnly(free);
    sheet.pressPoint = Centre(*free);
    sheet.dropTarget = t[1];
    sheet.DropCopyOfSelection(VIEW_DROP_ATTACH, Centre(*t[1]));
    auto* copy = sheet.topics.ItemAt<CTopic>(sheet.topics.GetUpperBound());
    EXPECT_EQ(copy->GetText(false), "X");
    EXPECT_EQ(copy->connector, nullptr);
    EXPECT_EQ(copy->parent, nullptr);
    EXPECT_EQ(t[1]->attached.Find(copy), -1);
    EXPECT_TRUE(Consistent());
}

// A paste onto the one selected topic makes the pasted topics its children, sized by the level rule,
// in the paste's one step.
TEST_F(DropFixture, APasteOntoTheSelectedTopicTakesItsChildrenTextSize)
{
    document.style.levelFontRule = 1;
    const std::vector<CTopic*> t = Family(LAYOUT_RIGHT, {"A", "B"});
    SetTextSize(t[1], 20);
    SelectOnly(t[0]);
    const QByteArray records = sheet.WriteClipboardRecords();
    ASSERT_FALSE(records.isEmpty());
    SelectOnly(t[1]);
    ExpectRoundTrip([&] { EXPECT_EQ(sheet.PasteClipboardRecords(records, {1500, 2200}), 1); });
    ASSERT_EQ(t[1]->children.GetSize(), 1);
    EXPECT_EQ(t[1]->ChildAt(0)->GetText(false), "A");
    EXPECT_EQ(t[1]->ChildAt(0)->GetLabel()->editor.pointSize, 18);
}
