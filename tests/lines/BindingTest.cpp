// Binding topics: a new topic beside the selected ones, joined to each by a relationship line and hung
// from the first, typed and recorded as one step; with fewer than two topics the clicks pick them.
#include "undo/UndoTestSupport.h"

#include "model/RelationLine.h"

namespace {

struct Binding : UndoFixture {
    CTopic* root = nullptr;
    CTopic* a = nullptr;
    CTopic* b = nullptr;
    CTopic* c = nullptr;

    void SetUp() override
    {
        UndoFixture::SetUp();
        root = NewMap();
        root->SetLayoutStyle(LAYOUT_RIGHT);
        a = root->AddChildWithText("a", nullptr);
        b = root->AddChildWithText("b", nullptr);
        c = root->AddChildWithText("c", nullptr);
        ASSERT_TRUE(a && b && c);
        sheet.ClearSelection();
    }
    void SelectAlso(CMapObject* object)
    {
        object->Select(1, 0, 0);
        sheet.selection.Add(object);
    }
    // The binding topic: the newest topic, once binding made it.
    CTopic* Newest() const { return sheet.topics.ItemAt<CTopic>(sheet.topics.GetUpperBound()); }
    static CRelationLine* LineAt(const CTopic& topic, int32_t i) { return topic.attached.ItemAt<CRelationLine>(i); }
};

TEST_F(Binding, TwoSelectedTopicsAreJoinedToANewTopicThatUndoAndRedoTakeWhole)
{
    SelectAlso(a);
    SelectAlso(b);
    const std::string before = MapState();
    const int32_t lines = sheet.lines.GetSize();
    ASSERT_TRUE(sheet.BindTopics(LINE_ELBOW));
    CTopic* binding = Newest();
    EXPECT_TRUE(sheet.selection.IsEmpty());
    ASSERT_NE(Program().g_pendingUndoStep, nullptr);
    ASSERT_NE(binding->GetLabel(), nullptr);
    EXPECT_EQ(binding->connector, a);
    EXPECT_GE(a->attached.Find(binding), 0);
    EXPECT_GT(binding->rect.left, std::max(a->rect.right, b->rect.right)); // beside the selection, on its side

    ASSERT_EQ(sheet.lines.GetSize(), lines + 2);
    ASSERT_EQ(binding->attached.GetSize(), 2);
    for (int32_t i = 0; i < 2; ++i) {
        CRelationLine* line = LineAt(*binding, i);
        EXPECT_EQ(line->ends[0], i == 0 ? a : b);
        EXPECT_EQ(line->ends[1], binding);
        EXPECT_EQ(line->lineShape, LINE_ELBOW);
        EXPECT_EQ(line->anchors[0], ANCHOR_RIGHT);
        EXPECT_EQ(line->anchors[1], ANCHOR_LEFT);
        EXPECT_GE(sheet.topLevel.Find(line), 0);
    }

    ASSERT_EQ(CommitTypedText(*binding, "joined"), 1);
    EXPECT_EQ(Program().g_pendingUndoStep, nullptr);
    // The lines end on the typed topic's left side.
    const tw::Point left{binding->rect.left, binding->rect.CenterPoint().y};
    for (int32_t i = 0; i < 2; ++i)
        EXPECT_EQ(LineAt(*binding, i)->endPoints[1], left) << i;
    EXPECT_TRUE(Consistent());
    const std::string after = MapState();

    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(MapState(), before);
    EXPECT_EQ(sheet.lines.GetSize(), lines);
    EXPECT_EQ(a->attached.Find(binding), -1);
    EXPECT_TRUE(Consistent());
    ASSERT_EQ(sheet.UndoRedo(0), 1);
    EXPECT_EQ(MapState(), after);
    // Redone, it hangs from the first topic again and its lines join it to both.
    EXPECT_EQ(binding->connector, a);
    EXPECT_GE(a->attached.Find(binding), 0);
    EXPECT_EQ(binding->attached.GetSize(), 2);
    EXPECT_TRUE(Consistent());
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(MapState(), before);
}

TEST_F(Binding, WithOneTopicSelectedTheClicksPickTopicsAndAPlainClickBinds)
{
    SelectAlso(a);
    EXPECT_FALSE(sheet.BindTopics(LINE_STRAIGHT));
    EXPECT_EQ(view.mode, VIEW_BIND);
    EXPECT_EQ(sheet.newLineShape, LINE_STRAIGHT);
    const int32_t topics = sheet.topics.GetSize();

    sheet.OnLButtonDown(0, a->rect.CenterPoint(), {1, 1}); // the first pick becomes the only selection
    EXPECT_EQ(sheet.pickedTopic, a);
    sheet.PickBindTopic(CMapSheet::MK_SHIFT, b->rect.CenterPoint());
    sheet.PickBindTopic(CMapSheet::MK_CONTROL, b->rect.CenterPoint()); // already picked: nothing
    sheet.PickBindTopic(0, {-500, -500});                               // no topic there: nothing
    ASSERT_EQ(sheet.selection.GetSize(), 2);
    EXPECT_EQ(sheet.topics.GetSize(), topics);

    sheet.PickBindTopic(0, c->rect.CenterPoint());
    EXPECT_EQ(view.mode, VIEW_NORMAL);
    EXPECT_EQ(sheet.pickedTopic, nullptr);
    ASSERT_EQ(sheet.topics.GetSize(), topics + 1);
    CTopic* binding = Newest();
    ASSERT_EQ(binding->attached.GetSize(), 3);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(LineAt(*binding, i)->lineShape, LINE_STRAIGHT);
    ASSERT_EQ(CommitTypedText(*binding, "three"), 1);
    EXPECT_TRUE(Consistent());
}

TEST_F(Binding, APlainClickWithOnlyOneTopicPickedStartsThePickingAgainFromIt)
{
    SelectAlso(a);
    EXPECT_FALSE(sheet.BindTopics(LINE_CURVE));
    sheet.PickBindTopic(0, a->rect.CenterPoint());
    sheet.PickBindTopic(0, a->rect.CenterPoint()); // the same topic: one topic does not bind
    EXPECT_EQ(view.mode, VIEW_BIND);
    EXPECT_EQ(sheet.pickedTopic, a);
    ASSERT_EQ(sheet.selection.GetSize(), 1);
    EXPECT_EQ(sheet.selection.GetAt(0), a);
    EXPECT_EQ(Program().g_pendingUndoStep, nullptr);
}

} // namespace
