// The map view's scroll bars and the view tool bar's zoom box, driven as the user drives them.
#include "MapViewTestSupport.h"

#include "app/ChildFrame.h"
#include "model/CommandIds.h"
#include "model/TextLabel.h"
#include "ui/PHViewToolBar.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

namespace apptest {
namespace {

class ViewScrolling : public MapViewFixture {
protected:
    void SetUp() override
    {
        MapViewFixture::SetUp();
        Frame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
        for (QScrollBar* bar : view->findChildren<QScrollBar*>())
            (bar->orientation() == Qt::Horizontal ? hBar : vBar) = bar;
        ASSERT_NE(hBar, nullptr);
        ASSERT_NE(vBar, nullptr);
    }

    // The bars show where the view is scrolled to, how far it can go and how much of it is seen.
    void ExpectBarsFollowTheView()
    {
        EXPECT_EQ(hBar->value(), view->GetHScrollPos());
        EXPECT_EQ(vBar->value(), view->GetVScrollPos());
        EXPECT_EQ(hBar->maximum(), view->GetScrollLimitX());
        EXPECT_EQ(vBar->maximum(), view->GetScrollLimitY());
        EXPECT_EQ(hBar->pageStep(), view->GetClientRect().Width());
        EXPECT_EQ(vBar->pageStep(), view->GetClientRect().Height());
    }

    QScrollBar* hBar = nullptr;
    QScrollBar* vBar = nullptr;
};

TEST_F(ViewScrolling, TheBarsStandBesideTheClientAreaAndFollowTheView)
{
    // The canvas is larger than the window: both bars, outside the client area.
    ASSERT_TRUE(hBar->isVisible());
    ASSERT_TRUE(vBar->isVisible());
    EXPECT_EQ(view->GetClientRect(), (tw::Rect{0, 0, view->width() - vBar->width(), view->height() - hBar->height()}));
    EXPECT_EQ(hBar->geometry().top(), view->GetClientRect().bottom);
    EXPECT_EQ(vBar->geometry().left(), view->GetClientRect().right);
    ExpectBarsFollowTheView();

    view->ScrollByDelta(-70, 120, 1);
    ExpectBarsFollowTheView();
    view->SetZoom(200, 1, 0);
    ExpectBarsFollowTheView();
    view->SetCanvasSize(5000, 4000);
    ExpectBarsFollowTheView();

    // A map that fits in the window needs no bar, and the whole window is client area.
    view->SetZoom(10, 1, 0);
    EXPECT_FALSE(hBar->isVisible());
    EXPECT_FALSE(vBar->isVisible());
    EXPECT_EQ(view->GetClientRect(), (tw::Rect{0, 0, view->width(), view->height()}));
    EXPECT_EQ(view->GetHScrollPos(), 0);
}

TEST_F(ViewScrolling, MovingABarScrollsTheView)
{
    const int32_t x = view->GetHScrollPos();
    const int32_t y = view->GetVScrollPos();
    // A click in the bar's lower end moves the view down.
    QTest::mouseClick(vBar, Qt::LeftButton, {}, QPoint(vBar->width() / 2, vBar->height() - 4));
    EXPECT_GT(view->GetVScrollPos(), y);
    ExpectBarsFollowTheView();

    hBar->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(view->GetHScrollPos(), x - hBar->pageStep());
    hBar->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(view->GetHScrollPos(), view->GetScrollLimitX());
    // The visible centre moves with the view, so a zoom keeps what is seen now.
    tw::Point centre = view->GetClientRect().CenterPoint();
    view->ClientPointToMap(centre);
    EXPECT_EQ(view->GetVisibleCentre(), centre);
}

TEST_F(ViewScrolling, PressingABarEndsTheTextEdit)
{
    Select({root});
    ASSERT_TRUE(Run(ID_EDIT_TEXT));
    ASSERT_NE(Program().g_editingLabel, nullptr);
    QTest::mousePress(hBar, Qt::LeftButton, {}, QPoint(hBar->width() / 2, hBar->height() / 2));
    QTest::mouseRelease(hBar, Qt::LeftButton, {}, QPoint(hBar->width() / 2, hBar->height() / 2));
    EXPECT_EQ(Program().g_editingLabel, nullptr);
}

class ViewZoomBox : public MapViewFixture {
protected:
    void SetUp() override
    {
        MapViewFixture::SetUp();
        Frame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
        box = Frame()->ViewToolBar()->ZoomBox();
        ASSERT_NE(box, nullptr);
    }

    void Type(const char* text)
    {
        box->lineEdit()->setFocus();
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), QString::fromLatin1(text));
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    }

    QComboBox* box = nullptr;
};

TEST_F(ViewZoomBox, StandsOnTheViewBarWithItsZooms)
{
    EXPECT_TRUE(Frame()->ToolBar(CMainFrame::kViewToolBar)->isAncestorOf(box));
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(box->isEditable());
    ASSERT_EQ(box->count(), 6);
    const char* const zooms[] = {"400%", "200%", "100%", "66%", "50%", "33%"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(box->itemText(i), QString::fromLatin1(zooms[i]));
    EXPECT_EQ(box->currentIndex(), 2);
    EXPECT_TRUE(box->isEnabled());
}

TEST_F(ViewZoomBox, TypingOrChoosingAZoomZoomsTheMap)
{
    Type("150%");
    EXPECT_EQ(view->GetZoomX(), 150);
    // The box shows the digits only, and the keys go back to the map.
    EXPECT_EQ(box->currentText(), QStringLiteral("150"));
    EXPECT_TRUE(view->hasFocus());

    // What is no zoom is dropped.
    for (const char* text : {"1%50", "%80", "abc"}) {
        Type(text);
        EXPECT_EQ(view->GetZoomX(), 150) << text;
        EXPECT_EQ(box->currentText(), QStringLiteral("150")) << text;
    }
    Type("5");
    EXPECT_EQ(view->GetZoomX(), 10);

    // A choice from the list.
    box->setFocus();
    box->setCurrentIndex(2);
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(view->GetZoomX(), 200);
    EXPECT_EQ(box->currentText(), QStringLiteral("200"));

    // The box shows a zoom made another way.
    ASSERT_TRUE(Run(ID_ZOOM_IN));
    EXPECT_EQ(box->currentText(), QStringLiteral("210"));
}

TEST_F(ViewZoomBox, ShowsTheZoomOfTheMapActivated)
{
    // The first map is activated too, although its tab was current before its view was made.
    EXPECT_EQ(Shell().g_activeMapView, view);
    EXPECT_EQ(Frame()->CurrentSheet(), sheet);
    view->SetZoom(150, 1, 0);
    CLoomworkDoc* other = Frame()->NewMap();
    ASSERT_NE(other, nullptr);
    Flush();
    EXPECT_EQ(Shell().g_activeMapView, other->FindMapView());
    EXPECT_EQ(box->currentText(), QStringLiteral("100"));
    Frame()->ActivateChildFrame(view->GetFrame());
    Flush();
    EXPECT_EQ(Shell().g_activeMapView, view);
    EXPECT_EQ(box->currentText(), QStringLiteral("150"));
}

TEST_F(ViewZoomBox, IsGreyedWithoutAMap)
{
    ASSERT_TRUE(Run(57602)); // close the map
    Flush();
    Frame()->Actions().UpdateAll();
    EXPECT_FALSE(box->isEnabled());
}

} // namespace
} // namespace apptest
