#include "ViewTestSupport.h"

#include <QWheelEvent>

namespace viewtest {
namespace {

using ViewGeometry = ViewFixture;

TEST_F(ViewGeometry, ANewMapIsCentredOnTheCanvasAndConversionsAreInverse)
{
    // The client area is the window beside its scroll bars.
    const tw::Rect client = view->GetClientRect();
    const int32_t limitX = 3600 - client.Width();
    EXPECT_EQ(view->GetHScrollPos(), limitX >> 1);
    EXPECT_EQ(view->GetVScrollPos(), (2700 - client.Height()) >> 1);
    // The central topic is in the middle of the client area.
    const QPoint middle = CentreOf(Root());
    EXPECT_NEAR(middle.x(), client.Width() / 2, 2);
    EXPECT_NEAR(middle.y(), client.Height() / 2, 2);

    view->SetZoom(200, 1, 0);
    for (const tw::Point map : {tw::Point{1800, 1350}, tw::Point{1700, 1300}, tw::Point{1999, 1401}}) {
        tw::Point p = map;
        view->MapPointToClient(p);
        tw::Point back = p;
        view->ClientPointToMap(back);
        EXPECT_EQ(back, map);
        EXPECT_EQ(p.x, tw::MulDiv(map.x, 200, 100) - view->GetHScrollPos());
    }
}

TEST_F(ViewGeometry, ZoomIsClampedAndKeepsTheVisibleCentre)
{
    const tw::Point centre = view->GetVisibleCentre();
    struct Case {
        int32_t request;
        int32_t zoom;
        bool centred = true; // false where the whole canvas fits in the window: it then shows from its corner
    };
    for (const Case c : {Case{150, 150}, Case{500, 400}, Case{60, 60}, Case{5, 10, false}, Case{100, 100}}) {
        view->SetZoom(c.request, 1, 0);
        EXPECT_EQ(view->GetZoomX(), c.zoom) << c.request;
        if (!c.centred) {
            EXPECT_EQ(view->GetHScrollPos(), 0);
            continue;
        }
        tw::Point middle = view->GetClientRect().CenterPoint();
        view->ClientPointToMap(middle);
        // Within the rounding of one pixel at the zoom.
        EXPECT_NEAR(middle.x, centre.x, 100 / c.zoom + 1) << c.request;
        EXPECT_NEAR(middle.y, centre.y, 100 / c.zoom + 1) << c.request;
    }
}

TEST_F(ViewGeometry, AnAnimatedZoomEndsOnItsTarget)
{
    view->SetZoom(400, 1, 1);
    EXPECT_EQ(view->GetZoomX(), 400);
    view->SetZoom(100, 1, 1);
    EXPECT_EQ(view->GetZoomX(), 100);
}

TEST_F(ViewGeometry, ScrollByDeltaClampsAndReportsNothingToDo)
{
    EXPECT_FALSE(view->ScrollByDelta(0, 0, 1));
    EXPECT_TRUE(view->ScrollByDelta(-100000, -100000, 1));
    EXPECT_EQ(view->GetHScrollPos(), 0);
    EXPECT_EQ(view->GetVScrollPos(), 0);
    EXPECT_TRUE(view->ScrollByDelta(100000, 100000, 1));
    EXPECT_EQ(view->GetHScrollPos(), view->GetScrollLimitX());
    EXPECT_EQ(view->GetVScrollPos(), view->GetScrollLimitY());
}

TEST_F(ViewGeometry, EnsureRectVisibleScrollsByRoundedSteps)
{
    struct Case {
        int32_t zoom;
        int32_t expectedDx;
    };
    for (const Case c : {Case{100, -25}, Case{200, -50}}) {
        view->SetZoom(c.zoom, 1, 0);
        tw::Rect visible = view->GetClientRect();
        view->ClientRectToMap(visible);
        const int32_t before = view->GetHScrollPos();
        const tw::Rect near{visible.left + 5, visible.top + 100, visible.left + 50, visible.top + 150};
        EXPECT_TRUE(view->EnsureRectVisible(near));
        EXPECT_EQ(view->GetHScrollPos() - before, c.expectedDx) << c.zoom;
    }
    tw::Rect visible = view->GetClientRect();
    view->ClientRectToMap(visible);
    const tw::Rect inside{visible.left + 11, visible.top + 11, visible.right - 11, visible.bottom - 11};
    EXPECT_FALSE(view->EnsureRectVisible(inside));
}

TEST_F(ViewGeometry, TheWheelScrollsThreeLinesAndZoomsWithCtrl)
{
    const int32_t line = (2700 / 10) / 10;
    const int32_t before = view->GetVScrollPos();
    QWheelEvent up(QPointF(100, 100), view->mapToGlobal(QPointF(100, 100)), {}, QPoint(0, 120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &up);
    EXPECT_EQ(view->GetVScrollPos(), before + tw::MulDiv(-(120 + 10), 3, 120) * line);
    QWheelEvent down(QPointF(100, 100), view->mapToGlobal(QPointF(100, 100)), {}, QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &down);
    QApplication::sendEvent(view, &down);
    EXPECT_GT(view->GetVScrollPos(), before);

    const int32_t scroll = view->GetVScrollPos();
    QWheelEvent zoom(QPointF(100, 100), view->mapToGlobal(QPointF(100, 100)), {}, QPoint(0, 120), Qt::NoButton,
                     Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &zoom);
    EXPECT_EQ(view->GetZoomX(), 110);
    (void)scroll;
}

TEST_F(ViewGeometry, ScrollToPointEndsExactlyOnTheTargetWhenAnimated)
{
    view->ScrollToPoint(123, 457, 1);
    EXPECT_EQ(view->GetHScrollPos(), 123);
    EXPECT_EQ(view->GetVScrollPos(), 457);
    view->AnimateScrollTo(100, {500, 400}, 1);
    EXPECT_EQ(view->GetHScrollPos(), 500);
    EXPECT_EQ(view->GetVScrollPos(), 400);
}

TEST_F(ViewGeometry, ActivationMakesTheViewTheActiveOne)
{
    view->OnActivateView();
    EXPECT_EQ(Shell().g_activeMapView, view);
    frame.reset();
    EXPECT_EQ(Shell().g_activeMapView, nullptr);
}

} // namespace
} // namespace viewtest
