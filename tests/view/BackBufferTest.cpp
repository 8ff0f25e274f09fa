/*
 * Checks how the view keeps its rendered map in one buffer shared by all views: where the buffer
 * sits, when it is rendered again and what is drawn only on the window. Most tests render with one
 * background colour, change the colour without rendering, then act on the view. A pixel in the old
 * colour was therefore reused, and one in the new colour was rendered since. Window pixels are
 * read from a grab, buffer pixels from the shared image.
 */
#include "ViewTestSupport.h"

#include "sheet/StyleRecord.h"

#include <QCryptographicHash>

namespace viewtest {
namespace {

using BackBuffer = ViewFixture;

// Red sits in the lowest byte, the reverse of the RRGGBB order, so 0x0000FF is red and 0xFF0000
// blue.
constexpr uint32_t kRed = 0x0000FF;  // Windows colour values
constexpr uint32_t kBlue = 0xFF0000;

// Digests the pixel bytes in place, without copying them. The buffer image changes under the same
// pointer, so a later comparison needs a value taken at the time.
QByteArray HashOf(const QImage& image)
{
    return QCryptographicHash::hash(
        QByteArrayView(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()),
        QCryptographicHash::Sha1);
}

TEST_F(BackBuffer, IsSharedAndHoldsTheMapCentredOnTheVisibleArea)
{
    ASSERT_NE(CLoomworkView::SharedBackBuffer(), nullptr);
    EXPECT_EQ(CLoomworkView::SharedBackBuffer()->size(), QSize(3600, 2700));
    // At 400 percent a map unit takes 4 pixels, so 3600 by 2700 pixels hold 900 by 675 units.
    view->SetZoom(400, 1, 0);
    const tw::Rect buffer = view->GetBackBufferRect();
    EXPECT_EQ(buffer.Width(), 900);
    EXPECT_EQ(buffer.Height(), 675);
    tw::Rect visible = view->GetClientRect();
    view->ClientRectToMap(visible);
    // One unit of tolerance allows for integer rounding, since an odd extent such as 675 has no
    // whole centre.
    EXPECT_NEAR(buffer.CenterPoint().x, visible.CenterPoint().x, 1);
    EXPECT_NEAR(buffer.CenterPoint().y, visible.CenterPoint().y, 1);
}

// The buffer is rendered red; then the background turns blue without a render. Scrolling out of the
// buffer shifts the red content and renders only the uncovered strip, which comes out blue.
TEST_F(BackBuffer, LeavingTheBufferShiftsItAndRendersOnlyTheUncoveredStrip)
{
    view->SetZoom(400, 0, 0);
    document->file.style.backgroundColor = kRed;
    // The empty rectangle asks for the whole buffer, centred on the visible area. Its right edge
    // then lies 450 units, or 1800 pixels, right of the window's centre.
    view->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
    const tw::Rect before = view->GetBackBufferRect();
    document->file.style.backgroundColor = kBlue;

    ASSERT_TRUE(view->ScrollByDelta(1600, 0, 1)); // 400 map units to the right, out of the buffer
    const tw::Rect after = view->GetBackBufferRect();
    EXPECT_EQ(after.left - before.left, 400);
    EXPECT_EQ(after.top, before.top);

    const QImage shown = view->grab().toImage();
    const int y = 5;
    // Which window columns lie beyond the old buffer's right edge.
    tw::Point oldRight{before.right, 0};
    // Converts in place, using the scroll position after the move: 1800 - 1600 leaves the old edge
    // about 200 pixels right of the centre. The two assertions make sure it falls inside the
    // window, or the samples around it would prove nothing.
    view->MapPointToClient(oldRight);
    ASSERT_GT(oldRight.x, 0);
    const tw::Rect client = view->GetClientRect(); // beside the scroll bars
    ASSERT_LT(oldRight.x, client.right);
    EXPECT_EQ(shown.pixelColor(oldRight.x - 20, y), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(10, y), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(oldRight.x + 20, y), QColor(Qt::blue));
    EXPECT_EQ(shown.pixelColor(client.right - 5, y), QColor(Qt::blue));

    // Moving up and to the left together uncovers a strip on each side.
    ASSERT_TRUE(view->ScrollByDelta(-2400, -1600, 1));
    // The buffer moved 600 units left and 400 up, so the new left strip reaches 150 units past the
    // window's centre, and both sampled corners fall in it.
    const QImage diagonal = view->grab().toImage();
    EXPECT_EQ(diagonal.pixelColor(5, 5), QColor(Qt::blue));
    EXPECT_EQ(diagonal.pixelColor(client.right - 5, client.bottom - 5), QColor(Qt::blue));
}

TEST_F(BackBuffer, ScrollingWithinTheBufferRendersNothing)
{
    document->file.style.backgroundColor = kRed;
    view->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
    document->file.style.backgroundColor = kBlue;
    const tw::Rect before = view->GetBackBufferRect();
    ASSERT_TRUE(view->ScrollByDelta(300, 200, 1));
    EXPECT_EQ(view->GetBackBufferRect(), before);
    const QImage shown = view->grab().toImage();
    EXPECT_EQ(shown.pixelColor(5, 5), QColor(Qt::red));
    const tw::Rect client = view->GetClientRect();
    // This corner came into view with the scroll; a render on the way would have made it blue.
    EXPECT_EQ(shown.pixelColor(client.right - 5, client.bottom - 5), QColor(Qt::red));
}

TEST_F(BackBuffer, ADirtyRectangleRendersInPlaceWithoutMovingTheBuffer)
{
    view->SetZoom(400, 1, 0);
    const tw::Rect before = view->GetBackBufferRect();
    view->ScrollByDelta(2000, 0, 0); // no paint: the buffer stays
    document->file.style.backgroundColor = kBlue;
    // Ten units are 40 pixels at this zoom, so pixel (5, 5) lies inside the rectangle and (60, 60)
    // outside, where the earlier white must survive.
    view->UpdateBackBuffer({before.left, before.top, before.left + 10, before.top + 10}, kBufferStaysInPlace, kNoRepaint);
    EXPECT_EQ(view->GetBackBufferRect(), before);
    const QImage* buffer = CLoomworkView::SharedBackBuffer();
    EXPECT_EQ(buffer->pixelColor(5, 5), QColor(Qt::blue));
    EXPECT_EQ(buffer->pixelColor(60, 60), QColor(Qt::white));
    // The next paint notices the visible area outside the buffer and re-centres it.
    view->OnDraw();
    EXPECT_NE(view->GetBackBufferRect(), before);
}

TEST_F(BackBuffer, SelectionMarksAreDrawnOverTheCopyNotIntoTheBuffer)
{
    Sheet().ClearSelection();
    view->OnDraw();
    // Taken after a paint with nothing selected, so a mark drawn into the buffer later would
    // change the hash.
    const QByteArray rendered = HashOf(*CLoomworkView::SharedBackBuffer());
    const QImage plain = view->grab().toImage();
    CTopic* root = Root();
    view->SelectAndReveal(root, 0);
    const QImage marked = view->grab().toImage();
    EXPECT_EQ(HashOf(*CLoomworkView::SharedBackBuffer()), rendered);
    EXPECT_NE(plain, marked);
}

TEST_F(BackBuffer, XorFeedbackDrawnOutsidePaintingShowsAndErasesExactly)
{
    const QImage clean = view->grab().toImage();
    CRubberBandRect& band = Sheet().rubberBand;
    band.view = view;
    band.newRect = {100, 100, 300, 220};
    band.Draw();
    QApplication::processEvents();
    const QImage drawn = view->grab().toImage();
    EXPECT_NE(drawn, clean);
    // Halfway down the band's left edge: x is 100, and 160 lies midway between 100 and 220.
    EXPECT_NE(drawn.pixelColor(100, 160), clean.pixelColor(100, 160));
    // Drawing with an empty new rectangle only takes the previous band away, which must restore
    // the exact pixels.
    band.newRect = {};
    band.Draw();
    QApplication::processEvents();
    EXPECT_EQ(view->grab().toImage(), clean);
}

TEST_F(BackBuffer, AViewPaintedAfterAnotherMapWasRenderedShowsItsOwnMap)
{
    document->file.style.backgroundColor = kRed;
    view->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);

    CLoomworkDoc second;
    second.OnNewDocument();
    {
        // The inner scope destroys the frame before the document it was built on.
        CChildFrame otherFrame(&second);
        otherFrame.resize(400, 300);
        otherFrame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&otherFrame));
        second.file.style.backgroundColor = kBlue;
        otherFrame.GetMapView() ? otherFrame.GetMapView()->OnInitialUpdate()
                                : second.FindMapView()->OnInitialUpdate();
        EXPECT_EQ(CLoomworkView::SharedBackBuffer()->pixelColor(5, 5), QColor(Qt::blue));
        // The buffer holds the other map in blue at this point, so the paint has to render this
        // view's map again rather than copy what is there.
        view->OnDraw();
        EXPECT_EQ(view->grab().toImage().pixelColor(5, 5), QColor(Qt::red));
    }
}

} // namespace
} // namespace viewtest
