#include "BranchTestSupport.h"

#include "platform/DeviceContext.h"
#include "support/TestImages.h"

#include <QCoreApplication>
#include <cstdlib>

namespace {

constexpr uint32_t kRed = 0xFFD02020, kBlue = 0xFF2040D0, kGreen = 0xFF20A040, kMagenta = 0xFFC020C0,
                   kOrange = 0xFFF08020, kPurple = 0xFF6030A0;

bool Near(QRgb pixel, uint32_t argb)
{
    const QColor want = QColor::fromRgba(argb);
    return std::abs(qRed(pixel) - want.red()) < 40 && std::abs(qGreen(pixel) - want.green()) < 40 &&
           std::abs(qBlue(pixel) - want.blue()) < 40;
}

bool White(QRgb pixel)
{
    return qRed(pixel) == 255 && qGreen(pixel) == 255 && qBlue(pixel) == 255;
}

tw::Point Halfway(tw::Point a, tw::Point b)
{
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

} // namespace

TEST_F(BranchFixture, TreeOfEveryShapeRendersItsBranches)
{
    CTopic* root = Root({250, 170, 350, 210}, LAYOUT_RADIAL);
    // Each line ends at its own place on the root, so that the probes see one line each.
    const auto styled = [&](tw::Rect r, uint8_t shape, uint32_t colour, uint8_t third, uint8_t fourth,
                            uint8_t arrows, uint8_t endAnchor) {
        CTopic* child = Child(root, r);
        CBranchLine& line = child->branchLine;
        line.Restyle(0);
        line.SetAnchor(1, endAnchor, 0);
        line.color = colour;
        line.lineWidth = 3;
        line.taper[2] = third;
        line.taper[3] = fourth;
        line.arrowMode = arrows;
        line.SetLineShape(shape, 1);
        return child;
    };
    CTopic* band = styled({480, 40, 560, 70}, LINE_CURVE, kRed, 0, 5, 0, ANCHOR_TOP_RIGHT);
    CTopic* wedge = styled({480, 175, 560, 205}, LINE_STRAIGHT, kBlue, 0, 5, 2, ANCHOR_RIGHT);
    ASSERT_EQ(wedge->branchLine.drawPoints[3], (tw::Point{371, 190})); // the arrowhead's base
    CTopic* elbow = styled({480, 300, 560, 330}, LINE_ELBOW, kGreen, 0, 0, 1, ANCHOR_BOTTOM);
    CTopic* thin = styled({40, 40, 120, 70}, LINE_STRAIGHT, kMagenta, 0, 0, 3, ANCHOR_TOP_LEFT);
    CTopic* kite = styled({40, 175, 120, 205}, LINE_STRAIGHT, kOrange, 4, 4, 0, ANCHOR_LEFT);
    ASSERT_EQ(kite->branchLine.sideA[2], (tw::Point{186, 202}));
    CTopic* curve = styled({40, 300, 120, 330}, LINE_CURVE, kPurple, 0, 0, 0, ANCHOR_BOTTOM_LEFT);
    CTopic* hidden = styled({480, 380, 560, 400}, LINE_STRAIGHT, 0x000000FF, 0, 0, 0, ANCHOR_RIGHT);
    curve->childStyle = LAYOUT_LEFT;
    CTopic* hiddenChild = Child(curve, {0, 380, 30, 400});
    hiddenChild->branchLine.Restyle(0);
    hiddenChild->branchLine.SetLineShape(LINE_STRAIGHT, 1);
    hiddenChild->branchLine.color = kPurple;
    curve->SetExpanded(0);

    QImage image = WhiteImage(600, 420);
    {
        tw::DeviceContext dc(&image);
        // The topics' outlines, for whoever looks at the picture.
        dc.SelectPen({tw::PS_SOLID, 1, 0xA0A0A0});
        dc.SelectBrush(tw::MakeNullBrush());
        for (void* entry : sheet.topics) {
            auto* topic = static_cast<CTopic*>(entry);
            if (topic->visible)
                dc.Rectangle(topic->rect.left, topic->rect.top, topic->rect.right, topic->rect.bottom);
        }
        int32_t x = 0, y = 0;
        sheet.Draw(dc, x, y, {0, 0, 600, 420});
    }
    const QString path = QCoreApplication::applicationDirPath() + "/branch-lines.png";
    ASSERT_TRUE(image.save(path));

    const auto at = [&image](tw::Point p) { return image.pixel(p.x, p.y); };
    // The curved band widens toward the parent.
    const CBranchLine& b = band->branchLine;
    EXPECT_TRUE(Near(at(Halfway(b.points[3], b.sideA[3])), kRed));
    EXPECT_TRUE(Near(at(Halfway(b.points[3], b.sideB[3])), kRed));
    // The wedge: 30 wide at the parent, ending in an arrowhead there; narrow at the topic.
    EXPECT_TRUE(Near(at({380, 180}), kBlue));
    EXPECT_TRUE(Near(at({380, 200}), kBlue));
    EXPECT_TRUE(White(at({470, 180})));
    EXPECT_TRUE(Near(at({358, 190}), kBlue));
    // The elbow runs along its three segments, with an arrowhead at the topic, never across.
    const CBranchLine& e = elbow->branchLine;
    ASSERT_EQ(e.points[1], (tw::Point{330, 262}));
    EXPECT_TRUE(Near(at({430, 315}), kGreen));
    EXPECT_TRUE(Near(at({330, 250}), kGreen));
    EXPECT_TRUE(Near(at({315, 210}), kGreen));
    EXPECT_TRUE(Near(at({475, 315}), kGreen));
    EXPECT_TRUE(Near(at({463, 319}), kGreen)); // wider than the pen: the arrowhead
    EXPECT_TRUE(White(at({390, 262})));
    // The thin line with arrowheads at both ends.
    const CBranchLine& t = thin->branchLine;
    EXPECT_TRUE(Near(at(Halfway(t.points[0], t.points[3])), kMagenta));
    const tw::Point* arrow = t.EndArrow();
    EXPECT_TRUE(Near(at({(arrow[0].x + arrow[1].x + arrow[2].x) / 3, (arrow[0].y + arrow[1].y + arrow[2].y) / 3}),
                     kMagenta));
    // The kite is 24 wide at its waist and at the parent.
    EXPECT_TRUE(Near(at({185, 200}), kOrange));
    EXPECT_TRUE(Near(at({245, 181}), kOrange));
    EXPECT_TRUE(White(at({130, 200})));
    // The thin curve, and the collapse mark left of its collapsed topic; the hidden child's line is
    // not drawn.
    EXPECT_TRUE(Near(at(curve->branchLine.points[4]), kPurple));
    EXPECT_TRUE(Near(at({34, 315}), kPurple));
    EXPECT_TRUE(White(at({26, 315})));
    EXPECT_TRUE(White(at(Halfway(hiddenChild->branchLine.points[0], hiddenChild->branchLine.points[3]))));
    // A line with alpha 0 is not painted, but is still hit.
    const CBranchLine& h = hidden->branchLine;
    EXPECT_TRUE(White(at(Halfway(h.points[0], h.points[3]))));
    EXPECT_EQ(h.HitTest(Halfway(h.points[0], h.points[3])), 1);
    EXPECT_TRUE(White(at({590, 10})));
}

TEST_F(BranchFixture, JoinModeUnderlinesTheTopicAndTheOverviewDrawsWhite)
{
    CTopic* root = Root({20, 20, 80, 50}, LAYOUT_RIGHT);
    CTopic* child = Child(root, {150, 60, 210, 90});
    CBranchLine& line = child->branchLine;
    line.Restyle(0);
    line.lineWidth = 2;
    line.joinMode = 1;
    line.SetLineShape(LINE_CURVE, 1);
    line.taper[3] = 3;
    line.RebuildPath();

    QImage image = WhiteImage(240, 120);
    {
        tw::DeviceContext dc(&image);
        int32_t x = 10, y = 10; // the map point at the image's top-left corner
        line.DrawClipped(dc, x, y, {0, 0, 240, 120});
    }
    EXPECT_FALSE(White(image.pixel(180 - 10, 90 - 10))); // the underline along the bottom edge
    EXPECT_TRUE(White(image.pixel(180 - 10, 80 - 10)));
    EXPECT_FALSE(White(image.pixel(line.points[4].x - 10, line.points[4].y - 10)));

    // Nothing is drawn for a clip rectangle away from the line.
    QImage clipped = WhiteImage(240, 120);
    {
        tw::DeviceContext dc(&clipped);
        int32_t x = 0, y = 0;
        line.DrawClipped(dc, x, y, {400, 400, 500, 500});
    }
    EXPECT_FALSE(HasInk(clipped, {}));

    QImage overview(240, 120, QImage::Format_RGB32);
    overview.fill(Qt::black);
    {
        tw::DeviceContext dc(&overview);
        line.DrawOverviewLines(dc, {0, 0});
    }
    EXPECT_EQ(overview.pixel(line.points[4].x, line.points[4].y), qRgb(255, 255, 255));
    EXPECT_EQ(overview.pixel(180, 90), qRgb(255, 255, 255));
    EXPECT_EQ(overview.pixel(5, 110), qRgb(0, 0, 0));
}

TEST_F(BranchFixture, CollapseMarkSitsOnTheSideTheChildrenGo)
{
    struct Case { uint8_t style; tw::Point inside; tw::Point outside; };
    // The topic is {100, 100, 160, 130}: centre (130, 115); no node shape, so 2 units of gap.
    const Case cases[] = {
        {LAYOUT_RIGHT, {165, 115}, {171, 115}},
        {LAYOUT_LEFT_HIERARCHY, {95, 115}, {89, 115}},
        {LAYOUT_DOWN, {130, 135}, {130, 141}},
        {LAYOUT_UP, {130, 95}, {130, 89}},
    };
    for (const Case& c : cases) {
        CTopic* topic = Root({100, 100, 160, 130}, c.style);
        topic->branchLine.color = kBlue;
        CTopic* child = Child(topic, {300, 300, 310, 310});
        (void)child;
        QImage image = WhiteImage(260, 260);
        tw::DeviceContext dc(&image);
        topic->branchLine.PaintCollapseMark(dc, {0, 0}, {0, 0, 260, 260});
        EXPECT_FALSE(HasInk(image, {})) << "expanded topics have no mark";
        topic->SetExpanded(0);
        topic->branchLine.PaintCollapseMark(dc, {0, 0}, {0, 0, 10, 10});
        EXPECT_FALSE(HasInk(image, {})) << "a mark outside the clip is not drawn";
        topic->branchLine.PaintCollapseMark(dc, {0, 0}, {0, 0, 260, 260});
        EXPECT_TRUE(Near(image.pixel(c.inside.x, c.inside.y), kBlue)) << int(c.style);
        EXPECT_TRUE(White(image.pixel(c.outside.x, c.outside.y))) << int(c.style);
    }
}
