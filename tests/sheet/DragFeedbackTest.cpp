/*
 * Checks the outline shown during a drag by comparing pixels of a fake view's surface with a copy
 * taken before drawing. The drag feedback holds map coordinates and converts them through zoom and
 * scroll, while the rubber band holds client pixels. Both keep a new rectangle, the old one last
 * shown and a drawn flag, so a redraw can replace the outline and leave the rest of the screen as
 * it was.
 */
#include "support/FakeMapView.h"
#include "model/SizingFrame.h"
#include "sheet/DragFeedback.h"

#include <gtest/gtest.h>

namespace {

struct DragFeedbackTest : ::testing::Test {
    FakeMapView view;
    CDragFeedback feedback;
    QImage blank;

    void SetUp() override
    {
        view.zoom = 200;
        view.scrollX = 20;
        view.scrollY = 10;
        feedback.feedbackView = &view;
        blank = view.surface->Image();
    }
    QImage& Screen() { return view.surface->Image(); }
    bool Inked(int x, int y) { return Screen().pixel(x, y) != blank.pixel(x, y); }
};

} // namespace

TEST_F(DragFeedbackTest, SetRectSpansFromTheStartPoint)
{
    feedback.SetStartPoint(40, 20);
    EXPECT_EQ(feedback.oldRect, (tw::Rect{40, 20, 40, 20}));
    // The point lies left of and below the start, so the corners are sorted: x runs from 10 to 40
    // and y from 20 to 50. lastPoint stays at the start.
    feedback.SetRect(10, 50);
    EXPECT_EQ(feedback.newRect, (tw::Rect{10, 20, 40, 50}));
    EXPECT_EQ(feedback.lastPoint, (tw::Point{40, 20}));
    EXPECT_EQ(feedback.drawn, 1);
}

TEST_F(DragFeedbackTest, MovingDrawsTheOutlineInClientPixelsAndErasingRestores)
{
    feedback.SetStartPoint(30, 30);
    feedback.newRect = {30, 30, 80, 60};
    feedback.Redraw();
    // Map (30, 30) at zoom 200 less the scroll position is client (40, 50).
    EXPECT_TRUE(Inked(40, 50));
    // The right edge is exclusive: map 80 becomes client 140, so the last inked column is 139.
    EXPECT_TRUE(Inked(139, 50));
    EXPECT_FALSE(Inked(60, 80));
    feedback.MoveTo(40, 35); // by (10, 5)
    EXPECT_FALSE(Inked(40, 50));
    EXPECT_TRUE(Inked(60, 60));
    EXPECT_EQ(feedback.oldRect, (tw::Rect{40, 35, 90, 65}));
    feedback.Erase();
    EXPECT_EQ(feedback.drawn, 0);
    EXPECT_EQ(Screen(), blank);
}

TEST_F(DragFeedbackTest, NothingIsDrawnWithoutChange)
{
    feedback.SetStartPoint(30, 30);
    feedback.MoveTo(30, 30);
    EXPECT_EQ(feedback.drawn, 0);
    feedback.newRect = {30, 30, 80, 60};
    feedback.Redraw();
    const QImage once = Screen();
    feedback.Redraw();
    EXPECT_EQ(Screen(), once);
}

TEST_F(DragFeedbackTest, ConnectorLineRunsFromAnUnselectedTopic)
{
    CSizingFrame topic;
    topic.kind = KIND_TOPIC;
    topic.SetRectAndTracker(20, 20, 40, 40); // centre (30, 30): client (40, 50)
    feedback.connector = &topic;
    feedback.SetStartPoint(100, 100);
    feedback.newRect = {100, 100, 120, 120}; // centre (110, 110): client (200, 210)
    feedback.Redraw();
    EXPECT_TRUE(Inked(120, 130)); // halfway along the connector
    feedback.Erase();
    EXPECT_EQ(Screen(), blank);

    topic.Select(1, 0, 0);
    // Puts oldRect back to a single point, so the second drag begins as the first did.
    feedback.SetStartPoint(100, 100);
    feedback.newRect = {100, 100, 120, 120};
    feedback.Redraw();
    EXPECT_FALSE(Inked(120, 130));
    // Map (100, 100), the outline's own corner: selecting the topic drops the connector but not
    // the outline.
    EXPECT_TRUE(Inked(180, 190));
    feedback.Erase();
    EXPECT_EQ(Screen(), blank);
}

TEST_F(DragFeedbackTest, WithoutAWindowNothingIsOnTheScreen)
{
    view.CloseWindow();
    // Starting at (0, 0) makes a null oldRect mean that SetRect did not advance it.
    feedback.SetStartPoint(0, 0);
    feedback.SetRect(10, 10);
    EXPECT_EQ(feedback.drawn, 0);
    EXPECT_TRUE(feedback.oldRect.IsNull());
}

TEST(RubberBandRect, DrawsInClientPixelsAndRemembersTheScrollPosition)
{
    FakeMapView view;
    view.scrollX = 7;
    view.scrollY = 9;
    const QImage blank = view.surface->Image();
    CRubberBandRect band;
    band.view = &view;
    band.newRect = {10, 10, 60, 40};
    band.Draw();
    EXPECT_EQ(band.drawn, 1);
    EXPECT_EQ(band.scrollX, 7);
    EXPECT_EQ(band.scrollY, 9);
    // The top edge is at y 10 as given; subtracting the scroll position would put it at 1.
    EXPECT_NE(view.surface->Image().pixel(30, 10), blank.pixel(30, 10));
    const QImage drawn = view.surface->Image();
    band.Move(0, 0); // no movement: nothing drawn
    EXPECT_EQ(view.surface->Image(), drawn);
    band.Move(5, 0);
    EXPECT_EQ(band.oldRect, (tw::Rect{15, 10, 65, 40}));
    // Drawing an empty rectangle takes the old outline away and puts nothing in its place.
    band.newRect.SetEmpty();
    band.Draw();
    EXPECT_EQ(view.surface->Image(), blank);
}
