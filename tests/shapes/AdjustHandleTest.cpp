/*
 * Checks the adjust point of shapes, the handle a user drags to change an outline, through layout,
 * dragging and turning. A shape is laid out and given its default point, then a handle is made
 * active, dragged within the limits of a constraint code, and committed by SetAdjustPoint. The
 * committed point and its reference size are what a later layout scales from. Adjust points are
 * relative to the shape's rectangle, while pointer positions are in the coordinates that the
 * rectangle itself uses. The conversion and clamping functions behind this are also tested alone.
 */
#include "shapes/AdjustableShape.h"
#include "shapes/BasicShapes.h"
#include "shapes/Orientation.h"
#include "ShapeTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The kind must be one that has an adjust point, since for others the cast gives null and the next
// call has no object. ResetAdjustPoint then sets the default point and takes the size of r as the
// reference for later scaling.
std::unique_ptr<CAdjustableShape> MakeAdjustable(int32_t kind, const tw::Rect& r, MapViewServices* view = nullptr)
{
    std::unique_ptr<CAdjustableShape> shape(dynamic_cast<CAdjustableShape*>(CreateNodeShape(kind, view, nullptr)));
    shape->LayoutRect(r);
    shape->ResetAdjustPoint(r);
    return shape;
}

TEST(AdjustHandle, DefaultsAndConstraintCodesPerKind)
{
    struct Case {
        int32_t kind;
        tw::Point point;
        int32_t code;
    };
    // In a code, the low four bits allow quadrants: 1 upper right, 2 upper left, 4 lower left, 8
    // lower right. The high four bits pin the point to an edge: 0x10 left, 0x20 top, 0x40 right,
    // 0x80 bottom. So 47, or 0x2F, slides along the whole top edge, 140, or 0x8C, along the whole
    // bottom edge, and 3 allows the upper half.
    const Case cases[] = {
        {2, {50, 0}, 47},   {4, {15, 15}, 2},   {6, {25, 0}, 34},    {7, {25, 0}, 34},    {8, {25, 0}, 34},
        {33, {25, 15}, 3},  {34, {75, 15}, 3},  {35, {25, 15}, 6},   {36, {25, 45}, 6},   {37, {25, 15}, 2},
        {38, {25, 15}, 2},  {39, {75, 15}, 1},  {40, {75, 15}, 1},   {41, {75, 0}, 33},   {81, {25, 60}, 140},
        {82, {25, 60}, 140}, {83, {25, 60}, 140},
    };
    for (const Case& c : cases) {
        auto shape = MakeAdjustable(c.kind, {0, 0, 100, 60});
        EXPECT_EQ(shape->GetAdjustPoint(0), c.point) << c.kind;
        EXPECT_EQ(shape->savedPoint, c.point) << c.kind;
        EXPECT_EQ(shape->referenceSize, (tw::Size{100, 60})) << c.kind;
        EXPECT_EQ(shape->constraint, c.code) << c.kind;
        EXPECT_EQ(shape->GetActiveHandle(), -1) << c.kind;
        // This is 12 bytes more than the record of a shape without an adjust point.
        EXPECT_EQ(shape->GetRecordSize(), 56) << c.kind;
    }
}

TEST(AdjustHandle, ShapesWithoutAPointIgnoreTheAdjustOperations)
{
    RecordingView view;
    // Takes the kinds that the other tests leave out, so a new kind without a point is covered as
    // soon as it is listed.
    for (int32_t kind : AllShapeKinds()) {
        if (IsAdjustableKind(kind))
            continue;
        auto shape = MakeShape(kind, &view);
        shape->LayoutRect({0, 0, 100, 60});
        shape->ResetAdjustPoint({0, 0, 100, 60});
        shape->SetAdjustPoint(0, 5, 5);
        shape->SetActiveHandle(0);
        shape->GrabHandle(0, {0, 0});
        EXPECT_EQ(shape->GetAdjustPoint(0), (tw::Point{0, 0})) << kind;
        EXPECT_EQ(shape->GetActiveHandle(), -1) << kind;
        EXPECT_EQ(shape->DragHandle(0, {5, 5}), 0) << kind;
        EXPECT_EQ(shape->HitTestHandle({0, 0}), nullptr) << kind;
        EXPECT_EQ(shape->GetRecordSize(), 44) << kind;
    }
    // The view is shared by all the shapes in the loop, so one that switched the mode would be
    // noticed here.
    EXPECT_EQ(view.mode, 0);
}

TEST(AdjustHandle, ConvertsBetweenFrames)
{
    // A right arrow's point (75, 15) on a 100 by 60 rectangle, in every state.
    const tw::Point display[8] = {{75, 15}, {75, 45}, {25, 45}, {25, 15}, {25, 15}, {25, 45}, {75, 45}, {75, 15}};
    // States 1 to 3 are clockwise quarter turns and 4 to 7 are mirrored. Fractions of the
    // rectangle are turned, not pixels: (75, 15) is (0.75, 0.25), state 1 makes it (0.75, 0.75),
    // and on 100 by 60 that is (75, 45).
    for (uint8_t s = 0; s < 8; ++s) {
        EXPECT_EQ(UprightToDisplay(s, {75, 15}, 100, 60), display[s]) << int(s);
        EXPECT_EQ(UprightToDisplay(InverseOrientation(s), display[s], 100, 60), (tw::Point{75, 15})) << int(s);
        // In the drawing frame the point keeps its fractions of the (transposed) upright outline.
        const tw::Point drawing = IsQuarterTurn(s) ? tw::Point{45, 25} : tw::Point{75, 15};
        // For a quarter turn the upright outline is 60 by 100, so the same fractions give 0.75 *
        // 60 = 45 and 0.25 * 100 = 25.
        EXPECT_EQ(DisplayToDrawing(s, display[s], 100, 60), drawing) << int(s);
    }
    // Only states 0 to 7 exist; any other leaves the point as it is.
    EXPECT_EQ(UprightToDisplay(9, {7, 8}, 100, 60), (tw::Point{7, 8}));
    // Quarter turns of an empty rectangle leave the point alone rather than divide by zero.
    EXPECT_EQ(UprightToDisplay(1, {7, 8}, 0, 60), (tw::Point{7, 8}));
    EXPECT_EQ(DisplayToDrawing(3, {7, 8}, 100, 0), (tw::Point{7, 8}));
}

TEST(AdjustHandle, ConstraintTurnsWithThePoint)
{
    // The top edge turns into the right edge. The quadrant part 15 comes back as 0, which clamps
    // the same way, because both allow the whole rectangle.
    EXPECT_EQ(TurnConstraint(47, 1), 0x40);
    // Bottom edge with lower half, 0x80 + 12, becomes left edge with left half, 0x10 + 6.
    EXPECT_EQ(TurnConstraint(0x8C, 1), 0x16);
    EXPECT_EQ(TurnConstraint(0x2F, 4), 0x20);
    EXPECT_EQ(TurnConstraint(0x35, 6), 0x30); // a pin on no single edge is kept by the mirrors, region 5 is not
    EXPECT_EQ(TurnConstraint(0x35, 1), 0);
    EXPECT_EQ(TurnConstraint(0x22, 0), 0x22);
    EXPECT_EQ(TurnConstraint(0x22, 8), 0x22);

    // A point inside a region (or on a pinned edge) of the upright square lands inside the turned code.
    const std::pair<int32_t, tw::Point> samples[] = {
        {1, {75, 25}},  {2, {25, 25}},  {3, {40, 25}},  {4, {25, 75}},  {6, {25, 40}},      {8, {75, 75}},
        {9, {75, 40}},  {12, {40, 75}}, {0x10, {0, 30}}, {0x20, {30, 0}}, {0x40, {100, 30}}, {0x80, {30, 100}},
    };
    // The square keeps width and height equal, so a quarter turn needs no rescaling. Code 15 is
    // absent from the samples because it turns into 0 and could not be turned back.
    for (uint8_t s = 0; s < 8; ++s)
        for (const auto& [code, p] : samples) {
            const tw::Point turned = UprightToDisplay(s, p, 100, 100);
            const int32_t turnedCode = TurnConstraint(code, s);
            EXPECT_EQ(ClampToConstraint(turnedCode, turned, 100, 100), turned) << code << " state " << int(s);
            EXPECT_EQ(TurnConstraint(turnedCode, InverseOrientation(s)), code) << code << " state " << int(s);
        }
}

TEST(AdjustHandle, ClampsByRegionAndPin)
{
    struct Case {
        int32_t code;
        tw::Point in;
        tw::Point out;
    };
    // On 100 by 60 the quadrants meet at (50, 30). Code 9 allows x from 50 to 100 and y from 0 to
    // 60, so (-5, 90) goes to (50, 60). In 0x30 two edges are pinned at once, which counts as no
    // pin, and the point stays.
    const Case cases[] = {
        {1, {-5, 90}, {50, 30}},  {2, {90, 90}, {50, 30}},  {3, {-5, 90}, {0, 30}},    {4, {90, -5}, {50, 30}},
        {6, {90, 90}, {50, 60}},  {8, {-5, -5}, {50, 30}},  {9, {-5, 90}, {50, 60}},   {12, {120, -5}, {100, 30}},
        {0, {120, 70}, {100, 60}}, {15, {-3, -3}, {0, 0}},  {0x10, {40, 20}, {0, 20}}, {0x20, {40, 20}, {40, 0}},
        {0x40, {40, 20}, {100, 20}}, {0x80, {40, 20}, {40, 60}}, {0x30, {40, 20}, {40, 20}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClampToConstraint(c.code, c.in, 100, 60), c.out) << c.code;
}

TEST(AdjustHandle, DragsTheGrabbedHandleWithinItsOutline)
{
    auto triangle = MakeAdjustable(SHAPE_TRIANGLE, {0, 0, 100, 60});
    EXPECT_EQ(triangle->DragHandle(0, {130, 40}), 0); // nothing grabbed
    // The pointer only has to be near the handle at (50, 0); GrabHandle makes it active if it is
    // close enough.
    triangle->GrabHandle(0, {55, 5});
    ASSERT_EQ(triangle->GetActiveHandle(), 0);
    EXPECT_EQ(triangle->DragHandle(0, {130, 40}), 1);
    // The pointer's x of 130 is limited to the width, and the top-edge pin discards its y.
    EXPECT_EQ(triangle->GetAdjustPoint(0), (tw::Point{100, 0}));
    EXPECT_EQ(triangle->savedPoint, (tw::Point{50, 0})); // a drag does not commit

    auto arrow = MakeAdjustable(SHAPE_ARROW_RIGHT, {10, 10, 110, 70});
    arrow->GrabHandle(0, {85, 25});
    // The rectangle starts at (10, 10), so the pointer is at (50, 55) inside it. Code 3 allows
    // only the upper half, which brings y back to 30.
    arrow->DragHandle(0, {60, 65});
    EXPECT_EQ(arrow->GetAdjustPoint(0), (tw::Point{50, 30}));

    auto callout = MakeAdjustable(SHAPE_CALLOUT_OVAL, {0, 0, 200, 90});
    // Makes the handle active directly, without the distance test that GrabHandle applies.
    callout->SetActiveHandle(0);
    for (const tw::Point p : {tw::Point{-40, 10}, tw::Point{120, 50}, tw::Point{300, 400}}) {
        callout->DragHandle(0, p);
        EXPECT_EQ(callout->GetAdjustPoint(0).y, 90);
        EXPECT_EQ(callout->GetAdjustPoint(0).x, std::clamp(p.x, 0, 200));
    }
}

TEST(AdjustHandle, HitTestSetsTheAdjustModeAndGrabReachesFurther)
{
    RecordingView view;
    auto arrow = MakeAdjustable(SHAPE_ARROW_RIGHT, {100, 100, 200, 160}, &view); // handle at (175, 115)
    EXPECT_EQ(arrow->HitTestHandle({180, 115}), nullptr); // right edge of the square is outside
    EXPECT_EQ(view.mode, 0);
    EXPECT_EQ(arrow->HitTestHandle({171, 111}), arrow.get());
    EXPECT_EQ(view.mode, 69);
    // The pointer is 6 to the right of the handle and misses, while 6 to the left, in the next
    // grab, is still inside. As with hit testing, the right edge of the square does not belong to
    // it.
    arrow->GrabHandle(0, {181, 115});
    EXPECT_EQ(arrow->GetActiveHandle(), -1);
    arrow->GrabHandle(0, {169, 120});
    EXPECT_EQ(arrow->GetActiveHandle(), 0);
}

TEST(AdjustHandle, OrientationCarriesThePointAndCode)
{
    auto arrow = MakeAdjustable(SHAPE_ARROW_RIGHT, {0, 0, 100, 60});
    // The point and its code must turn together: the upper half, 3, becomes the right half, 9. If
    // only one turned, the next drag would pull the point to the wrong side. The saved point
    // follows too, so a later layout keeps the turn.
    arrow->ComposeOrientation(ORIENT_TURN_RIGHT);
    EXPECT_EQ(arrow->GetAdjustPoint(0), (tw::Point{75, 45}));
    EXPECT_EQ(arrow->savedPoint, (tw::Point{75, 45}));
    EXPECT_EQ(arrow->constraint, 9);
    arrow->ComposeOrientation(ORIENT_TURN_LEFT);
    EXPECT_EQ(arrow->GetAdjustPoint(0), (tw::Point{75, 15}));
    EXPECT_EQ(arrow->constraint, 3);

    auto triangle = MakeAdjustable(SHAPE_TRIANGLE, {0, 0, 100, 60});
    triangle->SetOrientation(1);
    EXPECT_EQ(triangle->constraint, 0x40);
    triangle->SetActiveHandle(0);
    // The turned apex starts at (100, 30). The right-edge pin now ignores the pointer's x of 20
    // and takes only its y.
    triangle->DragHandle(0, {20, 10});
    EXPECT_EQ(triangle->GetAdjustPoint(0), (tw::Point{100, 10})); // the apex slides along the right edge
}

TEST(AdjustHandle, LayoutRescalesFromTheCommittedPoint)
{
    auto arrow = MakeAdjustable(SHAPE_ARROW_RIGHT, {0, 0, 100, 60});
    arrow->LayoutRect({0, 0, 200, 60});
    // The x scales with the width, 75 * 200 / 100 = 150, and the unchanged height leaves y at 15.
    // The new size becomes the reference for the next layout.
    EXPECT_EQ(arrow->GetAdjustPoint(0), (tw::Point{150, 15}));
    EXPECT_EQ(arrow->referenceSize, (tw::Size{200, 60}));
    EXPECT_EQ(arrow->rect, (tw::Rect{0, 0, 200, 60}));

    // An uncommitted drag is dropped by a layout; a commit takes the rectangle's size as reference.
    arrow->SetActiveHandle(0);
    arrow->DragHandle(0, {100, 20});
    arrow->LayoutRect({0, 0, 200, 60});
    EXPECT_EQ(arrow->GetAdjustPoint(0), (tw::Point{150, 15}));
    arrow->SetAdjustPoint(0, 100, 20);
    arrow->LayoutRect({0, 0, 100, 30});
    // The commit was made at 200 by 60, so the point becomes 100 * 100 / 200 = 50 and 20 * 30 / 60
    // = 10.
    EXPECT_EQ(arrow->GetAdjustPoint(0), (tw::Point{50, 10}));

    arrow->referenceSize = {0, 30};
    arrow->LayoutRect({0, 0, 100, 30});
    EXPECT_EQ(arrow->GetAdjustPoint(0).x, -1); // a zero reference is repaired by the next commit
}

TEST(AdjustHandle, RoundedRectangleRebuildsFromItsCorners)
{
    auto shape = MakeAdjustable(SHAPE_ROUND_RECT, {0, 0, 100, 60});
    auto* round = static_cast<CShapeRoundRect*>(shape.get());
    EXPECT_EQ(round->cornerWidth, 15);
    // For this shape the adjust point is the corner size, so committing a point sets both corner
    // fields.
    round->SetAdjustPoint(0, 12, 8);
    EXPECT_EQ(round->cornerWidth, 12);
    EXPECT_EQ(round->cornerHeight, 8);
    round->LayoutRect({0, 0, 300, 200});
    // Unlike the arrow's point, the corner size is kept when the rectangle grows and is not scaled
    // with it.
    EXPECT_EQ(round->GetAdjustPoint(0), (tw::Point{12, 8}));

    round->SetOrientation(2);
    // A half turn measures from the opposite corner: 300 - 12 = 288 and 200 - 8 = 192. The corner
    // fields follow the point.
    EXPECT_EQ(round->GetAdjustPoint(0), (tw::Point{288, 192}));
    EXPECT_EQ(round->cornerWidth, 288);
    round->cornerWidth = 10;
    round->cornerHeight = 10;
    // The layout rebuilds the point from the corner fields. After the half turn the upper left
    // quadrant has become the lower right one, so (10, 10) is raised to its nearest allowed
    // position, the centre (50, 30), and that is saved as well.
    round->LayoutRect({0, 0, 100, 60});
    EXPECT_EQ(round->GetAdjustPoint(0), (tw::Point{50, 30}));
    EXPECT_EQ(round->savedPoint, (tw::Point{50, 30}));
}

} // namespace
