/*
 * Checks a frame with eight handles from layout to drawing. LayoutHandles fills handleRects,
 * HitTestHandle looks a point up and sets handleCode and the view's mode and cursor,
 * ResizeByHandle changes the tracked rectangle according to handleCode, and CommitResize takes the
 * tracked rectangle over as the frame's own. A test of a later step sets the state it needs by
 * hand, for example handleCode. Drawing is checked pixel by pixel, the handles at three zooms.
 */
#include "support/FakeMapView.h"
#include "model/SizingFrame.h"
#include "platform/DeviceContext.h"
#include "platform/KeyboardState.h"
#include "support/TestImages.h"

#include <gtest/gtest.h>

namespace {

struct SizingFrameTest : ::testing::Test {
    // Declared before frame, so it still exists while the frame, which holds two pointers to it,
    // is destroyed.
    FakeMapView view;
    CSizingFrame frame;
    bool shift = false;

    void SetUp() override
    {
        frame.view = &view;
        frame.feedbackView = &view;
        // The lambda reads shift at each query, so a test can change it at any time. The source is
        // global and holds this fixture's address, so TearDown has to remove it before the fixture
        // goes.
        tw::SetKeyStateSource([this](int32_t key) { return key == tw::VK_SHIFT && shift; });
    }
    void TearDown() override { tw::SetKeyStateSource({}); }
};

// A logical length n becomes n x zoom / 100 pixels: at zoom 50, 150 becomes 75.
void ZoomMapping(tw::DeviceContext& dc, int zoom)
{
    dc.SetMapMode(tw::MapMode::Anisotropic);
    dc.SetWindowExt(100, 100);
    dc.SetViewportExt(zoom, zoom);
}

} // namespace

TEST_F(SizingFrameTest, HandlesAreLaidOutClockwiseFromTheTopLeft)
{
    frame.LayoutHandles({0, 0, 100, 80});
    // A square starts 3 before its anchor and ends 4 past it, with the end excluded, so it is 7
    // wide: the top middle at x = 50 gives 47 to 54.
    const tw::Rect expected[] = {{-3, -3, 4, 4},   {47, -3, 54, 4},  {97, -3, 104, 4}, {97, 37, 104, 44},
                                 {97, 77, 104, 84}, {47, 77, 54, 84}, {-3, 77, 4, 84},  {-3, 37, 4, 44}};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(frame.handleRects[i], expected[i]) << i;
    // Odd sizes: the floor halvings still put opposite handles on one line.
    frame.LayoutHandles({0, 0, 7, 5});
    EXPECT_EQ(frame.handleRects[1].left, frame.handleRects[5].left);
    EXPECT_EQ(frame.handleRects[3].top, frame.handleRects[7].top);
}

TEST_F(SizingFrameTest, HitTestFindsHandlesInsideAndNothing)
{
    // The handle squares are laid out separately from the rectangle that decides what counts as
    // inside.
    frame.SetRectAndTracker(0, 0, 100, 80);
    frame.LayoutHandles({0, 0, 100, 80});
    struct Case {
        tw::Point p;
        uint16_t code;
        uint32_t cursor;
    };
    // Opposite handles share a cursor: 0 and 4, 1 and 5, 2 and 6, 3 and 7. The point (-3, 40) lies
    // right on the left edge of handle 7, which still belongs to it.
    for (const Case& c : {Case{{0, 0}, 0, 30983}, Case{{50, 2}, 1, 30985}, Case{{102, -2}, 2, 30984},
                          Case{{100, 40}, 3, 30986}, Case{{100, 80}, 4, 30983}, Case{{50, 80}, 5, 30985},
                          Case{{0, 80}, 6, 30984}, Case{{-3, 40}, 7, 30986}}) {
        // Cleared for each case, so that mode and cursor have to come from this hit and not from
        // the one before.
        view.mode = 0;
        view.cursor = 0;
        EXPECT_EQ(frame.HitTestHandle(c.p), &frame) << c.p.x << "," << c.p.y;
        EXPECT_EQ(frame.handleCode, c.code);
        EXPECT_EQ(view.cursor, c.cursor);
        EXPECT_EQ(view.mode, VIEW_RESIZE);
    }
    view.cursor = 0;
    // Inside the frame but off the handles, a mode such as 9 and the cursor are left alone,
    // whereas mode 5 is put back to 0.
    view.mode = 9;
    EXPECT_EQ(frame.HitTestHandle({30, 30}), &frame);
    EXPECT_EQ(frame.handleCode, CSizingFrame::HANDLE_INSIDE);
    EXPECT_EQ(view.mode, 9);
    EXPECT_EQ(view.cursor, 0u);
    view.mode = 5;
    frame.HitTestHandle({30, 30});
    EXPECT_EQ(view.mode, 0);
    // A miss also resets handleCode, so the handle of an earlier hit does not stay active.
    EXPECT_EQ(frame.HitTestHandle({200, 200}), nullptr);
    EXPECT_EQ(frame.handleCode, CSizingFrame::HANDLE_NONE);
}

TEST_F(SizingFrameTest, LaterHandlesWinWhereSquaresOverlap)
{
    // On a 4 by 4 frame all eight squares cover (1, 1), so the answer 7 shows that the last match
    // is taken.
    frame.LayoutHandles({0, 0, 4, 4});
    EXPECT_EQ(frame.HitTestHandles({1, 1}), 7);
}

TEST_F(SizingFrameTest, ResizingKeepsTheMinimumSizes)
{
    struct Case {
        uint16_t handle;
        tw::Point p;
        tw::Rect expected;
    };
    // The dragged edge stops 20 short of the opposite one, which stays put: handle 0 pulled to
    // (500, 500) ends at 100 - 20 = 80 and 80 - 20 = 60. A handle in the middle of an edge ignores
    // the other coordinate. Code 11 is none of the handles 0 to 7 and changes nothing.
    for (const Case& c : {Case{0, {500, 500}, {80, 60, 100, 80}}, Case{0, {-10, 5}, {-10, 5, 100, 80}},
                          Case{1, {50, 70}, {0, 60, 100, 80}}, Case{2, {150, -5}, {0, -5, 150, 80}},
                          Case{3, {-50, 0}, {0, 0, 20, 80}}, Case{4, {130, 90}, {0, 0, 130, 90}},
                          Case{5, {0, 10}, {0, 0, 100, 20}}, Case{6, {95, 100}, {80, 0, 100, 100}},
                          Case{7, {30, 0}, {30, 0, 100, 80}}, Case{11, {30, 30}, {0, 0, 100, 80}}}) {
        frame.SetRectAndTracker(0, 0, 100, 80);
        frame.handleCode = c.handle;
        frame.ResizeByHandle(c.p);
        EXPECT_EQ(frame.GetTrackRect(), c.expected) << "handle " << c.handle;
    }
}

TEST_F(SizingFrameTest, ShiftKeepsTheBaseRatioAtCorners)
{
    shift = true;
    // The ratio to keep comes from this base rectangle, 200 to 100, not from the tracked one.
    frame.SetBaseRectOnly(0, 0, 200, 100);
    struct Case {
        uint16_t handle;
        tw::Point p;
        tw::Rect expected;
    };
    // At 2 to 1, the side that asks for the larger frame wins: (300, 100) keeps the width and
    // makes the height 150, and (100, 200) keeps the height and makes the width 400. For (10, 10)
    // the minimum of 20 by 20 applies, and the ratio widens it to 40 by 20. Handle 3 is no corner,
    // so the height stays 100.
    for (const Case& c : {Case{4, {300, 100}, {0, 0, 300, 150}}, Case{4, {100, 200}, {0, 0, 400, 200}},
                          Case{0, {-100, 100}, {-100, 50, 200, 200}}, Case{4, {10, 10}, {0, 0, 40, 20}},
                          Case{3, {300, 100}, {0, 0, 300, 100}}}) {
        frame.SetRectAndTracker(0, 0, 200, 100);
        // Corner 0 starts from a square. The new width of 300 needs a height of 150, measured up
        // from the fixed bottom at 200, so the top becomes 50.
        if (c.handle == 0)
            frame.SetRectAndTracker(0, 0, 200, 200);
        frame.handleCode = c.handle;
        frame.ResizeByHandle(c.p);
        EXPECT_EQ(frame.GetTrackRect(), c.expected) << "handle " << c.handle;
    }
    // Without a base size the corner resizes freely.
    frame.SetBaseRectOnly(0, 0, 0, 0);
    // Shift still counts as held here; a zero base size simply gives no ratio to keep.
    frame.SetRectAndTracker(0, 0, 100, 100);
    frame.handleCode = 4;
    frame.ResizeByHandle({300, 120});
    EXPECT_EQ(frame.GetTrackRect(), (tw::Rect{0, 0, 300, 120}));
}

TEST_F(SizingFrameTest, MinimumSizesAndTheTrackedRectangle)
{
    // The width asked for is below the floor of 20 and is raised to it; the height of 50 is taken
    // as given.
    frame.SetMinSize(5, 50);
    EXPECT_EQ(frame.minWidth, 20);
    EXPECT_EQ(frame.minHeight, 50);
    frame.SetRectAndTracker(10, 10, 15, 30);
    EXPECT_EQ(frame.GetTrackRect(0), (tw::Rect{10, 10, 15, 30}));
    // The tracked 5 by 20 stays stored as it is. With the argument 1 it is returned enlarged to
    // the minimum of 20 by 50, growing from the top left corner, and CommitResize takes over this
    // enlarged form.
    EXPECT_EQ(frame.GetTrackRect(1), (tw::Rect{10, 10, 30, 60}));
    frame.CommitResize(0, 0);
    EXPECT_EQ(frame.GetRect(), (tw::Rect{10, 10, 30, 60}));
    frame.Select(1, 7, 8);
    EXPECT_EQ(frame.IsSelected(), 1);
    EXPECT_EQ(frame.lastPoint, (tw::Point{7, 8}));
    EXPECT_TRUE(frame.oldRect.IsNull());
}

TEST_F(SizingFrameTest, HandlesAreSevenPixelsAtEveryZoomAndPrimaryShowsOnce)
{
    for (int zoom : {50, 100, 200}) {
        view.zoom = zoom;
        frame.SetRectAndTracker(100, 100, 200, 180);
        // DrawFrame clears primary, so it is set again for each zoom. The first of the two draws
        // below then has the yellow fill and the second the white one.
        frame.SetPrimary(1);
        for (QRgb fill : {qRgb(0xFF, 0xD7, 0x5D), qRgb(255, 255, 255)}) {
            QImage image = WhiteImage(500, 450);
            image.fill(Qt::gray);
            {
                tw::DeviceContext dc(&image);
                ZoomMapping(dc, zoom);
                frame.DrawFrame(dc, {0, 0});
                // DrawFrame has to leave the zoom mapping as it found it, or whatever is drawn
                // next on this context would come out at the wrong scale.
                EXPECT_EQ(dc.GetViewportExt(), (tw::Size{zoom, zoom}));
            }
            // Handle 1 (top centre): black border rows 3 pixels above and below the edge.
            const int x = tw::MulDiv(150, zoom, 100);
            // The top edge is at logical 100, and 100 x zoom / 100 is zoom itself. Column x + 20,
            // used below, stays clear of the handles even at zoom 50, where x is 75 and the corner
            // square begins at 97.
            const int top = zoom;
            EXPECT_EQ(image.pixel(x, top - 3), qRgb(0, 0, 0)) << zoom;
            EXPECT_EQ(image.pixel(x, top + 3), qRgb(0, 0, 0)) << zoom;
            // Rows top - 3 to top + 3 make the 7 pixels; one row further out the Qt::gray
            // background is untouched.
            EXPECT_EQ(image.pixel(x, top - 4), qRgb(160, 160, 164)) << zoom;
            EXPECT_EQ(image.pixel(x, top + 4), qRgb(160, 160, 164)) << zoom;
            EXPECT_EQ(image.pixel(x, top + 1), fill) << zoom;
            // The frame itself: a grey line along the top edge between the handles.
            EXPECT_EQ(image.pixel(x + 20, top), qRgb(0x7D, 0x7D, 0x7D)) << zoom;
        }
        EXPECT_EQ(frame.primary, 0);
    }
}

TEST_F(SizingFrameTest, ConnectTargetMarksAreSmallBlueSquares)
{
    frame.SetRectAndTracker(10, 10, 110, 90);
    QImage image = WhiteImage(200, 200);
    {
        tw::DeviceContext dc(&image);
        ZoomMapping(dc, 100);
        frame.DrawConnectTarget(dc, {0, 0});
    }
    const QRgb blue = qRgb(0, 0, 255);
    // The marks are 3 pixels wide: blue at the point and one pixel away, background again at two.
    // The points probed are a corner, two edge middles and the centre.
    for (QPoint p : {QPoint(10, 10), QPoint(60, 10), QPoint(110, 50), QPoint(60, 50)}) {
        EXPECT_EQ(image.pixel(p), blue) << p.x() << "," << p.y();
        EXPECT_EQ(image.pixel(p + QPoint(1, 1)), blue);
        EXPECT_EQ(image.pixel(p + QPoint(2, 0)), qRgb(255, 255, 255));
        EXPECT_EQ(image.pixel(p - QPoint(2, 0)), qRgb(255, 255, 255));
    }
}

TEST_F(SizingFrameTest, AttachLinkIsAnXorDottedLineFromTheTopic)
{
    CSizingFrame topic;
    topic.kind = KIND_TOPIC;
    topic.SetRectAndTracker(0, 0, 20, 20); // centre (10, 10)
    // The link runs from the centre of connector to the centre of the frame.
    frame.connector = &topic;
    frame.SetRectAndTracker(90, 0, 110, 20); // centre (100, 10)
    QImage image = WhiteImage(150, 30);
    // QImage copies share their data until one of them is written to, so drawing on image leaves
    // blank white.
    const QImage blank = image;
    {
        tw::DeviceContext dc(&image);
        ZoomMapping(dc, 100);
        frame.DrawAttachLink(dc, {0, 0});
        // The pen mode has to be put back, or later drawing on this context would be XORed too.
        EXPECT_EQ(dc.GetROP2(), tw::R2_COPYPEN);
        // White XOR 0x3742FF is the colour seen; the constant has no alpha bits, so the alpha of
        // 255 stays.
        EXPECT_EQ(image.pixel(10, 10), qRgb(255, 255, 255) ^ 0x3742FF);
        EXPECT_EQ(image.pixel(13, 10), qRgb(255, 255, 255)); // the dots' gap
        // XORing the same dots a second time cancels them, so a repeated call at an unchanged
        // position erases the link.
        frame.DrawAttachLink(dc, {0, 0});
        EXPECT_EQ(image, blank);
        topic.visible = 0;
        // Called only once, since a second call would erase what the first drew; a blank image now
        // shows that a hidden topic gets no link.
        frame.DrawAttachLink(dc, {0, 0});
    }
    EXPECT_EQ(image, blank);
}
