#include "model/ProgramState.h"
#include "platform/DeviceContext.h"
#include "shapes/AdjustableShape.h"
#include "shapes/Orientation.h"
#include "ShapeTestSupport.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <set>

namespace {

constexpr QRgb kBackground = 0xFF00FF00; // green: a pixel left unpainted shows it
constexpr uint32_t kFillRed = 0x0000FF;  // 0x00BBGGRR

QImage Canvas(int w = 140, int h = 100)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(kBackground);
    return image;
}

QImage Paint(CNodeShape& shape, int w = 140, int h = 100)
{
    QImage image = Canvas(w, h);
    {
        tw::DeviceContext dc(&image);
        shape.Draw(dc, 0, 0);
    }
    return image;
}

// The outline is drawn smoothed, so a one-pixel stroke of a horizontal edge may share its pixels with
// the rows above and below: a dark pixel in the column near the edge.
bool StrokedNear(const QImage& image, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy) {
        const QRgb p = image.pixel(x, y + dy);
        if (std::max({qRed(p), qGreen(p), qBlue(p)}) < 160)
            return true;
    }
    return false;
}

std::unique_ptr<CNodeShape> Placed(int32_t kind, const tw::Rect& r)
{
    auto shape = MakeShape(kind);
    shape->LayoutRect(r);
    shape->ResetAdjustPoint(r);
    shape->lineColor = 0; // black outline
    shape->fillColor = kFillRed;
    return shape;
}

TEST(ShapePainting, SolidFillAndOutline)
{
    auto shape = Placed(SHAPE_RECTANGLE, {20, 20, 120, 80});
    const QImage image = Paint(*shape);
    EXPECT_EQ(image.pixel(70, 50), 0xFFFF0000u);
    EXPECT_TRUE(StrokedNear(image, 70, 20)); // the stroke on the top edge
    EXPECT_FALSE(StrokedNear(image, 70, 50));
    EXPECT_EQ(image.pixel(10, 10), kBackground);
}

TEST(ShapePainting, NoFillLeavesTheInteriorEvenWithAGradient)
{
    auto shape = Placed(SHAPE_RECTANGLE, {20, 20, 120, 80});
    shape->fillStyle = kFillNone;
    shape->gradient = {1, 1, 1, 0xFFFFFF, 0};
    const QImage image = Paint(*shape);
    EXPECT_EQ(image.pixel(70, 50), kBackground);
    EXPECT_TRUE(StrokedNear(image, 70, 20));
}

TEST(ShapePainting, UnknownGradientPainterFillsNothing)
{
    auto shape = Placed(SHAPE_DIAMOND, {20, 20, 120, 80});
    shape->gradient = {1, 3, 1, 0xFFFFFF, 0};
    const QImage image = Paint(*shape);
    EXPECT_EQ(image.pixel(70, 50), kBackground);
}

TEST(ShapePainting, GradientPaintersRunBetweenTheColours)
{
    auto shape = Placed(SHAPE_RECTANGLE, {20, 20, 120, 80});
    shape->gradient = {1, 1, 1, 0x0000FF, 0xFF0000}; // red to blue, left to right
    QImage image = Paint(*shape);
    EXPECT_GT(qRed(image.pixel(23, 50)), 200);
    EXPECT_GT(qBlue(image.pixel(117, 50)), 200);
    shape->gradient = {1, 2, 1, 0x0000FF, 0xFF0000}; // top to bottom
    image = Paint(*shape);
    EXPECT_GT(qRed(image.pixel(70, 23)), 200);
    EXPECT_GT(qBlue(image.pixel(70, 77)), 200);
    shape->gradient = {1, 4, 1, 0x0000FF, 0xFF0000}; // red centre, blue around
    image = Paint(*shape);
    EXPECT_GT(qRed(image.pixel(70, 50)), 200);
    EXPECT_GT(qBlue(image.pixel(22, 22)), 150);
}

TEST(ShapePainting, HatchIsDrawnInTheFillColourOnWhite)
{
    auto shape = Placed(SHAPE_RECTANGLE, {20, 20, 120, 80});
    shape->fillStyle = 5;
    const QImage image = Paint(*shape);
    std::set<QRgb> colours;
    for (int y = 30; y < 70; ++y)
        for (int x = 30; x < 110; ++x)
            colours.insert(image.pixel(x, y));
    EXPECT_EQ(colours, (std::set<QRgb>{0xFFFF0000u, 0xFFFFFFFFu}));
}

TEST(ShapePainting, LineStylesOutsideTheTableStrokeSolid)
{
    auto shape = Placed(SHAPE_RECTANGLE, {20, 20, 120, 80});
    shape->fillStyle = kFillNone;
    shape->lineStyle = 7;
    const QImage solid = Paint(*shape);
    shape->lineStyle = 1;
    const QImage dashed = Paint(*shape);
    int solidGaps = 0;
    int dashGaps = 0;
    for (int x = 25; x < 115; ++x) {
        solidGaps += !StrokedNear(solid, x, 20);
        dashGaps += !StrokedNear(dashed, x, 20);
    }
    EXPECT_EQ(solidGaps, 0);
    EXPECT_GT(dashGaps, 10);
}

TEST(ShapePainting, QuarterTurnsBuildInTheTranspose)
{
    // A triangle turned right points its apex to the right edge's middle.
    auto triangle = Placed(SHAPE_TRIANGLE, {20, 30, 120, 70});
    triangle->ComposeOrientation(ORIENT_TURN_RIGHT);
    const QImage image = Paint(*triangle);
    EXPECT_EQ(image.pixel(110, 50), 0xFFFF0000u);
    EXPECT_EQ(image.pixel(110, 34), kBackground);
    EXPECT_EQ(image.pixel(25, 34), 0xFFFF0000u);

    // A circle is drawn unturned in every orientation.
    auto circle = Placed(SHAPE_CIRCLE, {20, 30, 120, 70});
    const QImage upright = Paint(*circle);
    circle->ComposeOrientation(ORIENT_TURN_RIGHT);
    EXPECT_EQ(Paint(*circle), upright);
}

// Paints a rectangle at (10, 10, 50, 50) through a mapping of window extent 200 to viewport 100.
QImage PaintMapped(bool printing)
{
    auto shape = Placed(SHAPE_RECTANGLE, {10, 10, 50, 50});
    QImage image = Canvas(140, 140);
    {
        tw::DeviceContext dc(&image, printing);
        dc.SetMapMode(tw::MapMode::Anisotropic);
        dc.SetWindowExt(200, 200);
        dc.SetViewportExt(100, 100);
        shape->Draw(dc, 0, 0);
    }
    return image;
}

TEST(ShapePainting, PrinterPagesScaleByTheExtents)
{
    Program().Reset();
    // On the screen the mapping alone halves the shape.
    QImage image = PaintMapped(false);
    EXPECT_EQ(image.pixel(15, 15), 0xFFFF0000u);
    EXPECT_EQ(image.pixel(35, 35), kBackground);
    // On a page prepared at the view's zoom the page scale is window / viewport extent: full size.
    image = PaintMapped(true);
    EXPECT_EQ(image.pixel(45, 45), 0xFFFF0000u);
    EXPECT_EQ(image.pixel(55, 55), kBackground);
    // A page printed at twice the view's zoom scales once more.
    Program().g_printZoom = 50;
    image = PaintMapped(true);
    EXPECT_EQ(image.pixel(90, 90), 0xFFFF0000u);
    EXPECT_EQ(image.pixel(105, 105), kBackground);
    // A ratio of 0 published by mistake leaves the viewport extent as it is.
    Program().g_printRatio = 0;
    image = PaintMapped(true);
    EXPECT_EQ(image.pixel(45, 45), 0xFFFF0000u);
    Program().Reset();
}

// The width of what is painted on the image.
int PaintedWidth(const QImage& image)
{
    int left = image.width();
    int right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != kBackground) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return right < left ? 0 : right - left + 1;
}

int HandleWidthAtZoom(int32_t zoom)
{
    RecordingView view;
    view.zoom = zoom;
    auto arrow = MakeShape(SHAPE_ARROW_RIGHT, &view);
    arrow->LayoutRect({0, 0, 40, 20});
    arrow->ResetAdjustPoint(arrow->rect); // handle at (30, 5)
    QImage image = Canvas(200, 100);
    {
        tw::DeviceContext dc(&image);
        dc.SetMapMode(tw::MapMode::Anisotropic);
        dc.SetWindowExt(100, 100);
        dc.SetViewportExt(zoom, zoom);
        arrow->DrawSelection(dc, {0, 0});
        EXPECT_EQ(dc.GetViewportExt(), (tw::Size{zoom, zoom}));
    }
    const tw::Point centre{tw::MulDiv(30, zoom, 100), tw::MulDiv(5, zoom, 100)};
    EXPECT_EQ(image.pixel(centre.x, centre.y), 0xFFFFFF00u) << "yellow inside";
    return PaintedWidth(image);
}

TEST(ShapePainting, HandleKeepsItsSizeAtEveryZoom)
{
    // The handle is the device's ellipse in a box 8 pixels across, whatever the zoom.
    QImage reference = Canvas(40, 40);
    {
        tw::DeviceContext dc(&reference);
        dc.Ellipse(10, 10, 18, 18);
    }
    const int expected = PaintedWidth(reference);
    ASSERT_GT(expected, 0);
    EXPECT_EQ(HandleWidthAtZoom(50), expected);
    EXPECT_EQ(HandleWidthAtZoom(400), expected);
    EXPECT_EQ(HandleWidthAtZoom(100), expected);
}

TEST(ShapePainting, GalleryOfEveryKindInEveryOrientation)
{
    const std::vector<int32_t> kinds = AllShapeKinds();
    constexpr int cell = 64;
    QImage gallery(cell * 16 + 8, cell * int(kinds.size()) + 8, QImage::Format_RGB32);
    gallery.fill(Qt::white);
    {
        tw::DeviceContext dc(&gallery);
        for (size_t row = 0; row < kinds.size(); ++row)
            for (int column = 0; column < 16; ++column) {
                const uint8_t state = uint8_t(column % 8);
                const tw::Rect r{column * cell + 8, int(row) * cell + 12, column * cell + cell - 4, int(row) * cell + cell - 4};
                auto shape = MakeShape(kinds[row]);
                shape->LayoutRect(r);
                shape->ResetAdjustPoint(r);
                shape->ComposeOrientation(state);
                shape->lineColor = 0x202020;
                shape->fillColor = 0xC06020;
                if (column < 8)
                    shape->gradient = {1, 1 << (column % 3), 1, 0xFFFFFF, 0xD08030};
                else
                    shape->fillStyle = column - 8 + 2;
                shape->Draw(dc, 0, 0);
            }
    }
    const QString path = QCoreApplication::applicationDirPath() + "/shape-gallery.png";
    ASSERT_TRUE(gallery.save(path));
    EXPECT_FALSE(QImage(path).isNull());
}

} // namespace
