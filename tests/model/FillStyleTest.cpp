/*
 * Paints gradients into small in-memory images and compares single pixels with colours worked out
 * by hand. The painters for paths take a Graphics and are checked within a tolerance, whereas the
 * previews draw on a DeviceContext in bands or rings and are mostly checked exactly or against
 * limits. In both, the variant decides how colorA and colorB are arranged. The caller picks the
 * painter that fits the style, which PaintRect does for the tests that use it.
 */
#include "model/FillStyle.h"
#include "platform/DeviceContext.h"
#include "platform/Graphics.h"
#include "support/TestImages.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace tw;

namespace {

// Red sits in the lowest byte of a ColorRef and blue in the third, the reverse of Qt's QRgb.
constexpr ColorRef kRed = 0x0000FF;
constexpr ColorRef kBlue = 0xFF0000;

// Paints a 200 by 20 rectangle at (0, 0) with the style's painter.
QImage PaintRect(const CFillStyle& fill)
{
    // Declared before the context, which draws on it through a pointer, so that the image is
    // destroyed last.
    QImage image = WhiteImage(200, 20);
    DeviceContext dc(&image);
    Graphics g(dc);
    GraphicsPath path;
    const QRectF box(0, 0, 200, 20);
    path.AddRectangle(box);
    switch (fill.style) {
    case CFillStyle::STYLE_HORIZONTAL:
        fill.FillLinearHorizontal(g, path, box);
        break;
    case CFillStyle::STYLE_VERTICAL:
        fill.FillLinearVertical(g, path, box);
        break;
    // A style other than the two linear ones gets the centre painter, which is given no box and
    // has only the path to go by.
    default:
        fill.FillPathGradient(g, path);
        break;
    }
    return image;
}

// Allows 3 levels per channel for rounding in the blend; x only labels a failure.
void ExpectNear(const QColor& actual, int r, int g, int b, int x)
{
    EXPECT_NEAR(actual.red(), r, 3) << "at " << x;
    EXPECT_NEAR(actual.green(), g, 3) << "at " << x;
    EXPECT_NEAR(actual.blue(), b, 3) << "at " << x;
}

} // namespace

TEST(FillStyle, DefaultsAndBlockRoundTrip)
{
    CFillStyle fill;
    // The block order is mode, style, variant, colorA, colorB, as the field checks below show with
    // five different values.
    EXPECT_EQ(fill.GetData(), (GradientBlock{2, 1, 1, 0xFFFFFF, 0}));
    CFillStyle other;
    other.CopyFrom({0, 4, 2, 0x123456, 0x654321});
    EXPECT_EQ(other.mode, 0);
    EXPECT_EQ(other.style, 4);
    EXPECT_EQ(other.variant, 2);
    EXPECT_EQ(other.colorA, 0x123456u);
    EXPECT_EQ(other.GetData(), (GradientBlock{0, 4, 2, 0x123456, 0x654321}));
}

TEST(FillStyle, DefaultHorizontalGradientFollowsTheBlend)
{
    const QImage image = PaintRect(CFillStyle{});
    // White to black: 40 % of the way at 30 % of the width, 60 % at half of it.
    ExpectNear(image.pixelColor(0, 10), 255, 255, 255, 0);
    // 40 % of the way from white to black leaves 255 x 0.6 = 153, and 60 % leaves 102. An even
    // ramp would give about 127 at pixel 100, far outside the tolerance, so these values also tell
    // the blend from a straight one.
    ExpectNear(image.pixelColor(60, 10), 153, 153, 153, 60);
    ExpectNear(image.pixelColor(100, 10), 102, 102, 102, 100);
    ExpectNear(image.pixelColor(199, 10), 0, 0, 0, 199);
}

TEST(FillStyle, LinearVariantsArrangeTheColours)
{
    // Variants 1 and 2 run one way, from A to B and from B to A. Variants 4 and 8 are mirrored: 4
    // has A at the edges and 8 has B there.
    struct Case {
        int32_t variant;
        int x;
        int r, g, b;
    };
    // Red and blue: variant 4 is red at both edges and blue in the middle, 40 % blue at a fifth.
    for (const Case& c : {Case{4, 0, 255, 0, 0}, Case{4, 40, 153, 0, 102}, Case{4, 100, 0, 0, 255},
                          Case{4, 160, 153, 0, 102}, Case{4, 199, 255, 0, 0}, Case{8, 0, 0, 0, 255},
                          Case{8, 100, 255, 0, 0}, Case{2, 0, 0, 0, 255}, Case{2, 199, 255, 0, 0}}) {
        CFillStyle fill;
        fill.variant = c.variant;
        fill.colorA = kRed;
        fill.colorB = kBlue;
        // Pixel 40 is 40 % of the half that ends at pixel 100. Variant 1's blend squeezed into
        // that half would reach its 40 % at pixel 30 already, so the mirrored blend has positions
        // of its own.
        ExpectNear(PaintRect(fill).pixelColor(c.x, 10), c.r, c.g, c.b, c.x);
    }
}

TEST(FillStyle, VerticalGradientRunsDownwards)
{
    QImage image = WhiteImage(20, 200);
    {
        DeviceContext dc(&image);
        Graphics g(dc);
        GraphicsPath path;
        path.AddRectangle(QRectF(0, 0, 20, 200));
        // The 200 pixels now lie along y, so y = 100 has the same 60 % and the same value, 102, as
        // x = 100 in the horizontal test.
        CFillStyle{}.FillLinearVertical(g, path, QRectF(0, 0, 20, 200));
    }
    ExpectNear(image.pixelColor(10, 0), 255, 255, 255, 0);
    ExpectNear(image.pixelColor(10, 100), 102, 102, 102, 100);
}

TEST(FillStyle, OtherVariantsPaintNothing)
{
    for (int32_t variant : {3, 5, 6, 7}) {
        CFillStyle fill;
        fill.variant = variant;
        // The default colorA is white and would not show on the white image; red makes an unwanted
        // fill visible.
        fill.colorA = kRed;
        EXPECT_EQ(PaintRect(fill), WhiteImage(200, 20)) << variant;
        QImage preview = WhiteImage(100, 10);
        {
            DeviceContext dc(&preview);
            fill.DrawPreviewHorizontal(dc, {0, 0, 100, 10});
            fill.DrawPreviewVertical(dc, {0, 0, 100, 10});
        }
        EXPECT_EQ(preview, WhiteImage(100, 10)) << variant;
    }
}

TEST(FillStyle, CentreGradientUsesTheBlendFromOutlineToCentre)
{
    CFillStyle fill;
    fill.style = CFillStyle::STYLE_CENTRE;
    fill.colorA = kRed;
    fill.colorB = kBlue;
    // An odd size gives the square a true middle pixel, (50, 50), where the pure centre colour is
    // expected.
    QImage image = WhiteImage(101, 101);
    {
        DeviceContext dc(&image);
        Graphics g(dc);
        GraphicsPath path;
        path.AddRectangle(QRectF(0, 0, 101, 101));
        fill.FillPathGradient(g, path);
        // Variant 4 has no colours of its own: the brush's defaults (white) fill it.
        fill.variant = 4;
        GraphicsPath corner;
        corner.AddRectangle(QRectF(80, 80, 21, 21));
        fill.FillPathGradient(g, corner);
    }
    // colorA belongs to the centre and colorB to the outline. Pixel 15 below is 30 % of the 50
    // pixels inwards, where 40 % red is 102 and 60 % blue is 153.
    ExpectNear(image.pixelColor(50, 50), 255, 0, 0, 50);
    ExpectNear(image.pixelColor(0, 50), 0, 0, 255, 0);
    // 30 % of the way in from the outline the centre colour has 40 %.
    ExpectNear(image.pixelColor(15, 50), 102, 0, 153, 15);
    // The first fill left a mix of red and blue here, so white proves that the second fill did
    // paint and did not skip the variant.
    ExpectNear(image.pixelColor(90, 90), 255, 255, 255, 90);
}

TEST(FillStyle, LinearPreviewBandsFromBlackToWhite)
{
    CFillStyle fill;
    fill.colorA = 0;
    fill.colorB = 0xFFFFFF;
    // There are 256 bands for 100 pixels, so a later band covers an earlier one: band 2 starts at
    // 200 / 256 = 0 and hides bands 0 and 1, while band 3 starts at 300 / 256 = 1.
    QImage image = WhiteImage(100, 4);
    {
        DeviceContext dc(&image);
        fill.DrawPreviewHorizontal(dc, {0, 0, 100, 4});
    }
    // Increments of 1.0: band k has colour k. A band starts at k x 100 / 256 truncated, so bands 0-2 all
    // start at pixel 0 and the last band, 255, ends the preview.
    EXPECT_EQ(image.pixel(0, 0), qRgb(2, 2, 2));
    EXPECT_EQ(image.pixel(99, 0), qRgb(255, 255, 255));
    // Levels may be skipped from one pixel to the next, but rounding of the band starts must not
    // make the ramp go back.
    for (int x = 1; x < 100; ++x)
        EXPECT_GE(qRed(image.pixel(x, 0)), qRed(image.pixel(x - 1, 0))) << x;
    // Variant 2 is the mirror image.
    fill.variant = 2;
    {
        // The image is not cleared first. Pixel 0 has to go from 2 to 253 and pixel 99 from 255 to
        // 0, so this preview must cover the first one at both ends.
        DeviceContext dc(&image);
        fill.DrawPreviewHorizontal(dc, {0, 0, 100, 4});
    }
    // Bands 254 and 255 shrink to nothing at the left edge: band 253 is the last one seen.
    EXPECT_EQ(image.pixel(0, 0), qRgb(253, 253, 253));
    EXPECT_EQ(image.pixel(99, 0), qRgb(0, 0, 0));
}

TEST(FillStyle, PreviewOfEqualColoursDarkensByAtMostOneStep)
{
    for (int32_t variant : {1, 2, 4, 8}) {
        CFillStyle fill;
        fill.variant = variant;
        fill.colorA = fill.colorB = MakeColorRef(100, 100, 100);
        // On a white image, a row that no band covers would read 255 and break the upper limit, so
        // the limits also show that the bands leave no gap.
        QImage image = WhiteImage(64, 64);
        {
            DeviceContext dc(&image);
            fill.DrawPreviewVertical(dc, {0, 0, 64, 64});
        }
        for (int y = 0; y < 64; ++y) {
            // Equal colours need not give an increment of exactly zero, so a drift from 100 down
            // to 99 is accepted.
            EXPECT_GE(qRed(image.pixel(5, y)), 99) << variant << " " << y;
            EXPECT_LE(qRed(image.pixel(5, y)), 100) << variant << " " << y;
        }
    }
}

TEST(FillStyle, MirroredPreviewShowsTheOuterColourAtBothEdges)
{
    CFillStyle fill;
    fill.variant = 4;
    fill.colorA = 0;
    fill.colorB = 0xFFFFFF;
    QImage image = WhiteImage(256, 2);
    {
        DeviceContext dc(&image);
        fill.DrawPreviewHorizontal(dc, {0, 0, 256, 2});
    }
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(255, 0), qRgb(0, 0, 0));
    // The halves meet near pixel 127, where colorB is almost reached. A limit is used because the
    // exact level there depends on how the bands are rounded.
    EXPECT_GT(qRed(image.pixel(127, 0)), 250);
}

TEST(FillStyle, CentrePreviewRingsRunFromOutsideToInside)
{
    // A probe of (-1, -1) means none: a rectangular outline fills the whole area and has no corner
    // outside it.
    struct Case {
        int32_t outline;
        QPoint outsideProbe; // inside the rectangle, outside the outline
    };
    for (const Case& c : {Case{CFillStyle::OUTLINE_RECTANGLE, {-1, -1}}, Case{CFillStyle::OUTLINE_ROUND_RECT, {1, 1}},
                          Case{CFillStyle::OUTLINE_ELLIPSE, {3, 3}}}) {
        CFillStyle fill;
        fill.colorA = kRed;
        fill.colorB = kBlue;
        QImage image(128, 128, QImage::Format_RGB32);
        // Black, so that white at the probe shows that the preview itself paints the area outside
        // the outline.
        image.fill(Qt::black);
        {
            DeviceContext dc(&image);
            // The rings start at colorB. One increment on, red is 256 / 85 = 3.01 and blue is 255
            // - 3.01 = 251.99, which truncate to 3 and 251.
            fill.DrawPreviewCentre(dc, {0, 0, 128, 128}, c.outline, 30, 30);
        }
        // Steps of half a pixel: the second ring still reaches the top row, one increment on
        // (red +256/85, blue -256/85).
        EXPECT_EQ(image.pixel(64, 0), qRgb(3, 0, 251)) << c.outline;
        const QColor centre = image.pixelColor(64, 64);
        // The innermost rings come close to colorA; the limits leave room for the last one not to
        // land on the pure colour.
        EXPECT_GT(centre.red(), 240) << c.outline;
        EXPECT_LT(centre.blue(), 15) << c.outline;
        if (c.outsideProbe.x() >= 0) {
            EXPECT_EQ(image.pixel(c.outsideProbe), qRgb(255, 255, 255)) << c.outline;
        }
    }
}
