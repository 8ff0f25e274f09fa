// A painted map view lets its window picture go once the window has rested; whatever draws on the
// window afterwards gets the picture composed again, pixel for pixel.
#include "ViewTestSupport.h"

#include "sheet/StyleRecord.h"

namespace viewtest {
namespace {

class WindowPicture : public ViewFixture {
protected:
    tw::WindowSurface& Surface() { return *view->GetWindowSurface(); }

    // The window's picture with the root selected, at the zoom and scrolled by the offset, then let go
    // as a rest does.
    QImage ShownThenLetGo(int32_t zoom, QPoint scroll)
    {
        view->SetZoom(zoom, 1, 0);
        view->ScrollByDelta(scroll.x(), scroll.y(), 1);
        view->SelectAndReveal(Root(), 0);
        view->OnDraw();
        QApplication::processEvents();
        QImage shown = Surface().Image().copy();
        EXPECT_TRUE(Surface().ReleaseComposed());
        EXPECT_FALSE(Surface().HoldsPicture());
        return shown;
    }
};

TEST_F(WindowPicture, IsComposedAgainAsItWasShown)
{
    struct Case {
        int32_t zoom;
        QPoint scroll; // far from the buffer's origin, across its edge, back
    };
    for (const Case& c : {Case{100, {0, 0}}, Case{250, {1300, 900}}, Case{37, {-700, 400}}, Case{400, {2500, -1800}}}) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " scroll " << c.scroll.x() << "," << c.scroll.y());
        const QImage shown = ShownThenLetGo(c.zoom, c.scroll);
        // Composing the same picture again is no repaint for a drag's outline still on the screen.
        Sheet().dragFeedback.repainted = 0;
        EXPECT_EQ(Surface().Image(), shown);
        EXPECT_EQ(Sheet().dragFeedback.repainted, 0);
    }
}

TEST_F(WindowPicture, AnXorBandOverThePictureComposedAgainErasesExactly)
{
    ShownThenLetGo(100, {0, 0});
    // The window with its scroll bars, painted from the picture composed again; then let go once more.
    const QImage clean = view->grab().toImage();
    ASSERT_TRUE(Surface().ReleaseComposed());
    CRubberBandRect& band = Sheet().rubberBand;
    band.view = view;
    band.newRect = {100, 100, 300, 220};
    band.Draw();
    QApplication::processEvents();
    EXPECT_NE(view->grab().toImage().pixelColor(100, 160), clean.pixelColor(100, 160));
    // A rest while the band is on the window does not lose it.
    EXPECT_FALSE(Surface().ReleaseComposed());
    band.newRect = {};
    band.Draw();
    QApplication::processEvents();
    EXPECT_EQ(view->grab().toImage(), clean);
}

TEST_F(WindowPicture, ARenderWithoutPaintingLeavesTheWindowAsItWas)
{
    const QImage shown = ShownThenLetGo(100, {0, 0});
    document->file.style.backgroundColor = 0xFF0000; // blue
    const tw::Rect buffer = view->GetBackBufferRect();
    view->UpdateBackBuffer(buffer, kBufferStaysInPlace, kNoRepaint);
    EXPECT_EQ(CLoomworkView::SharedBackBuffer()->pixelColor(5, 5), QColor(Qt::blue));
    EXPECT_EQ(Surface().Image(), shown);
    view->OnDraw();
    EXPECT_EQ(Surface().Image().pixelColor(5, 5), QColor(Qt::blue));
}

} // namespace
} // namespace viewtest
