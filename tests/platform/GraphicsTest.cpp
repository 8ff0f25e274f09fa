/*
 * Checks path geometry, drawing and brush colours by their results. The path tests ask the
 * underlying QPainterPath for its position, elements, bounds and containment. The drawing tests
 * paint on a small white QImage in an inner block, so that the Graphics and then its DeviceContext
 * are destroyed before the pixels are read. Colours go in as 0xAARRGGBB and come back as qRgb
 * values.
 */
#include "platform/DeviceContext.h"
#include "platform/Graphics.h"
#include "platform/GraphicsBrushes.h"
#include "platform/GraphicsPaths.h"
#include "support/TestImages.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace tw;

TEST(GraphicsPath, ArcsRunClockwiseFromTheXAxis)
{
    GraphicsPath path;
    const QRectF box(0, 0, 200, 100);
    // Angle 0 is (200, 50). With y growing downwards, 90 degrees clockwise ends at the bottom of
    // the box, (100, 100); the other direction would end at (100, 0).
    path.AddArc(box, 0, 90);
    EXPECT_NEAR(path.Path().currentPosition().x(), 100, 1e-6);
    EXPECT_NEAR(path.Path().currentPosition().y(), 100, 1e-6);
    // A true angle of 45 degrees on a flat ellipse lies on the diagonal through the centre.
    const QPointF p = EllipsePoint(box, 45);
    // The centre is (100, 50). Scaling a circle's 45 degree point instead would give offsets of
    // about 70.7 and 35.4, which are not equal.
    EXPECT_NEAR(p.x() - 100, p.y() - 50, 1e-6);
}

TEST(GraphicsPath, LinesJoinTheOpenFigureAndClosedShapesStandAlone)
{
    GraphicsPath path;
    path.AddLine({0, 0}, {10, 0});
    path.AddLine({10, 10}, {0, 10}); // joined by a line from (10, 0)
    path.CloseFigure();
    // Two unjoined lines would enclose no area, so holding (5, 5) shows that they became one
    // square.
    EXPECT_TRUE(path.Path().contains(QPointF(5, 5)));
    path.AddRectangle(QRectF(20, 20, 10, 10));
    EXPECT_EQ(path.GetBounds(), QRectF(0, 0, 30, 30));
    // Alternate filling: a second rectangle over the first one makes a hole.
    path.AddRectangle(QRectF(22, 22, 6, 6));
    EXPECT_FALSE(path.Path().contains(QPointF(25, 25)));
}

TEST(GraphicsPath, CurvesPassThroughTheirPoints)
{
    GraphicsPath path;
    const QPointF points[] = {{0, 0}, {50, 40}, {100, 0}};
    path.AddCurve(points, 3);
    EXPECT_EQ(path.Path().currentPosition(), QPointF(100, 0));
    // Element 0 is the move to (0, 0), and each cubic adds two control points and an end point, so
    // index 3 ends the first segment.
    const QPainterPath& p = path.Path();
    // The curve's middle point is the element that ends the first segment.
    EXPECT_EQ(QPointF(p.elementAt(3).x, p.elementAt(3).y), QPointF(50, 40));
}

TEST(GraphicsPath, WindingOutlineMergesOverlappingFigures)
{
    // Two overlapping squares: filled alternately their overlap is a hole, as one outline it is inside.
    GraphicsPath path;
    path.AddRectangle(QRectF(0, 0, 20, 20));
    path.AddRectangle(QRectF(10, 10, 20, 20));
    EXPECT_FALSE(path.Path().contains(QPointF(15, 15)));
    path.WindingOutline();
    EXPECT_TRUE(path.Path().contains(QPointF(15, 15)));
    EXPECT_TRUE(path.Path().contains(QPointF(25, 25)));
    // This point is within the bounds but in neither square, so the merged outline must not be
    // just the bounding box.
    EXPECT_FALSE(path.Path().contains(QPointF(25, 5)));
    EXPECT_EQ(path.GetBounds(), QRectF(0, 0, 30, 30));

    // A self-crossing star keeps its centre under the winding rule.
    GraphicsPath star;
    const QPointF points[] = {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}, {50, 0}};
    star.AddPolygon(points, 6);
    // The star's lines go round the centre twice: an even count is outside under alternate
    // filling, a winding number of 2 is inside.
    EXPECT_FALSE(star.Path().contains(QPointF(50, 50)));
    star.WindingOutline();
    EXPECT_TRUE(star.Path().contains(QPointF(50, 50)));
}

TEST(Graphics, DrawsThroughWorldTransformAndDeviceMapping)
{
    QImage image = WhiteImage(80, 80);
    {
        DeviceContext dc(&image);
        dc.SetMapMode(MapMode::Anisotropic);
        dc.SetWindowExt(100, 100);
        dc.SetViewportExt(200, 200);
        Graphics g(dc);
        g.TranslateTransform(5, 5);
        // The mapping gives 200 / 100 = 2 pixels a unit. Moved by 5, the square spans units 5 to
        // 15, which is pixels 10 to 29; pixels 9 and 30 are the first ones outside.
        g.FillRectangle(SolidFillBrush(0xFF0000FF), QRectF(0, 0, 10, 10));
        // A scale of zero is refused and the earlier scale stays in force.
        EXPECT_FALSE(g.SetPageScale(0));
        EXPECT_EQ(g.GetPageScale(), 1.0);
    }
    EXPECT_EQ(image.pixel(10, 10), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(29, 29), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(30, 30), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(9, 9), qRgb(255, 255, 255));
}

TEST(Graphics, DotPenLeavesGaps)
{
    QImage image = WhiteImage(60, 10);
    {
        DeviceContext dc(&image);
        Graphics g(dc);
        GraphicsPen pen;
        pen.width = 2;
        pen.dashStyle = DashStyle::Dot;
        g.DrawLine(pen, {0, 5}, {60, 5});
    }
    int inked = 0;
    for (int x = 0; x < 40; ++x)
        inked += image.pixel(x, 5) != qRgb(255, 255, 255);
    // The exact dot pattern is left open. A solid line would ink all 40 pixels and a missing one
    // none, so 13 to 27 counts as dotted.
    EXPECT_GT(inked, 12);
    EXPECT_LT(inked, 28);
}

TEST(GraphicsBrushes, HatchPaintsForeOnBackAndAnUnknownStyleNothing)
{
    QImage image = WhiteImage(16, 16);
    {
        DeviceContext dc(&image);
        Graphics g(dc);
        g.FillRectangle(HatchFillBrush(1, 0xFFFF0000, 0xFF00FF00), QRectF(0, 0, 8, 16)); // vertical lines
        g.FillRectangle(HatchFillBrush(53, 0xFFFF0000, 0xFF00FF00), QRectF(8, 0, 8, 16));
    }
    EXPECT_EQ(image.pixel(0, 3), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(1, 3), qRgb(0, 255, 0));
    // The unknown style leaves out even its back colour, so the right half stays white.
    EXPECT_EQ(image.pixel(12, 3), qRgb(255, 255, 255));
}

TEST(GraphicsBrushes, BlendInterpolatesBetweenItsPositions)
{
    // Factors come first, then positions. 0.4 is halfway between positions 0.3 and 0.5, so its
    // factor is halfway between 0.4 and 0.6. A blend without entries returns the position itself.
    const Blend blend{{0.0, 0.4, 0.6, 1.0}, {0.0, 0.3, 0.5, 1.0}};
    EXPECT_DOUBLE_EQ(blend.FactorAt(0.3), 0.4);
    EXPECT_NEAR(blend.FactorAt(0.4), 0.5, 1e-12);
    EXPECT_DOUBLE_EQ(blend.FactorAt(1.0), 1.0);
    EXPECT_DOUBLE_EQ(Blend{}.FactorAt(0.25), 0.25);
    // 0.4 * 255 = 102, which is 0x66 in each colour channel.
    EXPECT_EQ(MixArgb(0xFF000000, 0xFFFFFFFF, 0.4), 0xFF666666u);
}

TEST(GraphicsBrushes, PathGradientRunsFromOutlineToCentre)
{
    QImage image = WhiteImage(101, 101);
    {
        DeviceContext dc(&image);
        Graphics g(dc);
        GraphicsPath path;
        path.AddEllipse(QRectF(0, 0, 100, 100));
        PathGradientBrush brush(path);
        EXPECT_NEAR(brush.CenterPoint().x(), 50, 0.5);
        brush.SetCenterColor(0xFFFF0000);
        brush.SetSurroundColor(0xFF0000FF);
        g.FillPath(brush, path);
    }
    const QColor centre = image.pixelColor(50, 50);
    EXPECT_GT(centre.red(), 240);
    EXPECT_LT(centre.blue(), 15);
    // About 1.5 of the 50 pixels from outline to centre, so roughly 3 percent of the centre colour
    // is mixed in; the limits leave room for that.
    const QColor edge = image.pixelColor(50, 1);
    EXPECT_LT(edge.red(), 20);
    EXPECT_GT(edge.blue(), 235);
    EXPECT_EQ(image.pixel(2, 2), qRgb(255, 255, 255)); // outside the ellipse
}
