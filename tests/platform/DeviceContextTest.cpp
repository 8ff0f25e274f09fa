/*
 * Draws into small in-memory images and reads single pixels back to pin down raster operations,
 * pens, brushes, coordinate mapping and saved state. Drawing mostly happens in an inner block, so
 * the device context is gone before the image is checked. Two tests draw on a window surface
 * instead, whose update handler has run once the window context goes out of scope.
 */
#include "platform/DeviceContext.h"
#include "platform/WindowSurface.h"
#include "support/TestImages.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace tw;

namespace {

// Seven and thirteen are odd, so red does not repeat within 256 columns nor green within 256 rows:
// in images this small each pixel has its own colour, and a misplaced one shows.
QImage PatternedImage(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb((x * 7) & 0xFF, (y * 13) & 0xFF, ((x + y) * 5) & 0xFF));
    return image;
}

bool IsWhite(const QImage& image, int x, int y)
{
    return (image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
}

// Maps a logical x to (x - scroll.x) * zoom / 100, and y likewise, so zoom is a percentage. The
// mode goes first because a viewport extent set in the default mode does not carry over.
void SetZoomMapping(DeviceContext& dc, int zoom, Point scroll)
{
    dc.SetMapMode(MapMode::Anisotropic);
    dc.SetWindowExt(100, 100);
    dc.SetViewportExt(zoom, zoom);
    dc.SetWindowOrg(scroll.x, scroll.y);
}

} // namespace

TEST(DeviceContext, XorOutlineDrawnTwiceRestoresTheImage)
{
    WindowSurface surface(QSize(60, 40));
    surface.Image() = PatternedImage(60, 40);
    const QImage before = surface.Image();
    for (int pass = 0; pass < 2; ++pass) {
        WindowDC dc(surface);
        dc.SelectPen({PS_SOLID, 0, 0x7D7D7D});
        dc.SetROP2(R2_XORPEN);
        dc.MoveTo(5, 5);
        // Each line leaves out its end point and the next one starts there; the last stops short
        // of (5, 5), which the first has drawn. A corner drawn twice would cancel itself under
        // XOR.
        dc.LineTo(50, 5);
        dc.LineTo(50, 30);
        dc.LineTo(5, 30);
        dc.LineTo(5, 5);
        if (pass == 0) {
            // Every corner is drawn exactly once, so each one shows the XOR colour.
            for (QPoint corner : {QPoint(5, 5), QPoint(50, 5), QPoint(50, 30), QPoint(5, 30)})
                EXPECT_EQ(surface.Image().pixel(corner), before.pixel(corner) ^ 0x7D7D7D) << corner.x() << "," << corner.y();
            EXPECT_EQ(surface.Image().pixel(20, 20), before.pixel(20, 20));
        }
    }
    EXPECT_EQ(surface.Image(), before);
}

TEST(DeviceContext, XorRectangleWithWidePenAndNullBrushErasesItself)
{
    QImage image = PatternedImage(50, 50);
    const QImage before = image;
    {
        DeviceContext dc(&image);
        dc.SelectPen({PS_SOLID, 2, 0x7D7D7D});
        dc.SelectBrush(MakeNullBrush());
        dc.SetROP2(R2_XORPEN);
        // Where the sides of the wide frame meet, a pixel painted twice within one call would
        // already be back to its old colour, which the corner check would catch.
        dc.Rectangle(10, 10, 40, 30);
        EXPECT_NE(image.pixel(10, 10), before.pixel(10, 10));
        EXPECT_EQ(image.pixel(25, 20), before.pixel(25, 20));
        dc.Rectangle(10, 10, 40, 30);
    }
    EXPECT_EQ(image, before);
}

TEST(DeviceContext, RasterOperationsCombinePenAndImage)
{
    struct Case {
        int32_t rop;
        QRgb expected;
    };
    const QRgb background = qRgb(0x12, 0x34, 0x56);
    // Red and blue differ, so mixing up the channel orders of ColorRef and QRgb would fail.
    const ColorRef pen = MakeColorRef(0xF0, 0x0F, 0xFF);
    const QRgb penRgb = qRgb(0xF0, 0x0F, 0xFF);
    // XOR of two opaque colours clears alpha, so it is set again. By channel, 0x12 ^ 0xF0 = 0xE2,
    // 0x34 ^ 0x0F = 0x3B and 0x56 ^ 0xFF = 0xA9.
    for (const Case& c : {Case{R2_COPYPEN, penRgb}, Case{R2_XORPEN, (background ^ penRgb) | 0xFF000000},
                          Case{R2_NOTXORPEN, (~(background ^ penRgb)) | 0xFF000000},
                          Case{R2_NOT, (~background) | 0xFF000000}}) {
        QImage image(10, 10, QImage::Format_RGB32);
        image.fill(background);
        {
            DeviceContext dc(&image);
            dc.SelectPen({PS_SOLID, 0, pen});
            dc.SetROP2(c.rop);
            dc.MoveTo(0, 5);
            dc.LineTo(10, 5);
        }
        EXPECT_EQ(image.pixel(3, 5), c.expected) << "rop " << c.rop;
        EXPECT_EQ(image.pixel(3, 4), background | 0xFF000000) << "rop " << c.rop;
    }
}

TEST(DeviceContext, LineLeavesOutItsLastPixel)
{
    QImage image = WhiteImage(20, 5);
    {
        DeviceContext dc(&image);
        dc.MoveTo(2, 2);
        // The span is half open: pixels 2 to 9 are painted, so joined lines can share a corner
        // without drawing it twice.
        dc.LineTo(10, 2);
    }
    EXPECT_FALSE(IsWhite(image, 2, 2));
    EXPECT_FALSE(IsWhite(image, 9, 2));
    EXPECT_TRUE(IsWhite(image, 10, 2));
}

TEST(DeviceContext, DottedCosmeticPenAlternatesThreePixelRuns)
{
    QImage image = WhiteImage(40, 5);
    {
        DeviceContext dc(&image);
        SetZoomMapping(dc, 400, {0, 0}); // a width-0 pen stays one pixel however large the zoom
        dc.SelectPen({PS_DOT, 0, 0});
        dc.MoveTo(0, 0);
        // At zoom 400 the line covers device pixels 0 to 35, so the 30 read below hold five whole
        // periods.
        dc.LineTo(9, 0);
    }
    std::string runs;
    for (int x = 0; x < 30; ++x)
        runs += IsWhite(image, x, 0) ? '.' : '#';
    EXPECT_EQ(runs, "###...###...###...###...###...");
    EXPECT_TRUE(IsWhite(image, 0, 1));
}

TEST(DeviceContext, ZoomMappingPlacesMapRectangles)
{
    // A map rectangle (100, 60) - (200, 140) seen with the view scrolled to map point (40, 20).
    struct Case {
        int zoom;
        Rect device;
    };
    // At zoom 200 the left edge is (100 - 40) * 2 = 120 and the bottom (140 - 20) * 2 = 240.
    for (const Case& c : {Case{50, {30, 20, 80, 60}}, Case{100, {60, 40, 160, 120}}, Case{200, {120, 80, 320, 240}}}) {
        QImage image = WhiteImage(400, 300);
        {
            DeviceContext dc(&image);
            SetZoomMapping(dc, c.zoom, {40, 20});
            EXPECT_EQ(dc.LPtoDP(Rect{100, 60, 200, 140}), c.device);
            dc.SelectBrush(MakeNullBrush());
            dc.Rectangle(100, 60, 200, 140);
        }
        EXPECT_FALSE(IsWhite(image, c.device.left, c.device.top)) << c.zoom;
        EXPECT_FALSE(IsWhite(image, c.device.right - 1, c.device.bottom - 1)) << c.zoom;
        EXPECT_TRUE(IsWhite(image, c.device.right, c.device.bottom)) << c.zoom;
        EXPECT_TRUE(IsWhite(image, c.device.left - 1, c.device.top)) << c.zoom;
        EXPECT_TRUE(IsWhite(image, c.device.left + 1, c.device.top + 1)) << c.zoom;
    }
}

TEST(DeviceContext, ExtentsApplyOnlyInTheAnisotropicMode)
{
    QImage image = WhiteImage(4, 4);
    DeviceContext dc(&image);
    dc.SetViewportExt(200, 200);
    EXPECT_EQ(dc.LPtoDP(Point{10, 10}), (Point{10, 10}));
    dc.SetMapMode(MapMode::Anisotropic);
    // The result is the extent in force, {1, 1}: the 200 set before the mode change has not
    // survived.
    EXPECT_EQ(dc.SetViewportExt(0, 5), (Size{1, 1})); // a zero extent is refused
    dc.SetWindowExt(100, 100);
    dc.SetViewportExt(150, 50);
    // The axes scale separately: 10 * 150 / 100 = 15 and 10 * 50 / 100 = 5.
    EXPECT_EQ(dc.LPtoDP(Point{10, 10}), (Point{15, 5}));
    EXPECT_EQ(dc.DPtoLP(Point{15, 5}), (Point{10, 10}));
}

TEST(DeviceContext, SaveAndRestoreBringBackTheState)
{
    QImage image = WhiteImage(4, 4);
    DeviceContext dc(&image);
    dc.SelectPen({PS_DOT, 0, 0x123456});
    const int32_t level = dc.SaveDC();
    EXPECT_EQ(level, 1);
    dc.SelectPen({PS_SOLID, 3, 0xFF});
    dc.SetMapMode(MapMode::Anisotropic);
    dc.SetViewportExt(50, 50);
    dc.SetROP2(R2_XORPEN);
    dc.SaveDC();
    // Going back to level 1 also discards the save made after it, so the relative RestoreDC(-1)
    // below finds nothing left to restore.
    EXPECT_TRUE(dc.RestoreDC(level));
    EXPECT_EQ(dc.GetPen(), (LogPen{PS_DOT, 0, 0x123456}));
    EXPECT_EQ(dc.GetMapMode(), MapMode::Text);
    EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);
    EXPECT_FALSE(dc.RestoreDC(-1));
}

TEST(DeviceContext, HatchedBrushFillsWithThePatternOnTheBackground)
{
    QImage image = WhiteImage(16, 16);
    {
        DeviceContext dc(&image);
        dc.SetBkColor(MakeColorRef(0, 255, 0));
        // The hatch line falls in rows 0 and 8; the rows between take the background colour, not
        // the white already there.
        dc.FillRect({0, 0, 16, 16}, {BS_HATCHED, MakeColorRef(255, 0, 0), HS_HORIZONTAL});
    }
    EXPECT_EQ(image.pixel(3, 0), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(3, 8), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(3, 1), qRgb(0, 255, 0));
}

TEST(DeviceContext, RectangleFillsInsideItsFrame)
{
    QImage image = WhiteImage(20, 20);
    {
        DeviceContext dc(&image);
        dc.SelectPen({PS_SOLID, 0, 0});
        dc.SelectBrush(MakeSolidBrush(MakeColorRef(0, 0, 255)));
        // The frame runs from pixel 2 to 11 and the fill from 3 to 10, the right and bottom edges
        // being excluded.
        dc.Rectangle(2, 2, 12, 12);
    }
    EXPECT_EQ(image.pixel(2, 2), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(11, 11), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(3, 3), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(10, 10), qRgb(0, 0, 255));
    EXPECT_TRUE(IsWhite(image, 12, 12));
}

TEST(WindowSurface, WindowDrawingAsksForARepaint)
{
    WindowSurface surface(QSize(10, 10));
    int updates = 0;
    surface.SetUpdateHandler([&] { ++updates; });
    {
        WindowDC dc(surface);
        dc.MoveTo(0, 0);
        dc.LineTo(5, 0);
        // Drawing alone asks for nothing; the single request comes when the context is destroyed.
        EXPECT_EQ(updates, 0);
    }
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(IsWhite(surface.Image(), 1, 0));
}
