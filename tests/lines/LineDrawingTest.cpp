// Drawing relationship lines: the painted route and arrowheads, the hidden line, hit tests, the clip
// test, selection handles and the overview.
#include "LineTestSupport.h"

#include "platform/DeviceContext.h"
#include "support/TestImages.h"

#include <QCoreApplication>
#include <cstdlib>

namespace {

// The colours are written as ARGB with full alpha, the form that the lines' color field takes.
constexpr uint32_t kRed = 0xFFD02020, kBlue = 0xFF2040D0, kGreen = 0xFF20A040;

// Smoothing and rounding may shift a painted colour, so each channel may be off by up to 39. Alpha
// is not compared.
bool Near(QRgb pixel, uint32_t argb)
{
    const QColor want = QColor::fromRgba(argb);
    return std::abs(qRed(pixel) - want.red()) < 40 && std::abs(qGreen(pixel) - want.green()) < 40 &&
           std::abs(qBlue(pixel) - want.blue()) < 40;
}

// Unlike Near this allows no tolerance, so even a faint smoothed edge counts as painted.
bool White(QRgb pixel)
{
    return qRed(pixel) == 255 && qGreen(pixel) == 255 && qBlue(pixel) == 255;
}

// Whether a pixel of the 3 by 3 square around p has the colour: thin smoothed lines spread over two.
bool NearAround(const QImage& image, tw::Point p, uint32_t argb)
{
    // The square reaches one pixel beyond p on each side, so p must not lie on the image's border.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (Near(image.pixel(p.x + dx, p.y + dy), argb))
                return true;
    return false;
}

// Averages only the tip and the two back corners, entries 0 to 2; entry 3 is the middle of the
// base. The result lies well inside the head: (300, 100), (283, 105) and (283, 95) give (288, 100)
// after integer division.
tw::Point Centroid(const tw::Point arrow[5])
{
    return {(arrow[0].x + arrow[1].x + arrow[2].x) / 3, (arrow[0].y + arrow[1].y + arrow[2].y) / 3};
}

} // namespace

using LineDrawing = LineFixture;

TEST_F(LineDrawing, LinesOfEachShapeAreDrawnWithTheirArrowheadsAndAHiddenOneIsNot)
{
    CTopic* a = Topic({40, 40, 140, 80});
    CTopic* b = Topic({420, 40, 520, 80});
    CTopic* c = Topic({420, 260, 520, 300});
    CRelationLine* curve = Line(LINE_CURVE, a, ANCHOR_RIGHT, b, ANCHOR_LEFT);
    curve->SetControlPoint(CRelationLine::HANDLE_CONTROL1, 200, 0, 1);
    curve->SetControlPoint(CRelationLine::HANDLE_CONTROL2, 360, 120, 1);
    curve->color = kRed;
    curve->lineWidth = 3;
    curve->arrowMode = CRelationLine::ARROW_AT_END1;
    // Colour, width and arrow mode are plain field writes, so the path is built again after them,
    // before the arrowhead and the shortened stroke are read.
    curve->BuildPath(CRelationLine::kBuild);
    // It leaves a at (90, 80), the middle of the bottom side, and enters c at (420, 280), the
    // middle of the left side, so a single corner at (90, 280) is enough.
    CRelationLine* elbow = Line(LINE_ELBOW, a, ANCHOR_BOTTOM, c, ANCHOR_LEFT);
    elbow->color = kBlue;
    elbow->lineWidth = 2;
    elbow->arrowMode = CRelationLine::ARROW_BOTH;
    elbow->BuildPath(CRelationLine::kBuild);
    CRelationLine* toPoint = Line(LINE_STRAIGHT, b, ANCHOR_BOTTOM, nullptr, 0, {}, {470, 200});
    toPoint->color = kGreen;
    toPoint->lineWidth = 2;
    toPoint->arrowMode = CRelationLine::ARROW_AT_END1;
    toPoint->BuildPath(CRelationLine::kBuild);
    CRelationLine* hidden = Line(LINE_STRAIGHT, nullptr, 0, nullptr, 0, {40, 360}, {300, 360});
    // Zero alpha hides the line while its visible field stays as it was.
    hidden->color = 0x00000000;

    QImage image = WhiteImage(560, 400);
    {
        // The inner scope destroys the device context before the image is saved and its pixels are
        // read.
        tw::DeviceContext dc(&image);
        dc.SelectPen({tw::PS_SOLID, 1, 0xA0A0A0});
        dc.SelectBrush(tw::MakeNullBrush());
        for (void* entry : sheet.topics) {
            const tw::Rect& r = static_cast<CTopic*>(entry)->rect;
            dc.Rectangle(r.left, r.top, r.right, r.bottom);
        }
        int32_t x = 0, y = 0;
        sheet.Draw(dc, x, y, {0, 0, 560, 400});
    }
    ASSERT_TRUE(image.save(QCoreApplication::applicationDirPath() + "/relationship-lines.png"));
    const auto at = [&image](tw::Point p) { return image.pixel(p.x, p.y); };

    // The curve bends up from its start and ends in an arrowhead whose base the drawn curve stops at.
    EXPECT_TRUE(NearAround(image, curve->GetMidPoint(), kRed));
    EXPECT_TRUE(Near(at(Centroid(curve->endArrow)), kRed));
    EXPECT_EQ(curve->drawPoints[3], curve->endArrow[3]);
    // points keeps the full route up to the topic, while drawPoints holds the shortened stroke.
    EXPECT_NE(curve->drawPoints[3], curve->points[3]);
    // The elbow runs down from the first topic and into the third from the left, with two arrowheads.
    ASSERT_EQ(elbow->segmentCount, 2);
    EXPECT_EQ(elbow->points[1], (tw::Point{90, 280}));
    EXPECT_TRUE(Near(at({90, 200}), kBlue));
    EXPECT_TRUE(Near(at({300, 280}), kBlue));
    EXPECT_TRUE(Near(at(Centroid(elbow->startArrow)), kBlue));
    EXPECT_TRUE(Near(at(Centroid(elbow->endArrow)), kBlue));
    EXPECT_TRUE(White(at({300, 200})));
    // The straight line to a free point.
    EXPECT_TRUE(NearAround(image, {470, 140}, kGreen));
    EXPECT_TRUE(Near(at(Centroid(toPoint->endArrow)), kGreen));
    // The hidden line is not painted, but is still hit.
    EXPECT_TRUE(White(at({170, 360})));
    EXPECT_EQ(hidden->HitTest({170, 360}), 1);
}

TEST_F(LineDrawing, ArrowheadsAreSizedFromTheWidthAndHitTestsUseAPenOfAtLeastFour)
{
    CRelationLine* line = Line(LINE_STRAIGHT, nullptr, 0, nullptr, 0, {100, 100}, {300, 100});
    line->arrowMode = CRelationLine::ARROW_BOTH;
    line->BuildPath(CRelationLine::kBuild);
    // Width 1: length 2 + 15, half-width 1 + 4.
    EXPECT_EQ(line->endArrow[0], (tw::Point{300, 100}));
    EXPECT_EQ(line->endArrow[3], (tw::Point{283, 100}));
    EXPECT_EQ(line->endArrow[1], (tw::Point{283, 105}));
    EXPECT_EQ(line->endArrow[2], (tw::Point{283, 95}));
    EXPECT_EQ(line->drawPoints[0], (tw::Point{117, 100}));
    // The route itself stays at y 100; the bounds reach up to 95 to take in the arrowheads'
    // corners.
    EXPECT_EQ(line->rect.top, 95);

    struct Case {
        tw::Point p;
        int32_t hit;
    };
    // A pen of 4 reaches 2 to either side, so offsets 1 and 2 hit and 3 misses. At x 287 and 113,
    // 13 from a tip, a head is 5 * 13 / 17, about 3.8, high on each side, so an offset of 3 hits
    // there.
    for (const Case& c : {Case{{200, 101}, 1}, Case{{200, 98}, 1}, Case{{200, 103}, 0}, Case{{287, 103}, 1},
                          Case{{113, 97}, 1}, Case{{320, 100}, 0}})
        EXPECT_EQ(line->HitTest(c.p), c.hit) << c.p.x << "," << c.p.y;
    line->visible = 0;
    EXPECT_EQ(line->HitTest({200, 100}), 0);
}

TEST_F(LineDrawing, TheClipTestLooksAtTheEndsAndTheRoute)
{
    CRelationLine* line = Line(LINE_STRAIGHT, nullptr, 0, nullptr, 0, {100, 100}, {900, 100});
    EXPECT_TRUE(line->TouchesRect({450, 80, 500, 120})) << "the route crosses it";
    // The end at (100, 100) is 5 away from the corner in both directions, inside the margin of 1 +
    // 10.
    EXPECT_TRUE(line->TouchesRect({0, 0, 95, 95})) << "near an end, within the width and 10";
    EXPECT_FALSE(line->TouchesRect({450, 200, 500, 300}));
    // The same rectangle was touched above, so only the visible field can change the answer.
    line->visible = 0;
    EXPECT_FALSE(line->TouchesRect({450, 80, 500, 120}));
}

TEST_F(LineDrawing, TheHandlesUseThePrimaryBrushOnceAndTheOverviewDrawsWhite)
{
    CRelationLine* line = Line(LINE_CURVE, nullptr, 0, nullptr, 0, {20, 20}, {180, 120});
    line->primary = 1;
    QImage image = WhiteImage(200, 150);
    {
        tw::DeviceContext dc(&image);
        line->DrawSelection(dc, {0, 0});
    }
    // Drawing the handles clears the mark, so the order of the two DrawSelection calls matters.
    EXPECT_EQ(line->primary, 0);
    EXPECT_EQ(image.pixel(20, 20) & 0xFFFFFF, 0xFFD75Du) << "the primary brush, 0x5DD7FF as a Windows colour";
    EXPECT_EQ(image.pixel(line->points[1].x, line->points[1].y) & 0xFFFFFF, 0xFFFF00u) << "yellow control handle";
    {
        // The image is not cleared in between: the pixel at (20, 20) still has the primary colour,
        // so finding white there proves that the handle was painted again and is not just
        // background.
        tw::DeviceContext dc(&image);
        line->DrawSelection(dc, {0, 0});
    }
    EXPECT_EQ(image.pixel(20, 20) & 0xFFFFFF, 0xFFFFFFu) << "white once the primary mark was shown";

    QImage overview(200, 150, QImage::Format_RGB32);
    // On a black ground the white line can be told from an unpainted pixel.
    overview.fill(Qt::black);
    {
        tw::DeviceContext dc(&overview);
        line->DrawOverviewLines(dc, {0, 0});
    }
    const tw::Point mid = line->GetMidPoint();
    EXPECT_EQ(overview.pixel(mid.x, mid.y) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(LineDrawing, ATopicHungOnASelectedLineDrawsItsLinkFromTheMidpoint)
{
    CRelationLine* line = Line(LINE_STRAIGHT, nullptr, 0, nullptr, 0, {20, 100}, {180, 100});
    const tw::Point mid = line->GetMidPoint();
    CTopic* hung = Topic({mid.x - 20, 20, mid.x + 20, 40}); // straight above the midpoint
    // The link is set from both sides by hand: the topic names the line as its connector, and the
    // line lists the topic.
    hung->connector = line;
    line->attached.Add(hung);
    line->Select(1, 0, 0);
    QImage image = WhiteImage(200, 150);
    // The copy keeps the white pixels when the original is painted, for the comparison at the end.
    const QImage blank = image;
    {
        tw::DeviceContext dc(&image);
        line->DrawAttachLink(dc, {0, 0});
    }
    // The XOR dots of the link run from the midpoint up to the topic's centre.
    int linked = 0;
    for (int y = 31; y < mid.y; ++y)
        linked += !White(image.pixel(mid.x, y));
    // The topic's centre is (100, 30) and the midpoint (100, 100), so 69 pixels are scanned and
    // more than 23 must be painted. A dotted link leaves gaps, so not all of them can be expected.
    EXPECT_GT(linked, (mid.y - 31) / 3);
    {
        tw::DeviceContext dc(&image);
        line->DrawAttachLink(dc, {0, 0}); // drawn twice, it is gone
    }
    EXPECT_EQ(image, blank);
}
