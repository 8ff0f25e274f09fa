#include "BranchTestSupport.h"

#include <QPainterPath>

#include <cmath>
#include <iterator>
#include <vector>

namespace {

// A point of the cubic Bezier at t, evaluated here independently of the line's sampler.
tw::Point BezierAt(const tw::Point c[4], double t)
{
    const double u = 1 - t;
    const double x = u * u * u * c[0].x + 3 * u * u * t * c[1].x + 3 * u * t * t * c[2].x + t * t * t * c[3].x;
    const double y = u * u * u * c[0].y + 3 * u * u * t * c[1].y + 3 * u * t * t * c[2].y + t * t * t * c[3].y;
    return {int32_t(std::lround(x)), int32_t(std::lround(y))};
}

tw::Point Offset(tw::Point p, int32_t dx, int32_t dy)
{
    return {p.x + dx, p.y + dy};
}

} // namespace

TEST_F(BranchFixture, CurveIsHitAlongItsLength)
{
    CTopic* root = Root({0, 0, 100, 40}, LAYOUT_RIGHT);
    CTopic* child = Branch(root, {300, 200, 360, 230}, LINE_CURVE);
    const CBranchLine& line = child->branchLine;
    for (double t : {0.05, 0.25, 0.5, 0.75, 0.95}) {
        const tw::Point on = BezierAt(line.points, t);
        EXPECT_EQ(line.HitTest(on), 1) << t;
        // The curve runs down and to the left: these offsets lie across it.
        EXPECT_EQ(line.HitTest(Offset(on, 20, -20)), 0) << t;
        EXPECT_EQ(line.HitTest(Offset(on, -20, 20)), 0) << t;
    }
    // The line's bounds hold every hit rectangle, and the midpoint is the middle rectangle's centre.
    ASSERT_FALSE(line.hitArea.IsEmpty());
    EXPECT_EQ(line.points[4], line.hitArea.At(line.hitArea.Count() / 2).CenterPoint());
    for (int64_t i = 0; i < line.hitArea.Count(); ++i) {
        tw::Rect both;
        both.Union(line.rect, line.hitArea.At(i));
        EXPECT_EQ(both, line.rect);
    }
}

TEST_F(BranchFixture, WideCurveIsHitInsideItsBand)
{
    CTopic* root = Root({0, 0, 100, 40}, LAYOUT_RIGHT);
    CTopic* child = Child(root, {300, 20, 360, 50});
    CBranchLine& line = child->branchLine;
    line.Restyle(0);
    line.taper[3] = 5; // 30 units wide at the parent
    line.SetLineShape(LINE_CURVE, 1);
    const tw::Point end = line.points[3];
    EXPECT_EQ(line.HitTest(Offset(end, 1, 10)), 1);
    EXPECT_EQ(line.HitTest(Offset(end, 1, -10)), 1);
    EXPECT_EQ(line.HitTest(Offset(end, 3, 25)), 0);
}

TEST_F(BranchFixture, StraightLineWedgeAndKiteHits)
{
    CTopic* root = Root({0, 0, 100, 40}, LAYOUT_RIGHT);
    // A horizontal line from (300, 20) to the parent's right middle (100, 20).
    CTopic* child = Branch(root, {300, 5, 360, 35}, LINE_STRAIGHT);
    CBranchLine& line = child->branchLine;
    ASSERT_EQ(line.points[0], (tw::Point{300, 20}));
    ASSERT_EQ(line.points[3], (tw::Point{100, 20}));
    struct Case { tw::Point p; int32_t thin, wedge, kite; };
    const Case cases[] = {
        {{200, 20}, 1, 1, 1},
        {{200, 21}, 1, 1, 1}, // within the smallest hit pen
        {{200, 26}, 0, 1, 1}, // the wedge is 15 wide here, the kite 12 at its waist
        {{110, 30}, 0, 1, 1}, // near the parent the wedge and kite are 30 wide
        {{290, 30}, 0, 0, 0}, // near the topic every form is narrow
        {{200, 60}, 0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(line.HitTest(c.p), c.thin) << "thin " << c.p.x << ',' << c.p.y;
    line.taper[3] = 5;
    line.RebuildPath();
    for (const Case& c : cases)
        EXPECT_EQ(line.HitTest(c.p), c.wedge) << "wedge " << c.p.x << ',' << c.p.y;
    line.taper[2] = 4;
    line.RebuildPath();
    EXPECT_EQ(line.sideA[2], (tw::Point{200, 8})); // 24 wide at the midpoint
    EXPECT_EQ(line.sideB[2], (tw::Point{200, 32}));
    EXPECT_EQ(line.sideA[3], (tw::Point{100, 5}));
    EXPECT_EQ(line.sideB[3], (tw::Point{100, 35}));
    for (const Case& c : cases)
        EXPECT_EQ(line.HitTest(c.p), c.kite) << "kite " << c.p.x << ',' << c.p.y;
}

TEST_F(BranchFixture, ElbowIsHitOnItsThreeSegmentsOnly)
{
    CTopic* root = Root({0, 0, 100, 40}, LAYOUT_RIGHT);
    CTopic* child = Branch(root, {300, 200, 360, 230}, LINE_ELBOW);
    const CBranchLine& line = child->branchLine;
    ASSERT_EQ(line.points[1], (tw::Point{130, 117}));
    // start (300, 215) -> (130, 215) -> (130, 20) -> end (100, 20)
    for (tw::Point on : {tw::Point{200, 215}, tw::Point{130, 100}, tw::Point{115, 20}, tw::Point{131, 216}})
        EXPECT_EQ(line.HitTest(on), 1) << on.x << ',' << on.y;
    // Not on the straight way back from the end to the start, nor beside the segments.
    for (tw::Point off : {tw::Point{200, 117}, tw::Point{250, 165}, tw::Point{200, 205}, tw::Point{140, 100}})
        EXPECT_EQ(line.HitTest(off), 0) << off.x << ',' << off.y;
}

TEST_F(BranchFixture, ArrowheadsShortenTheLineAndAreHit)
{
    CTopic* root = Root({0, 0, 100, 40}, LAYOUT_RIGHT);
    CTopic* child = Branch(root, {300, 200, 360, 230}, LINE_STRAIGHT);
    CBranchLine& line = child->branchLine;
    line.arrowMode = 3;
    line.RebuildPath();
    EXPECT_EQ(line.EndArrow()[0], line.points[3]);
    EXPECT_EQ(line.StartArrow()[0], line.points[0]);
    EXPECT_EQ(line.drawPoints[3], line.EndArrow()[3]);
    EXPECT_EQ(line.drawPoints[0], line.StartArrow()[3]);
    // The base lies 2w + 15 = 17 units back from the tip.
    const double back = std::hypot(line.points[3].x - line.drawPoints[3].x, line.points[3].y - line.drawPoints[3].y);
    EXPECT_NEAR(back, 17.0, 1.5);
    for (const tw::Point* arrow : {line.EndArrow(), line.StartArrow()}) {
        // The centroid lies in the arrowhead, beyond the end of the drawn line.
        const tw::Point inside{(arrow[0].x + arrow[1].x + arrow[2].x) / 3, (arrow[0].y + arrow[1].y + arrow[2].y) / 3};
        EXPECT_EQ(line.HitTest(inside), 1);
    }
    EXPECT_EQ(line.Outline(CBranchLine::PATH_END_ARROW).IsVisible(QPointF(line.points[0].x, line.points[0].y)), false);
}

TEST_F(BranchFixture, RootLinesAndCollapsedParentsAreNotHit)
{
    CTopic* root = Root({0, 0, 100, 40}, LAYOUT_RIGHT);
    CTopic* child = Branch(root, {300, 5, 360, 35}, LINE_STRAIGHT);
    ASSERT_EQ(child->branchLine.HitTest({200, 20}), 1);
    EXPECT_EQ(root->branchLine.HitTest({200, 20}), 0);
    root->SetExpanded(0);
    EXPECT_EQ(child->branchLine.HitTest({200, 20}), 0);
    EXPECT_EQ(child->branchLine.IsInsideRect({0, 0, 1000, 1000}), 0);
    root->SetExpanded(1);
    EXPECT_EQ(child->branchLine.IsInsideRect({0, 0, 1000, 1000}), 1);
}

TEST_F(BranchFixture, HandlesAreFoundInOrderAndNotOnRoots)
{
    CTopic* root = Root({0, 0, 100, 40}, LAYOUT_RIGHT);
    CTopic* child = Branch(root, {300, 200, 360, 230}, LINE_CURVE);
    CBranchLine& line = child->branchLine;
    EXPECT_EQ(line.HandleAtPoint(line.points[1]), 1);
    EXPECT_EQ(line.HandleAtPoint(Offset(line.points[2], 2, 2)), 2);
    EXPECT_EQ(line.HandleAtPoint(Offset(line.points[2], 3, 3)), -1); // 4.24 units away
    EXPECT_EQ(line.HandleAtPoint(line.points[0]), 0);
    EXPECT_EQ(line.HandleAtPoint(line.points[3]), 3);
    EXPECT_EQ(line.HandleAtPoint(line.points[4]), 4);
    // A control point on the start is found first.
    line.points[1] = line.points[0];
    EXPECT_EQ(line.HandleAtPoint(line.points[0]), 1);

    EXPECT_EQ(line.HitTestHandle(line.points[3]), &line);
    EXPECT_EQ(view.mode, VIEW_HANDLE);
    EXPECT_EQ(line.HitTestHandle({5, 5}), nullptr);
    EXPECT_EQ(root->branchLine.HandleAtPoint({0, 0}), -1);
}

TEST_F(BranchFixture, WidthHandleDragIsConfinedAroundTheMidpoint)
{
    CTopic* root = Root({0, 0, 100, 40}, LAYOUT_RIGHT);
    CTopic* child = Branch(root, {300, 5, 360, 35}, LINE_STRAIGHT);
    CBranchLine& line = child->branchLine;
    const tw::Point mid = line.points[4];
    line.GrabHandle(0, mid);
    EXPECT_EQ(line.grabbedHandle, CBranchLine::kWidthHandle);
    EXPECT_EQ(view.mode, VIEW_BRANCH_WIDTH);
    EXPECT_EQ(line.savedTaper[0], 0);
    EXPECT_EQ(line.savedPoints[0], line.points[0]);

    // The grab puts the pointer where the current width (0, 0) stands, 50 up and left of the midpoint:
    // a move of 100 right and down reaches the far corner.
    struct Step { tw::Point pointer; uint8_t third, fourth; };
    const Step steps[] = {
        {Offset(mid, 100, 100), 50, 50},
        {Offset(mid, 400, -300), 50, 0}, // confined to the square
        {Offset(mid, 50, 50), 25, 25},
        {Offset(mid, 49, 51), 24, 25}, // odd offsets are halved downward
        {mid, 0, 0},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(line.DragHandle(0, s.pointer), 1);
        EXPECT_EQ(line.taper[2], s.third) << s.pointer.x << ',' << s.pointer.y;
        EXPECT_EQ(line.taper[3], s.fourth) << s.pointer.x << ',' << s.pointer.y;
    }

    // A second grab starts from the width the line has now.
    line.DragHandle(0, Offset(mid, 100, 100));
    line.GrabHandle(0, mid);
    EXPECT_EQ(line.savedTaper[0], 50);
    line.DragHandle(0, mid);
    EXPECT_EQ(line.taper[2], 50);
    EXPECT_EQ(line.taper[3], 50);
}

TEST_F(BranchFixture, DraggingAnElbowBendKeepsItsDirection)
{
    CTopic* root = Root({0, 0, 100, 40}, LAYOUT_RIGHT);
    CTopic* child = Branch(root, {300, 200, 360, 230}, LINE_ELBOW);
    CBranchLine& line = child->branchLine;
    const tw::Point bend = line.points[1];
    line.GrabHandle(0, bend);
    ASSERT_EQ(line.grabbedHandle, 1);
    EXPECT_EQ(line.DragHandle(0, Offset(bend, 20, 40)), 1);
    EXPECT_EQ(line.points[1], Offset(bend, 20, 0));
    EXPECT_EQ(line.HitTest({bend.x + 20, 100}), 1); // the vertical segment moved with it

    line.GrabHandle(0, line.points[0]);
    ASSERT_EQ(line.grabbedHandle, 0);
    line.DragHandle(0, {320, 230});
    EXPECT_EQ(line.points[0], (tw::Point{320, 230}));
}

// The outline is built when first asked for, but it is the outline of the line as last placed: a
// change made since without placing the line again (its shape, width, arrows, the parent's style) does
// not show in it, as it would not had the outline been built at the placement.
TEST_F(BranchFixture, TheOutlineAskedForLaterIsThatOfTheLastPlacement)
{
    CTopic* root = Root({0, 0, 100, 40}, LAYOUT_RIGHT);
    for (uint8_t shape : {LINE_CURVE, LINE_STRAIGHT, LINE_ELBOW}) {
        CTopic* asked = Branch(root, {300, 105, 360, 135}, shape);
        CTopic* later = Branch(root, {300, 105, 360, 135}, shape);
        for (CBranchLine* line : {&asked->branchLine, &later->branchLine}) {
            line->taper[2] = 2;
            line->taper[3] = 3;
            line->arrowMode = 3;
            line->RebuildPath();
        }
        const CBranchLine::PathIndex all[] = {CBranchLine::PATH_LINE, CBranchLine::PATH_END_ARROW,
                                              CBranchLine::PATH_START_ARROW};
        std::vector<QPainterPath> atPlacement;
        for (CBranchLine::PathIndex which : all)
            atPlacement.push_back(asked->branchLine.Outline(which).Path());
        ASSERT_FALSE(atPlacement[0].isEmpty()) << int(shape);

        CBranchLine& line = later->branchLine;
        line.lineShape = shape == LINE_ELBOW ? LINE_CURVE : LINE_ELBOW;
        line.taper[2] = line.taper[3] = 0;
        line.arrowMode = 0;
        root->childStyle = LAYOUT_DOWN;
        for (size_t i = 0; i < std::size(all); ++i)
            EXPECT_EQ(line.Outline(all[i]).Path(), atPlacement[i]) << int(shape) << ' ' << i;
        root->childStyle = LAYOUT_RIGHT;
    }
}

namespace {

// Whether the line meets a clip rectangle, asked of its built outline every time: the plain road the
// clip test must agree with.
bool MeetsByItsOutline(const CBranchLine& line, const tw::Rect& clip)
{
    const CTopic* up = line.topic->parent;
    if (!line.visible || !up || !up->expanded)
        return false;
    tw::Rect r = clip;
    r.Inflate(line.lineWidth + 10, line.lineWidth + 10);
    for (int32_t i : {CBranchLine::POINT_START, CBranchLine::POINT_END})
        if (r.Contains(line.drawPoints[i]))
            return true;
    const QRectF box(r.left, r.top, r.Width(), r.Height());
    for (CBranchLine::PathIndex which : {CBranchLine::PATH_LINE, CBranchLine::PATH_END_ARROW,
                                         CBranchLine::PATH_START_ARROW}) {
        const tw::GraphicsPath& path = line.Outline(which);
        if (!path.IsEmpty() && path.Intersects(box))
            return true;
    }
    return false;
}

} // namespace

// The clip test answers a line lying apart from the clip without building its outline; swept over
// every shape, band width and arrowhead and clips all around the line, it answers as the outline does.
TEST_F(BranchFixture, TheClipTestAgreesWithTheOutlineEverywhere)
{
    struct Look {
        uint8_t shape;
        uint8_t middle, end; // the band's width bytes
        uint8_t arrows;
    };
    const Look looks[] = {
        {LINE_CURVE, 0, 0, 0},    {LINE_CURVE, 0, 40, 3},   {LINE_CURVE, 30, 40, 1},
        {LINE_STRAIGHT, 0, 0, 2}, {LINE_STRAIGHT, 0, 40, 0}, {LINE_STRAIGHT, 30, 40, 3},
        {LINE_STRAIGHT, 30, 0, 1}, {LINE_ELBOW, 0, 0, 0},    {LINE_ELBOW, 0, 0, 3},
    };
    CTopic* root = Root({0, 200, 100, 240}, LAYOUT_RIGHT);
    int apart = 0, meeting = 0;
    for (const Look& look : looks) {
        CTopic* child = Branch(root, {400, 20, 460, 50}, look.shape);
        CBranchLine& line = child->branchLine;
        line.taper[2] = look.middle;
        line.taper[3] = look.end;
        line.arrowMode = look.arrows;
        line.RebuildPath();
        for (int32_t y = -300; y <= 600; y += 13)
            for (int32_t x = -300; x <= 800; x += 17) {
                const tw::Rect clip{x, y, x + 24, y + 8};
                const bool expected = MeetsByItsOutline(line, clip);
                ASSERT_EQ(line.TouchesRect(clip), expected)
                    << int(look.shape) << ' ' << int(look.middle) << ' ' << int(look.end) << ' '
                    << int(look.arrows) << " at " << x << ',' << y;
                ++(expected ? meeting : apart);
            }
    }
    EXPECT_GT(meeting, 1000);
    EXPECT_GT(apart, 1000);
}
