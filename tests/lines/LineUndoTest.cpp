// Relationship lines in the undo history of the operations that take topics away: a deleted topic takes
// its lines (and what hangs from them) with it, a topic deleted on its own lets go of the line ends.
#include "undo/UndoTestSupport.h"

#include "model/RelationLine.h"
#include "support/RelationLines.h"

namespace {

struct LineUndo : UndoFixture {
    CTopic* central = nullptr;
    CTopic* child = nullptr;
    CTopic* other = nullptr;
    CRelationLine* line = nullptr;
    CTopic* hung = nullptr;

    void SetUp() override
    {
        UndoFixture::SetUp();
        central = NewMap();
        child = central->AddChildWithText("child", nullptr);
        ASSERT_TRUE(child);
        ASSERT_TRUE(child->AddChildWithText("grandchild", nullptr));
        other = FreeTopic({2400, 1800, 2500, 1840}, "other");
        line = AddRelationLine(sheet, LINE_CURVE, child, ANCHOR_BOTTOM, other, ANCHOR_LEFT);
        hung = FreeTopic({2200, 1700, 2260, 1720}, "hung");
        hung->connector = line;
        line->attached.Add(hung);
    }

    // Undoes and redoes the last step twice: the map is as before, then as after, every time.
    void ExpectReplays(const std::string& before, const std::string& after)
    {
        for (int round = 0; round < 2; ++round) {
            ASSERT_EQ(sheet.UndoRedo(1), 1);
            EXPECT_TRUE(Consistent());
            EXPECT_EQ(MapState(), before) << "undone, round " << round;
            ASSERT_EQ(sheet.UndoRedo(0), 1);
            EXPECT_TRUE(Consistent());
            EXPECT_EQ(MapState(), after) << "redone, round " << round;
        }
    }
};

} // namespace

TEST_F(LineUndo, ADeletedTopicTakesItsLineAndTheTopicHungFromItAndUndoBringsThemBack)
{
    SelectOnly(child);
    const std::string before = MapState();
    ASSERT_EQ(sheet.DeleteSelection(0, nullptr), 1);
    EXPECT_TRUE(sheet.lines.IsEmpty());
    EXPECT_TRUE(other->attached.IsEmpty()) << "the line let go of its other end";
    EXPECT_EQ(sheet.topics.Find(hung), -1);
    const std::string after = MapState();
    ExpectReplays(before, after);
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    ASSERT_EQ(sheet.lines.GetSize(), 1);
    EXPECT_EQ(line->ends[0], child);
    EXPECT_EQ(line->ends[1], other);
    EXPECT_EQ(other->attached.Find(line), 0);
    EXPECT_EQ(hung->connector, line);
    EXPECT_EQ(line->attached.Find(hung), 0);
}

TEST_F(LineUndo, ATopicDeletedOnItsOwnLetsGoOfTheLineEnd)
{
    SelectOnly(child);
    const std::string before = MapState();
    sheet.DeleteSelectedTopicOnly();
    ASSERT_EQ(sheet.lines.GetSize(), 1);
    EXPECT_EQ(line->ends[0], nullptr);
    EXPECT_EQ(line->ends[1], other);
    const std::string after = MapState();
    ExpectReplays(before, after);
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(line->ends[0], child);
    EXPECT_EQ(child->attached.Find(line), 0);
}

TEST_F(LineUndo, ADeletedLineTakesItsHungTopicAndMovedEndsFollow)
{
    SelectOnly(line);
    const std::string before = MapState();
    ASSERT_EQ(sheet.DeleteSelection(0, nullptr), 1);
    EXPECT_TRUE(sheet.lines.IsEmpty());
    EXPECT_EQ(sheet.topics.Find(hung), -1);
    EXPECT_TRUE(child->attached.IsEmpty());
    ExpectReplays(before, MapState());
    ASSERT_EQ(sheet.UndoRedo(1), 1);

    // The line follows a moved end; its hung topic follows the line's midpoint.
    const tw::Point mid = line->GetMidPoint();
    const tw::Rect hungBefore = hung->rect;
    int32_t dx = 30, dy = 40;
    other->MoveSubtreeBy(dx, dy);
    EXPECT_EQ(line->points[3], linegeom::AnchorPlace(ANCHOR_LEFT, other->rect, {}));
    const tw::Point moved = line->GetMidPoint();
    EXPECT_NE(moved, mid);
    EXPECT_EQ(hung->rect.left - hungBefore.left, moved.x - mid.x);
}

namespace {

// An elbow whose middle segment was dragged off the place routing alone would give it: undo and redo must
// bring that route back, not route the line afresh from its ends.
struct DraggedElbowUndo : LineUndo {
    CRelationLine* elbow = nullptr;

    void SetUp() override
    {
        LineUndo::SetUp();
        elbow = AddRelationLine(sheet, LINE_ELBOW, child, ANCHOR_RIGHT, other, ANCHOR_LEFT);
        ASSERT_GE(elbow->segmentCount, 3);
        const tw::Point middle = elbow->GetControlPoint(CRelationLine::HANDLE_CONTROL1);
        elbow->SetControlPoint(CRelationLine::HANDLE_CONTROL1, middle.x + 70, middle.y + 50, 1);
    }
};

} // namespace

TEST_F(DraggedElbowUndo, UndoingItsDeletionBringsBackItsRoute)
{
    const std::string before = MapState();
    ASSERT_EQ(Record([&](CUndoStep* step) { elbow->DeleteFromSheet(step); }), 1);
    ExpectReplays(before, MapState());
}

TEST_F(DraggedElbowUndo, UndoingAChangeOfAnEndTopicBringsBackItsRoute)
{
    struct Case {
        const char* name;
        int32_t dx, dy, grow;
    };
    for (const Case& change : {Case{"moved", -120, 90, 0}, Case{"widened", 0, 0, 80}}) {
        SCOPED_TRACE(change.name);
        const std::string before = MapState();
        tw::Rect r = other->rect;
        r.Offset(change.dx, change.dy);
        r.right += change.grow;
        ASSERT_EQ(Record([&](CUndoStep* step) {
                      other->newRect = r;
                      other->ResizeToTracked(step);
                  }),
                  1);
        ExpectReplays(before, MapState());
        ASSERT_EQ(sheet.UndoRedo(1), 1);
        EXPECT_EQ(MapState(), before);
    }
}
