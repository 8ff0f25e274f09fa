/*
 * Tests whether points and rectangles hit a path's area or its drawn outline, then draws curves
 * and a filled path through a scaled device context and reads the pixels.
 */
#include "platform/DeviceContext.h"
#include "platform/GraphicsPaths.h"
#include "support/TestImages.h"

#include <gtest/gtest.h>

TEST(GraphicsPathHits, AreaAndOutlineWithAPen)
{
    tw::GraphicsPath band;
    const QPointF triangle[3] = {{0, 0}, {100, 0}, {0, 100}};
    band.AddPolygon(triangle, 3);
    EXPECT_TRUE(band.IsVisible({20, 20}));
    // Inside the bounding box but beyond the slanted side, where x + y = 100.
    EXPECT_FALSE(band.IsVisible({80, 80}));
    EXPECT_TRUE(band.IsOutlineVisible({50, 1.5}, 4));  // within half the pen of the top edge
    EXPECT_FALSE(band.IsOutlineVisible({50, 3}, 4));
    EXPECT_FALSE(band.IsOutlineVisible({20, 20}, 4)); // inside, but away from the outline

    tw::GraphicsPath line;
    line.AddLine({0, 0}, {100, 0});
    EXPECT_FALSE(line.IsVisible({50, 0}));
    EXPECT_TRUE(line.IsOutlineVisible({50, 1}, 4));
    // The point is 2 units past the end, just where a round or square cap of half the pen's width
    // would reach.
    EXPECT_FALSE(line.IsOutlineVisible({102, 0}, 4)); // flat ends
    // The line encloses no area, so crossing the rectangle is enough for a hit.
    EXPECT_TRUE(line.Intersects(QRectF(40, -5, 10, 10)));
    EXPECT_FALSE(line.Intersects(QRectF(40, 5, 10, 10)));
}

TEST(DeviceContextPaths, PolyBezierAndFilledPathFollowTheMapping)
{
    QImage image = WhiteImage(200, 200);
    {
        tw::DeviceContext dc(&image);
        dc.SetMapMode(tw::MapMode::Anisotropic);
        dc.SetWindowExt(100, 100);
        dc.SetViewportExt(200, 200); // two pixels a unit
        // Device context colours are 0x00BBGGRR, so this pen is red.
        dc.SelectPen({tw::PS_SOLID, 0, 0x0000FF});
        const tw::Point straight[4] = {{0, 10}, {30, 10}, {60, 10}, {90, 10}};
        dc.PolyBezier(straight, 4);
        dc.PolyBezier(straight, 3); // not 1 + 3n points: nothing
        dc.SelectBrush(tw::MakeSolidBrush(0x00FF00));
        QPainterPath box;
        // Units 50 to 70 become pixels 100 to 140, so (120, 120) shows the fill and (150, 150) is
        // outside.
        box.addRect(50, 50, 20, 20);
        dc.StrokeAndFillPath(box);
    }
    EXPECT_EQ(image.pixel(100, 20), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(100, 24), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(120, 120), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(100, 120), qRgb(255, 0, 0)); // the outline at x = 50 units
    EXPECT_EQ(image.pixel(150, 150), qRgb(255, 255, 255));
}
