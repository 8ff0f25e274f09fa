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
