// The relationship line's model: construction, anchors, ends entering and leaving the attached lists of
// their topics, handles, moves of the whole line, format properties and topics hung from the line.
#include "LineTestSupport.h"

#include "sheet/PropertyRecord.h"

using LineModel = LineFixture;

TEST_F(LineModel, ANewLineIsAnUnroutedCurve)
{
    CRelationLine line(&view, &sheet);
    EXPECT_EQ(line.kind, KIND_RELATION_LINE);
    EXPECT_EQ(line.lineShape, LINE_CURVE);
    EXPECT_EQ(line.dashCap, 2);
    EXPECT_EQ(line.segmentCount, 3);
    EXPECT_EQ(line.color, 0xFF000000u);
    EXPECT_EQ(line.arrowSizeA, 20);
    for (const tw::Point& p : line.points)
        EXPECT_EQ(p, (tw::Point{-1, -1}));
    EXPECT_EQ(line.GetListIndex(), -1);
}

TEST_F(LineModel, AnchorAtPointIsTheInverseOfTheAnchorPlaces)
{
    const tw::Rect r{100, 100, 201, 141};
    for (uint8_t code : {1, 2, 4, 5, 8, 9, 10, 11, 12})
        EXPECT_EQ(CRelationLine::AnchorAtPoint(r, linegeom::AnchorPlace(code, r, {})), code);
    EXPECT_EQ(CRelationLine::AnchorAtPoint(r, {101, 100}), -1);
    // A degenerate rectangle whose places coincide answers the first code in order: top.
    EXPECT_EQ(CRelationLine::AnchorAtPoint({5, 5, 5, 5}, {5, 5}), ANCHOR_TOP);
}

TEST_F(LineModel, EndsEnterAndLeaveTheirTopicsListsOncePerTopic)
{
    CTopic* a = Topic({100, 100, 200, 140});
    CTopic* b = Topic({400, 100, 500, 140});
    CRelationLine* line = Line(LINE_STRAIGHT, a, ANCHOR_RIGHT, a, ANCHOR_TOP);
    EXPECT_EQ(a->attached.GetSize(), 1) << "both ends on one topic list the line once";
    // Moving one end away keeps the line on the topic the other end still uses.
    line->ConnectEndAt(1, 400, 120, b, CRelationLine::kResetCurve, CRelationLine::kBuild);
    EXPECT_EQ(a->attached.Find(line), 0);
    EXPECT_EQ(b->attached.Find(line), 0);
    EXPECT_EQ(line->anchors[1], ANCHOR_LEFT);
    // A point on no anchor place is stored as 255.
    line->ConnectEndAt(0, 110, 105, a, CRelationLine::kResetCurve, CRelationLine::kBuild);
    EXPECT_EQ(line->anchors[0], CRelationLine::kAnchorOffPlace);
    EXPECT_EQ(line->points[0], (tw::Point{110, 105}));
    // Freeing an end leaves the list and keeps the anchor.
    line->ConnectEndAt(1, 600, 600, nullptr, CRelationLine::kResetCurve, CRelationLine::kBuild);
    EXPECT_EQ(b->attached.Find(line), -1);
    EXPECT_EQ(line->anchors[1], ANCHOR_LEFT);
    EXPECT_EQ(line->points[3], (tw::Point{600, 600}));
    // Deleting the line takes it out of the topic's list and the sheet's.
    delete line;
    EXPECT_TRUE(a->attached.IsEmpty());
    EXPECT_TRUE(sheet.lines.IsEmpty());
    EXPECT_EQ(sheet.topLevel.Find(line), -1);
}

TEST_F(LineModel, ATopicGoingAwayFreesTheEndsOnIt)
{
    CTopic* a = Topic({100, 100, 200, 140});
    CRelationLine* line = Line(LINE_CURVE, a, ANCHOR_RIGHT, nullptr, 0, {}, {400, 300});
    sheet.topics.Remove(a);
    sheet.topLevel.Remove(a);
    delete a;
    EXPECT_EQ(line->ends[0], nullptr);
    EXPECT_EQ(line->points[0], (tw::Point{200, 120}));
}

TEST_F(LineModel, ElbowHandlesAreTheMiddlesOfTheInnerSegments)
{
    CTopic* a = Topic({100, 100, 200, 140});
    CTopic* b = Topic({300, 100, 400, 140});
    // Around both: (100,120) (58,120) (58,58) (442,58) (442,120) (400,120).
    CRelationLine* line = Line(LINE_ELBOW, a, ANCHOR_LEFT, b, ANCHOR_RIGHT);
    ASSERT_EQ(line->segmentCount, 5);
    struct Case {
        int32_t handle;
        tw::Point at;
    };
    for (const Case& c : {Case{0, {100, 120}}, Case{1, {400, 120}}, Case{2, {58, 89}}, Case{3, {250, 58}},
                          Case{4, {442, 89}}}) {
        EXPECT_EQ(line->GetControlPoint(c.handle), c.at) << "handle " << c.handle;
        EXPECT_EQ(line->HandleAtPoint({c.at.x + 2, c.at.y + 2}), c.handle) << "handle " << c.handle;
    }
    EXPECT_EQ(line->HandleAtPoint({250 + 3, 58 + 3}), -1) << "4.2 units away is out of reach";

    // Dragging the middle segment moves it across its direction only.
    line->grabbedHandle = 3;
    EXPECT_EQ(line->DragHandle(0, {270, 20}), 1);
    EXPECT_EQ(line->points[2], (tw::Point{58, 20}));
    EXPECT_EQ(line->points[3], (tw::Point{442, 20}));
    // The first and last segments have no handle to drag.
    line->grabbedHandle = 1;
    EXPECT_EQ(line->DragHandle(0, {0, 0}), 0);

    // A segment of length 0 is never hit and never moves.
    line->points[3] = line->points[2];
    EXPECT_NE(line->HandleAtPoint(line->points[2]), 3);
    line->SetControlPoint(3, 10, 10, 1);
    EXPECT_EQ(line->points[3], (tw::Point{58, 20}));
}

TEST_F(LineModel, AWholeLineMoveAppliesTheMovedCopyOfItsPoints)
{
    CRelationLine* line = Line(LINE_STRAIGHT, nullptr, 0, nullptr, 0, {100, 100}, {300, 200});
    line->Select(1, 150, 150);
    line->DragMove({160, 170});
    EXPECT_EQ(line->feedbackShown, 1);
    line->DragMove({170, 190});
    line->DragEnd();
    EXPECT_EQ(line->feedbackShown, 0);
    EXPECT_EQ(line->points[0], (tw::Point{100, 100})) << "nothing moves before the commit";
    line->CommitMove(0, 0);
    EXPECT_EQ(line->points[0], (tw::Point{120, 140}));
    EXPECT_EQ(line->points[3], (tw::Point{320, 240}));
    EXPECT_EQ(line->endPoints[1], (tw::Point{320, 240}));
}

TEST_F(LineModel, FormatPropertiesAreRecordedOnceAndColourShowsAHiddenLine)
{
    CRelationLine* line = Line(LINE_STRAIGHT, nullptr, 0, nullptr, 0, {100, 100}, {300, 200});
    CUndoStep step;
    const uint8_t hidden = 0, width = 5, arrows = CRelationLine::ARROW_BOTH;
    line->SetFormatProperty(LINE_PROP_ALPHA, &hidden, &step, 0);
    EXPECT_EQ(line->GetFormatProperty(LINE_PROP_ALPHA), 0);
    line->SetFormatProperty(LINE_PROP_WIDTH, &width, &step, 0);
    line->SetFormatProperty(LINE_PROP_WIDTH, &width, &step, 0); // the same value records nothing
    EXPECT_EQ(step.GetSize(), 2);
    line->SetFormatProperty(LINE_PROP_ARROW_LAST, &arrows, &step, 0);
    EXPECT_EQ(static_cast<PropertyRecord*>(step.RecordAt(2))->property, LINE_PROP_ARROW);
    // The same colour on a hidden line shows it again.
    const tw::ColorRef black = 0;
    line->SetFormatProperty(LINE_PROP_COLOR, &black, &step, 0);
    EXPECT_EQ(line->color, 0xFF000000u);
    EXPECT_EQ(line->GetFormatProperty(LINE_PROP_ALPHA), 255);
    const tw::ColorRef red = 0x0000FF;
    line->SetFormatProperty(LINE_PROP_COLOR, &red, nullptr, 0);
    EXPECT_EQ(line->color, 0xFFFF0000u);
    EXPECT_EQ(line->GetFormatProperty(LINE_PROP_COLOR), 0x0000FF);
    EXPECT_EQ(line->GetFormatProperty(999), 0);

    // Undone one by one, the records give every value back: undoing the colour hides the line again.
    const auto undo = [&step](int32_t i) { ExchangeProperty(*static_cast<PropertyRecord*>(step.RecordAt(i)), true); };
    undo(3);
    EXPECT_EQ(line->GetFormatProperty(LINE_PROP_ALPHA), 0);
    for (int32_t i = 2; i >= 0; --i)
        undo(i);
    EXPECT_EQ(line->GetFormatProperty(LINE_PROP_ALPHA), 255);
    EXPECT_EQ(line->lineWidth, 1);
    EXPECT_EQ(line->arrowMode, 0);
}

TEST_F(LineModel, AShapeChangeIsUndoneToTheRouteItHad)
{
    CTopic* a = Topic({100, 100, 200, 140});
    CTopic* b = Topic({400, 300, 500, 340});
    CRelationLine* line = Line(LINE_CURVE, a, ANCHOR_RIGHT, b, ANCHOR_LEFT);
    line->SetControlPoint(CRelationLine::HANDLE_CONTROL2, 420, 120, 1);
    const std::vector<tw::Point> before(line->points, line->points + 6);
    CUndoStep step;
    const uint16_t elbow = LINE_ELBOW;
    line->SetFormatProperty(LINE_PROP_SHAPE, &elbow, &step, 0);
    EXPECT_EQ(line->lineShape, LINE_ELBOW);
    EXPECT_EQ(line->segmentCount, 3);
    auto& record = *static_cast<PropertyRecord*>(step.RecordAt(0));
    ExchangeProperty(record, true);
    EXPECT_EQ(line->lineShape, LINE_CURVE);
    EXPECT_EQ(std::vector<tw::Point>(line->points, line->points + 6), before);
    ExchangeProperty(record, false);
    EXPECT_EQ(line->lineShape, LINE_ELBOW);
    EXPECT_EQ(line->points[3], (tw::Point{400, 320}));
}

TEST_F(LineModel, HungTopicsFollowTheMidpoint)
{
    CRelationLine* line = Line(LINE_STRAIGHT, nullptr, 0, nullptr, 0, {100, 100}, {300, 100});
    CTopic* hung = Topic({180, 60, 220, 80});
    sheet.topLevel.Remove(hung);
    hung->connector = line;
    line->attached.Add(hung);
    line->SetControlPoint(CRelationLine::HANDLE_END1, 300, 140, 1);
    const tw::Point mid = line->GetMidPoint();
    EXPECT_EQ(mid, (tw::Point{200, 120}));
    EXPECT_EQ(hung->rect, (tw::Rect{180, 80, 220, 100})) << "moved by the midpoint's move";
    // A member of a hung topic under the point is found through the line.
    EXPECT_NE(line->TopicAtPoint({200, 90}), nullptr);
    line->visible = 0;
    EXPECT_EQ(line->TopicAtPoint({200, 90}), nullptr);
}
