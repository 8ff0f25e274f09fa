/*
 * Checks what happens to a branch line that already joins a child topic to its parent: topics
 * hanging on it move along, its style and geometry are copied or saved, its ends are snapped, and
 * its handles and overview figure are drawn. The tests build the topics with the fixture's Root
 * and Branch, act on the child's branchLine and read back its fields or the painted pixels. In the
 * points array, 0 is the end at the child, 3 the end at the parent, 1 and 2 are the control points
 * and 4 is the midpoint.
 */
#include "BranchTestSupport.h"

#include "platform/DeviceContext.h"
#include "support/TestImages.h"

namespace {

tw::Point Offset(tw::Point p, int32_t dx, int32_t dy)
{
    return {p.x + dx, p.y + dy};
}

} // namespace

TEST_F(BranchFixture, HangingTopicsFollowTheMidpoint)
{
    CTopic* root = Root({0, 0, 100, 40}, LAYOUT_RIGHT);
    CTopic* child = Branch(root, {300, 5, 360, 35}, LINE_STRAIGHT);
    CBranchLine& line = child->branchLine;
    // The hanging topic is put together by hand, so all the links have to be made here: its
    // connector, the line's attached list and the sheet's list of topics.
    auto* hanging = new CTopic(&view, &sheet);
    hanging->SetRectAndTracker(190, 40, 230, 60);
    hanging->connector = &line;
    line.attached.Add(hanging);
    sheet.topics.Add(hanging);

    const tw::Point before = line.points[4];
    line.SetEndPoint(CBranchLine::POINT_START, {340, 60}, 1);
    const tw::Point after = line.points[4];
    // Without a real shift of the midpoint the comparison of rectangles below would hold even if
    // the topic had not moved.
    ASSERT_NE(before, after);
    EXPECT_EQ(line.lastMidPoint, after);
    EXPECT_EQ(hanging->rect, (tw::Rect{190 + after.x - before.x, 40 + after.y - before.y, 230 + after.x - before.x,
                                       60 + after.y - before.y}));

    // Rebuilding without a change of the midpoint leaves it where it is.
    const tw::Rect placed = hanging->rect;
    line.RebuildPath();
    EXPECT_EQ(hanging->rect, placed);

    // Selecting by rectangle takes the hanging topic when it lies inside.
    int32_t any = 0;
    line.SelectAttachedInRect({0, 0, 100, 100}, any);
    EXPECT_EQ(any, 0);
    line.SelectAttachedInRect({0, 0, 600, 600}, any);
    EXPECT_EQ(any, 1);
    EXPECT_EQ(hanging->IsSelected(), 1);
    // Index 0: the topic is the first and only entry in the sheet's selection.
    EXPECT_EQ(sheet.selection.Find(hanging), 0);
    // Set back to 0, so that a 0 after the next call shows that the call itself took nothing.
    any = 0;
    line.SelectAttachedInRect({0, 0, 600, 600}, any); // already selected: not again
    EXPECT_EQ(any, 0);
    EXPECT_EQ(sheet.selection.GetSize(), 1);
    sheet.selection.RemoveAll();
}

TEST_F(BranchFixture, CopyTakesTheStyleAndGeometryButNotTheSpareBytes)
{
    CTopic* root = Root({0, 0, 100, 40}, LAYOUT_RIGHT);
    CTopic* child = Branch(root, {300, 200, 360, 230}, LINE_CURVE);
    CBranchLine& source = child->branchLine;
    source.color = 0x80102030;
    source.color2 = 0x11223344;
    source.lineWidth = 6;
    source.dashStyle = 2;
    source.dashCap = 3;
    source.arrowMode = 1;
    source.arrowSizeA = 9;
    source.joinMode = 1;
    source.styleByte4 = 44;
    source.styleByte5 = 55;
    source.taper[0] = 7;
    source.taper[3] = 8;
    source.ratios[5] = 99;

    // The copy belongs to no topic. It still takes the two ends and both control points, but its
    // midpoint stays at the unset value -1, -1.
    CBranchLine copy(nullptr);
    copy.CopyFrom(source);
    EXPECT_EQ(copy.kind, KIND_BRANCH_LINE);
    EXPECT_EQ(copy.rect, source.rect);
    EXPECT_EQ(copy.color, source.color);
    EXPECT_EQ(copy.color2, source.color2);
    EXPECT_EQ(copy.lineShape, LINE_CURVE);
    EXPECT_EQ(copy.lineWidth, 6);
    EXPECT_EQ(copy.dashStyle, 2);
    EXPECT_EQ(copy.dashCap, 3);
    EXPECT_EQ(copy.arrowMode, 1);
    EXPECT_EQ(copy.arrowSizeA, 9);
    EXPECT_EQ(copy.joinMode, 1);
    EXPECT_EQ(copy.anchors[0], source.anchors[0]);
    EXPECT_EQ(copy.anchors[1], source.anchors[1]);
    EXPECT_EQ(copy.taper[0], 7);
    EXPECT_EQ(copy.taper[3], 8);
    EXPECT_EQ(copy.ratios[5], 99);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(copy.points[i], source.points[i]) << i;
    EXPECT_EQ(copy.points[4], (tw::Point{-1, -1}));
    // The source holds 44 and 55 here, so the zeros show that these two bytes are left out of the
    // copy.
    EXPECT_EQ(copy.styleByte4, 0);
    EXPECT_EQ(copy.styleByte5, 0);
}

TEST_F(BranchFixture, SavedGeometry)
{
    CTopic* root = Root({0, 0, 100, 40}, LAYOUT_RIGHT);
    CTopic* child = Branch(root, {300, 200, 360, 230}, LINE_CURVE);
    CBranchLine& line = child->branchLine;
    line.taper[2] = 3;
    line.taper[3] = 4;
    // Without arguments the current state is saved: the first four points, and taper entries 2 and
    // 3, which land in saved entries 0 and 1.
    line.SaveGeometry();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(line.savedPoints[i], line.points[i]) << i;
    EXPECT_EQ(line.savedTaper[0], 3);
    EXPECT_EQ(line.savedTaper[1], 4);
    // With an index from the point array one saved point is set to the given place, whatever the
    // line's own point is.
    line.SaveGeometry(2, {7, 8});
    EXPECT_EQ(line.savedPoints[2], (tw::Point{7, 8}));
    // Index 4 goes to the saved taper pair instead, x first and then y; the saved points stay as
    // they were.
    line.SaveGeometry(4, {30, 40});
    EXPECT_EQ(line.savedTaper[0], 30);
    EXPECT_EQ(line.savedTaper[1], 40);
    EXPECT_EQ(line.savedPoints[0], line.points[0]);
}

TEST_F(BranchFixture, SnappingAnEndPicksTheAnchorUnderThePointer)
{
    CTopic* root = Root({0, 0, 90, 60}, LAYOUT_RIGHT);
    CTopic* child = Branch(root, {300, 200, 360, 230}, LINE_STRAIGHT);
    CBranchLine& line = child->branchLine;
    // The end belongs to the parent. With thirds 30 wide and 20 high, 80, 55 lies in the last
    // column and the last row, so the end jumps to the bottom right corner 90, 60.
    EXPECT_EQ(line.SnapEndToPoint(CBranchLine::POINT_END, {80, 55}), root);
    EXPECT_EQ(line.anchors[1], ANCHOR_BOTTOM_RIGHT);
    EXPECT_EQ(line.points[3], (tw::Point{90, 60}));
    // The start belongs to the child. Its thirds are 20 wide and 10 high, so 330, 202 lies in the
    // middle column and the top row, which gives the middle of the top edge.
    EXPECT_EQ(line.SnapEndToPoint(CBranchLine::POINT_START, {330, 202}), child);
    EXPECT_EQ(line.anchors[0], ANCHOR_TOP);
    EXPECT_EQ(line.points[0], (tw::Point{330, 200}));
    // A control point belongs to neither topic and a root's line has no parent to end at; both
    // give null.
    EXPECT_EQ(line.SnapEndToPoint(CBranchLine::POINT_CONTROL1, {0, 0}), nullptr);
    EXPECT_EQ(root->branchLine.SnapEndToPoint(CBranchLine::POINT_END, {0, 0}), nullptr);
}

TEST_F(BranchFixture, SelectionHandlesUseThePrimaryBrushOnce)
{
    CTopic* root = Root({0, 0, 100, 40}, LAYOUT_RIGHT);
    CTopic* child = Branch(root, {300, 5, 360, 35}, LINE_STRAIGHT);
    CBranchLine& line = child->branchLine;
    const tw::Point start = line.points[0];
    const tw::Point mid = line.points[4];

    QImage image = WhiteImage(420, 120);
    {
        tw::DeviceContext dc(&image);
        line.SetPrimary(1);
        line.DrawSelection(dc, {0, 0});
    }
    // 0x5DD7FF is red 0xFF, green 0xD7, blue 0x5D.
    EXPECT_EQ(image.pixel(start.x, start.y), qRgb(0xFF, 0xD7, 0x5D));
    EXPECT_EQ(image.pixel(mid.x, mid.y), qRgb(0xFF, 0xD7, 0x5D));
    // Drawing uses up the primary mark, so the second drawing further down paints the same handle
    // white.
    EXPECT_EQ(line.primary, 0);
    EXPECT_EQ(image.pixel(start.x, start.y - 4), qRgb(0, 0, 0)); // the outline in the line colour
    {
        tw::DeviceContext dc(&image);
        line.DrawSelection(dc, {0, 0});
    }
    EXPECT_EQ(image.pixel(start.x, start.y), qRgb(0xFF, 0xFF, 0xFF));

    // While the width is dragged, a dotted field of 50 units each way is drawn in XOR; drawing it
    // twice takes it away again.
    QImage field = WhiteImage(420, 120);
    // Grabbing at the midpoint takes the width handle, which is what turns the dotted field on for
    // the next drawings.
    line.GrabHandle(0, mid);
    ASSERT_EQ(line.grabbedHandle, CBranchLine::kWidthHandle);
    {
        tw::DeviceContext dc(&field);
        line.DrawSelection(dc, {0, 0});
    }
    EXPECT_TRUE(HasInk(field, QRect(mid.x - 51, mid.y + 30, 3, 5))); // the field's left edge
    EXPECT_TRUE(HasInk(field, QRect(mid.x - 38, mid.y + 30, 2, 5))); // the first grid line
    const QImage once = field;
    {
        tw::DeviceContext dc(&field);
        line.DrawSelection(dc, {0, 0});
    }
    EXPECT_FALSE(HasInk(field, QRect(mid.x - 51, mid.y + 30, 3, 5)));
    // The strip at the edge is blank again, yet the picture as a whole has changed, so the second
    // drawing did take place.
    EXPECT_NE(field, once);
}

TEST_F(BranchFixture, OverviewDrawsAThinCurveWhite)
{
    // A curve with both width bytes 0 is drawn thin in the overview: a white Bezier on black.
    CTopic* root = Root({0, 0, 100, 40}, LAYOUT_RIGHT);
    CTopic* child = Branch(root, {300, 200, 360, 230}, LINE_CURVE);
    QImage overview(400, 260, QImage::Format_RGB32);
    overview.fill(Qt::black);
    {
        tw::DeviceContext dc(&overview);
        child->branchLine.DrawOverviewLines(dc, {0, 0});
    }
    const tw::Point mid = child->branchLine.points[4];
    bool near = false;
    // One pixel of tolerance each way, because the rounding of the curve may put it beside the
    // computed midpoint.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            near = near || overview.pixel(mid.x + dx, mid.y + dy) == qRgb(255, 255, 255);
    EXPECT_TRUE(near);
    // A point well off the curve has to stay black, so a filled area or a broad band would fail
    // here.
    EXPECT_EQ(overview.pixel(Offset(mid, 30, -30).x, Offset(mid, 30, -30).y), qRgb(0, 0, 0));

    // A hidden line has no overview figure either.
    child->branchLine.color &= 0x00FFFFFF;
    // A fresh image, since the first one already holds the white curve. The colour's top byte was
    // just cleared, and that alone hides the line.
    QImage hidden(400, 260, QImage::Format_RGB32);
    hidden.fill(Qt::black);
    {
        tw::DeviceContext dc(&hidden);
        child->branchLine.DrawOverviewLines(dc, {0, 0});
    }
    EXPECT_EQ(hidden.pixel(mid.x, mid.y), qRgb(0, 0, 0));
}
