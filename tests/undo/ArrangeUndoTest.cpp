// Arranging objects: the drawing order, groups, nudging, aligning, attached sides and layout styles,
// each one undo step that is taken back and made again to the same bytes.
#include "sheet/GroupRecords.h"
#include "support/SeedDocuments.h"
#include "undo/UndoTestSupport.h"

#include <Qt>

#include <initializer_list>

namespace {

class Arrange : public UndoFixture {
protected:
    CTopic* central = nullptr;
    CTopic* a = nullptr;
    CTopic* b = nullptr;
    CTopic* c = nullptr;

    void SetUp() override
    {
        UndoFixture::SetUp();
        central = NewMap();
        a = FreeTopic({100, 100, 200, 140}, "A");
        b = FreeTopic({300, 200, 380, 240}, "B");
        c = FreeTopic({500, 120, 560, 170}, "C");
    }

    void Select(std::initializer_list<CMapObject*> objects)
    {
        sheet.ClearSelection();
        for (CMapObject* object : objects) {
            object->Select(1, 0, 0);
            sheet.selection.Add(object);
        }
    }
    int32_t Position(const CMapObject* object) const { return sheet.topLevel.Find(object); }

    CTopic* Group(std::initializer_list<CMapObject*> members)
    {
        Select(members);
        sheet.GroupSelection(CMapSheet::kFormGroup);
        EXPECT_EQ(sheet.selection.GetSize(), 1);
        return sheet.selection.ItemAt<CTopic>(0);
    }

    // A free topic hung from the host, as attaching one leaves it.
    CTopic* Hanging(CTopic& host, tw::Rect r)
    {
        CTopic* topic = FreeTopic(r, "hanging");
        topic->connector = &host;
        host.attached.Add(topic);
        return topic;
    }
};

TEST_F(Arrange, DrawingOrderMovesTheOneSelectedObjectAndUndoes)
{
    struct Case {
        int32_t order;
        int32_t expected; // b's new place in [central, a, b, c]
    };
    for (const Case& test : {Case{CMapSheet::ZORDER_TO_FRONT, 3}, Case{CMapSheet::ZORDER_TO_BACK, 0},
                             Case{CMapSheet::ZORDER_FORWARD, 3}, Case{CMapSheet::ZORDER_BACKWARD, 1}}) {
        Select({b});
        ExpectRoundTrip([&] { sheet.ChangeZOrder(test.order); });
        ASSERT_EQ(sheet.UndoRedo(1), 1);
        EXPECT_EQ(Position(b), 2) << test.order;
        ASSERT_EQ(sheet.UndoRedo(0), 1);
        EXPECT_EQ(Position(b), test.expected) << test.order;
        ASSERT_EQ(sheet.UndoRedo(1), 1);
    }
}

TEST_F(Arrange, DrawingOrderThatCannotChangeRecordsNothingButRedraws)
{
    CTopic* child = central->AddChildWithText("child", nullptr);
    const int32_t steps = sheet.undoSteps.GetSize();
    Select({c}); // already in front
    view.backBufferUpdates.clear();
    sheet.ChangeZOrder(CMapSheet::ZORDER_TO_FRONT);
    sheet.ChangeZOrder(CMapSheet::ZORDER_FORWARD);
    EXPECT_EQ(view.backBufferUpdates.size(), 2u);
    Select({child}); // not in the top-level list
    sheet.ChangeZOrder(CMapSheet::ZORDER_TO_BACK);
    Select({a, b}); // not one object
    sheet.ChangeZOrder(CMapSheet::ZORDER_TO_BACK);
    EXPECT_EQ(sheet.undoSteps.GetSize(), steps);
    EXPECT_EQ(Position(a), 1);
}

TEST_F(Arrange, AGroupTakesItsTopmostMembersPlaceAndUndoRestoresEachMember)
{
    Select({a, c});
    const std::string before = MapState();
    const tw::Rect first = a->rect;
    const tw::Rect last = c->rect;
    sheet.GroupSelection(CMapSheet::kFormGroup);
    ASSERT_EQ(sheet.selection.GetSize(), 1);
    auto* group = sheet.selection.ItemAt<CTopic>(0);
    EXPECT_TRUE(group->IsGroup());
    // [central, a, b, c]: c was the topmost member, the group stands where it was among the rest.
    EXPECT_EQ(Position(group), 2);
    EXPECT_EQ(Position(b), 1);
    ASSERT_EQ(group->parts.GetSize(), 2);
    EXPECT_EQ(group->parts.GetAt(0), a);
    EXPECT_EQ(group->parts.GetAt(1), c);
    EXPECT_EQ(a->parent, group);
    EXPECT_EQ(group->rect, (tw::Rect{first.left, first.top, last.right, last.bottom}));
    EXPECT_EQ(c->relRect, (tw::Rect{400, 20, 400 + last.Width(), 20 + last.Height()}));
    EXPECT_TRUE(Consistent());
    ASSERT_EQ(RecordCodes(*sheet.undoSteps.ItemAt<CUndoStep>(0)),
              (std::vector<uint16_t>{UNDO_GROUP, UNDO_GROUP_MEMBERS}));

    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(Position(a), 1);
    EXPECT_EQ(Position(c), 3);
    EXPECT_EQ(a->parent, nullptr);
    EXPECT_TRUE(Consistent());
    // The snapshot is the members selected again, as the dissolved group leaves them.
    EXPECT_EQ(MapState(), before);
}

TEST_F(Arrange, AGroupUndoneAndRedoneTwiceStaysTheObjectLaterStepsName)
{
    CTopic* group = Group({a, b, c});
    const std::string grouped = MapState();
    sheet.NudgeSelection(Qt::Key_Right, CMapSheet::MK_CONTROL); // names the group by pointer and index
    const std::string nudged = MapState();
    EXPECT_EQ(group->rect.left, 101);
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(sheet.UndoRedo(1), 1);
        EXPECT_EQ(MapState(), grouped) << round;
        ASSERT_EQ(sheet.UndoRedo(1), 1);
        EXPECT_TRUE(Consistent());
        ASSERT_EQ(sheet.UndoRedo(0), 1);
        EXPECT_EQ(sheet.topics.GetAt(sheet.topics.GetUpperBound()), group) << round;
        ASSERT_EQ(sheet.UndoRedo(0), 1);
        EXPECT_EQ(MapState(), nudged) << round;
        EXPECT_EQ(sheet.selection.GetAt(0), group);
    }
    // Undone, then left behind by a new change: the freed history deletes the dissolved group once.
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    Select({b});
    sheet.ChangeZOrder(CMapSheet::ZORDER_TO_BACK);
    EXPECT_TRUE(sheet.redoSteps.IsEmpty());
    EXPECT_TRUE(Consistent());
}

TEST_F(Arrange, UngroupingTwoGroupsDissolvesThemInDrawingOrder)
{
    CTopic* d = FreeTopic({700, 300, 760, 330}, "D");
    CTopic* first = Group({a, b});
    CTopic* second = Group({c, d});
    ASSERT_EQ(Position(first), 1);
    ASSERT_EQ(Position(second), 2);
    Select({second, first});
    ExpectRoundTrip([&] { sheet.GroupSelection(0); });
    for (CTopic* member : {a, b, c, d}) {
        EXPECT_EQ(member->parent, nullptr);
        EXPECT_TRUE(member->IsSelected());
    }
    EXPECT_EQ(Position(a), 1);
    EXPECT_EQ(Position(b), 2);
    EXPECT_EQ(Position(c), 3);
    EXPECT_EQ(Position(d), 4);
    EXPECT_EQ(sheet.topics.Find(first), -1);
    // Taken back, both groups are whole again and the second ungrouping brings the same groups back.
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(Position(first), 1);
    EXPECT_EQ(a->parent, first);
    EXPECT_EQ(d->parent, second);
}

TEST_F(Arrange, CtrlArrowNudgesATreeOnceAndShiftArrowFurther)
{
    CTopic* child = central->AddChildWithText("child", nullptr);
    const tw::Rect rootRect = central->rect;
    const tw::Rect childRect = child->rect;
    Select({central, child});
    ExpectRoundTrip([&] { sheet.OnKeyDown(Qt::Key_Left, CMapSheet::MK_CONTROL); });
    EXPECT_EQ(central->rect, (tw::Rect{rootRect.left - 1, rootRect.top, rootRect.right - 1, rootRect.bottom}));
    EXPECT_EQ(child->rect.left, childRect.left - 1); // with its parent, not twice

    Select({a});
    sheet.NudgeSelection(Qt::Key_Down, CMapSheet::MK_SHIFT);
    EXPECT_EQ(a->rect.top, 100 + CMapSheet::kCoarseNudgeStep);
    const int32_t steps = sheet.undoSteps.GetSize();
    sheet.NudgeSelection(Qt::Key_Home, CMapSheet::MK_CONTROL); // no direction: nothing to undo
    EXPECT_EQ(sheet.undoSteps.GetSize(), steps);
}

TEST_F(Arrange, AlignmentMovesTheOthersOntoTheLastSelectedTopic)
{
    const tw::Rect r = c->rect; // the reference, furthest right
    const tw::Rect t = a->rect;
    const int32_t w = t.Width();
    const int32_t h = t.Height();
    struct Case {
        bool vertical;
        int32_t mode;
        tw::Rect expected; // a's rectangle
    };
    const int32_t centreX = (r.left + r.right) / 2 - (t.left + t.right) / 2;
    const int32_t centreY = (r.top + r.bottom) / 2 - (t.top + t.bottom) / 2;
    const Case cases[] = {
        {false, CMapSheet::ALIGN_START, {r.left, t.top, r.left + w, t.bottom}},
        {false, CMapSheet::ALIGN_CENTRE, {t.left + centreX, t.top, t.right + centreX, t.bottom}},
        {false, CMapSheet::ALIGN_END, {r.right - w, t.top, r.right, t.bottom}},
        {true, CMapSheet::ALIGN_START, {t.left, r.top, t.right, r.top + h}},
        {true, CMapSheet::ALIGN_CENTRE, {t.left, t.top + centreY, t.right, t.bottom + centreY}},
        {true, CMapSheet::ALIGN_END, {t.left, r.bottom - h, t.right, r.bottom}},
    };
    for (const Case& test : cases) {
        Select({a, b, c});
        ExpectRoundTrip([&] {
            test.vertical ? sheet.AlignVertically(test.mode) : sheet.AlignHorizontally(test.mode);
        });
        EXPECT_EQ(a->rect, test.expected) << test.vertical << test.mode;
        EXPECT_EQ(c->rect, r);
        // Aligned already: nothing more is recorded.
        const int32_t steps = sheet.undoSteps.GetSize();
        test.vertical ? sheet.AlignVertically(test.mode) : sheet.AlignHorizontally(test.mode);
        EXPECT_EQ(sheet.undoSteps.GetSize(), steps);
        ASSERT_EQ(sheet.UndoRedo(1), 1);
    }
    // A line as the reference, or a single object, aligns nothing.
    Select({a});
    sheet.AlignHorizontally(CMapSheet::ALIGN_START);
    Select({a, &b->branchLine});
    sheet.AlignHorizontally(CMapSheet::ALIGN_START);
    EXPECT_EQ(a->rect, t);
}

TEST_F(Arrange, AttachedTopicsStandInARowOnTheChosenSide)
{
    CTopic* first = Hanging(*b, {0, 0, 50, 20});
    CTopic* second = Hanging(*b, {0, 0, 30, 20});
    const tw::Rect r = b->rect;
    const int32_t w1 = first->rect.Width();
    const int32_t w2 = second->rect.Width();
    const int32_t h = first->rect.Height();
    const int32_t middle = r.CenterPoint().y - h / 2; // both are one line high
    ASSERT_EQ(second->rect.Height(), h);
    // Over and under the host the row is centred on it.
    const int32_t rowLeft = (r.left + r.right) / 2 - (w1 + w2) / 2;
    struct Case {
        int32_t menuCode;
        tw::Point firstAt, secondAt; // top-left corners
    };
    const Case cases[] = {
        {ANCHOR_LEFT, {r.left - w1 - w2, middle}, {r.left - w2, middle}},
        {ANCHOR_RIGHT, {r.right, middle}, {r.right + w1, middle}},
        {ANCHOR_TOP, {rowLeft, r.top - h}, {rowLeft + w1, r.top - h}},
        {ANCHOR_BOTTOM, {rowLeft, r.bottom}, {rowLeft + w1, r.bottom}},
        {CMapSheet::kCentreMenuCode, {r.CenterPoint().x - w1 / 2, middle}, {r.CenterPoint().x - w2 / 2, middle}},
    };
    for (const Case& test : cases) {
        Select({b});
        ExpectRoundTrip([&] { EXPECT_EQ(sheet.SetAttachedObjectSide(test.menuCode, nullptr), 1); });
        EXPECT_EQ(first->rect.TopLeft(), test.firstAt) << test.menuCode;
        EXPECT_EQ(second->rect.TopLeft(), test.secondAt) << test.menuCode;
        ASSERT_EQ(sheet.UndoRedo(1), 1);
    }
    // A hanging topic selected alone goes to that side of its host; with its host selected it goes with
    // the host's row.
    Select({first});
    EXPECT_EQ(sheet.SetAttachedObjectSide(ANCHOR_RIGHT, nullptr), 1);
    EXPECT_EQ(first->rect.TopLeft(), (tw::Point{r.right, middle}));
    Select({b, second});
    sheet.SetAttachedObjectSide(ANCHOR_BOTTOM, nullptr);
    EXPECT_EQ(second->rect.TopLeft(), (tw::Point{rowLeft + w1, r.bottom}));
    // Nothing selected, or a code that names no side, does nothing.
    sheet.ClearSelection();
    EXPECT_EQ(sheet.SetAttachedObjectSide(ANCHOR_LEFT, nullptr), 0);
    Select({b});
    EXPECT_EQ(sheet.SetAttachedObjectSide(9, nullptr), 0);
}

TEST_F(Arrange, ALayoutStyleKeepsASelectedChildsSideAndUndoes)
{
    central->SetLayoutStyle(LAYOUT_RADIAL);
    for (const char* text : {"one", "two", "three", "four"})
        central->AddChildWithText(text, nullptr);
    CTopic* left = nullptr;
    for (void* entry : central->children)
        if (static_cast<CTopic*>(entry)->GetSideOfParent() == ANCHOR_LEFT)
            left = static_cast<CTopic*>(entry);
    ASSERT_NE(left, nullptr);
    CTopic* leaf = left->AddChildWithText("leaf", nullptr);
    Select({central, left});
    ExpectRoundTrip([&] { sheet.SetLayoutStyle(LAYOUT_RIGHT, 1); });
    EXPECT_EQ(central->childStyle, LAYOUT_RIGHT);
    // The child kept its side with the left style, then went right with its parent's new style, which
    // mirrors its subtree: its leaf stays on its outer side. Given the right style it would face back.
    EXPECT_GT(left->rect.left, central->rect.right);
    EXPECT_EQ(left->childStyle, LAYOUT_RIGHT);
    EXPECT_GE(leaf->rect.left, left->rect.right);
}

} // namespace

namespace {

QByteArray SavedWhole(CMapSheet& sheet)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_EQ(sheet.Save(buffer, CMapSheet::SAVE_WHOLE_MAP), 1);
    return buffer.data();
}

TEST_F(Arrange, ArrangedMapsReadBackWithEveryGroupMemberOnce)
{
    CTopic* d = FreeTopic({700, 300, 760, 330}, "D");
    Select({b});
    sheet.ChangeZOrder(CMapSheet::ZORDER_TO_FRONT);
    Select({a, c});
    sheet.AlignVertically(CMapSheet::ALIGN_END);
    CTopic* group = Group({a, c});
    CTopic* outer = Group({group, d}); // a group holding a group
    sheet.NudgeSelection(Qt::Key_Up, CMapSheet::MK_CONTROL);
    ASSERT_TRUE(Consistent());

    const QByteArray bytes = SavedWhole(sheet);
    OpenedDocument opened(bytes);
    ASSERT_EQ(opened.result, 0);
    // Each member is stored in its group's record and in one of its own; it comes back as one topic.
    ASSERT_EQ(opened.sheet.topics.GetSize(), sheet.topics.GetSize());
    auto* readOuter = opened.sheet.topics.ItemAt<CTopic>(outer->GetListIndex());
    auto* readGroup = opened.sheet.topics.ItemAt<CTopic>(group->GetListIndex());
    ASSERT_EQ(readOuter->parts.GetSize(), 2);
    EXPECT_EQ(readOuter->parts.GetAt(0), readGroup);
    EXPECT_EQ(readOuter->parts.GetAt(1), opened.sheet.topics.GetAt(d->GetListIndex()));
    EXPECT_EQ(readGroup->parts.GetAt(0), opened.sheet.topics.GetAt(a->GetListIndex()));
    EXPECT_EQ(readGroup->parent, readOuter);
    EXPECT_EQ(readGroup->parts.ItemAt<CTopic>(1)->rect, c->rect);
    std::vector<int32_t> drawingOrder, readOrder;
    for (void* entry : sheet.topLevel)
        drawingOrder.push_back(sheet.topics.Find(entry));
    for (void* entry : opened.sheet.topLevel)
        readOrder.push_back(opened.sheet.topics.Find(entry));
    EXPECT_EQ(readOrder, drawingOrder);
    EXPECT_EQ(opened.Saved(), bytes);

    // Dissolved in the map read back, the groups give back free topics that save and read again.
    opened.sheet.ClearSelection();
    readOuter->Select(1, 0, 0);
    opened.sheet.selection.Add(readOuter);
    opened.sheet.GroupSelection(0);
    EXPECT_GE(opened.sheet.topLevel.Find(readGroup), 0);
    EXPECT_EQ(opened.sheet.topics.Find(readOuter), -1);
    ASSERT_EQ(opened.sheet.UndoRedo(1), 1);
    EXPECT_EQ(opened.Saved(), bytes);
}

} // namespace

// The step that formed a group falls off the history while a later step has dissolved the group: the
// group stays with the ungrouping step, which forms it again as the same object, so that the steps in
// between, which name it, still find it.
TEST_F(Arrange, AGroupHeldByItsUngroupingOutlivesTheStepThatFormedIt)
{
    CTopic* group = Group({a, b});
    const std::string grouped = MapState();
    sheet.NudgeSelection(Qt::Key_Right, CMapSheet::MK_CONTROL); // its selection names the group
    const std::string nudged = MapState();
    sheet.GroupSelection(0);
    Select({c});
    while (sheet.undoSteps.GetSize() < 100)
        sheet.NudgeSelection(Qt::Key_Down, CMapSheet::MK_CONTROL);
    sheet.NudgeSelection(Qt::Key_Down, CMapSheet::MK_CONTROL); // the forming step goes
    ASSERT_EQ(sheet.undoSteps.GetSize(), 100);

    while (sheet.undoSteps.GetSize() > 1)
        ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(MapState(), nudged);
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(MapState(), grouped);
    EXPECT_EQ(sheet.selection.GetAt(0), group);
    EXPECT_TRUE(Consistent());
}
