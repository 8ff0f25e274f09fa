// A topic resized while its tree reaches into the canvas's left margin: the canvas grows to the left and
// moves the whole map, and redoing the resize, which comes before that growth, must place the topic
// where the resize had.
#include "undo/UndoTestSupport.h"

TEST_F(UndoFixture, ARedoneResizeThatGrewTheCanvasLeftPlacesTheTopicAsTheResizeDid)
{
    NewMap();
    CTopic* parent = FreeTopic({300, 1500, 400, 1540}, "parent");
    parent->childStyle = LAYOUT_LEFT;
    CTopic* child = parent->AddChildWithText("a longer branch text", nullptr);
    ASSERT_NE(child, nullptr);
    ASSERT_LT(child->rect.left, CMapSheet::kCanvasMargin);
    SelectOnly(child);
    const std::string before = MapState();
    const int32_t width = view.GetCanvasSize().cx;
    ASSERT_EQ(Record([&](CUndoStep* step) {
                  child->newRect = child->rect;
                  child->newRect.right -= 40; // narrower, its right edge facing the parent stays
                  child->ResizeToTracked(step);
              }),
              1);
    ASSERT_GT(view.GetCanvasSize().cx, width) << "the canvas grew";
    const std::string after = MapState();

    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(MapState(), before);
    ASSERT_EQ(sheet.UndoRedo(0), 1);
    EXPECT_EQ(MapState(), after);
}

namespace {

// A line's point left of the canvas's edge counts as unset: a move keeps it where it is. So a point that
// a resize pushes past the edge stays there when the topics move back, at whatever depth below the topics
// the resize moved; the record puts it back.
struct PointPushedPastTheEdge : UndoFixture {
    static constexpr int32_t kNearTheEdge = 20;

    // The line start of the topic is set near the canvas's left edge.
    static void StartNearTheEdge(CTopic& topic)
    {
        CBranchLine& line = topic.branchLine;
        line.points[CBranchLine::POINT_START].x = kNearTheEdge;
        line.RebuildPath();
    }

    // The topic grows to the left, which the resize pushes the point past the edge with; undoing and
    // redoing it bring the map back exactly.
    void GrowLeftAndTakeBack(CTopic& grown, const CTopic& pushed, int32_t growth)
    {
        SelectOnly(&grown);
        const std::string before = MapState();
        ASSERT_EQ(Record([&](CUndoStep* step) {
                      grown.newRect = grown.rect;
                      grown.newRect.left -= growth;
                      grown.ResizeToTracked(step);
                  }),
                  1);
        ASSERT_LT(pushed.branchLine.points[CBranchLine::POINT_START].x, 0) << "the point went past the edge";
        const std::string after = MapState();

        ASSERT_EQ(sheet.UndoRedo(1), 1);
        EXPECT_EQ(pushed.branchLine.points[CBranchLine::POINT_START].x, kNearTheEdge);
        EXPECT_EQ(MapState(), before);
        ASSERT_EQ(sheet.UndoRedo(0), 1);
        EXPECT_EQ(MapState(), after);
    }
};

} // namespace

// The child of a neighbour in a row: the neighbour moves aside with its subtree.
TEST_F(PointPushedPastTheEdge, BelowANeighbour)
{
    NewMap();
    CTopic* parent = FreeTopic({300, 1500, 400, 1540}, "parent");
    parent->childStyle = LAYOUT_DOWN;
    CTopic* neighbour = parent->AddChildWithText("neighbour", nullptr);
    CTopic* grown = parent->AddChildWithText("grown", nullptr);
    ASSERT_TRUE(neighbour && grown);
    CTopic* deep = neighbour->AddChildWithText("deep", nullptr);
    ASSERT_NE(deep, nullptr);
    StartNearTheEdge(*deep);
    GrowLeftAndTakeBack(*grown, *deep, 300);
}

// The child of a topic hanging from the resized one, which follows its holder's edge.
TEST_F(PointPushedPastTheEdge, BelowAHangingTopic)
{
    NewMap();
    CTopic* holder = FreeTopic({300, 1500, 400, 1540}, "holder");
    CTopic* hanging = FreeTopic({260, 1600, 330, 1640}, "hanging");
    hanging->connector = holder;
    holder->attached.Add(hanging);
    CTopic* child = hanging->AddChildWithText("child", nullptr);
    ASSERT_NE(child, nullptr);
    StartNearTheEdge(*child);
    GrowLeftAndTakeBack(*holder, *child, 60);
}
