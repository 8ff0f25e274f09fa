// Relationship lines driven by the pointer as the view drives the sheet: drawing a line from one topic
// to another, dragging its control point, reshaping it; each gesture one undo step that is taken back
// and made again exactly.
#include "LineTestSupport.h"

#include "platform/BinaryStream.h"
#include "platform/DeviceContext.h"
#include "platform/KeyboardState.h"
#include "support/TestImages.h"

#include <QBuffer>
#include <QCoreApplication>
#include <vector>

namespace {

// Serialises the line through WriteRecord into a byte array, so that two states can be compared as
// a whole with one equality check. The record also holds the line's index in the line list and in
// the top-level list, so equal bytes mean that the line is back in its old places too.
QByteArray RecordOf(CRelationLine& line)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    tw::BinaryWriter out(buffer);
    line.WriteRecord(out);
    return bytes;
}

} // namespace

struct LinePointer : LineFixture {
    // The view shows the map at 100 % unscrolled: client and map points are the same.
    void Move(tw::Point p) { sheet.OnMouseMove(0, p, p); }
    void Press(tw::Point p) { sheet.OnLButtonDown(0, p, p); }
    void Release(tw::Point p) { sheet.OnLButtonUp(0, p, p); }
    // Plays a whole gesture in the order a real pointer would: hover, press, one move halfway, one
    // move to the target, release. The hover comes first because the sheet picks the handle or
    // connect box under the pointer on a move, before the button goes down. From (155, 100) to
    // (385, 240) the halfway point is (270, 170).
    void Drag(tw::Point from, tw::Point to)
    {
        Move(from);
        Press(from);
        Move({(from.x + to.x) / 2, (from.y + to.y) / 2});
        Move(to);
        Release(to);
    }
};

// The view mode shows which gesture a press would start, so it is checked after the hover and
// before the press that depends on it.
TEST_F(LinePointer, ALineIsDrawnBetweenTwoTopicsReshapedAndEveryStepUndoneAndRedone)
{
    CTopic* a = Topic({60, 80, 160, 120});
    CTopic* b = Topic({380, 220, 480, 260});
    sheet.BeginLineDrawing(LINE_CURVE, CRelationLine::ARROW_AT_END1);
    ASSERT_EQ(view.GetViewMode(), VIEW_NEW_LINE);

    // From the right side of the first topic to the left side of the second: the pointer inside each
    // topic, on the connect box of that side.
    Move({155, 100});
    EXPECT_EQ(view.GetViewMode(), VIEW_NEW_LINE_TARGET) << "a connect box is under the pointer";
    EXPECT_EQ(sheet.lineTarget, a);
    Drag({155, 100}, {385, 240});
    ASSERT_EQ(sheet.lines.GetSize(), 1);
    CRelationLine* line = sheet.lines.ItemAt<CRelationLine>(0);
    EXPECT_EQ(line->ends[0], a);
    EXPECT_EQ(line->ends[1], b);
    EXPECT_EQ(line->anchors[0], ANCHOR_RIGHT);
    EXPECT_EQ(line->anchors[1], ANCHOR_LEFT);
    // The button is released at (385, 240), inside the topic, yet the end lands on the middle of
    // the left side: x = 380, y = (220 + 260) / 2 = 240.
    EXPECT_EQ(line->points[3], (tw::Point{380, 240}));
    EXPECT_EQ(view.GetViewMode(), 0);
    // Find gives an index, or -1 when the object is absent, so 0 means found in first place.
    EXPECT_EQ(sheet.selection.Find(line), 0);
    EXPECT_EQ(a->attached.Find(line), 0);
    // states[k] is the line's record after step k. Entry 0 is an empty placeholder, because before
    // step 1 there is no line to record.
    std::vector<QByteArray> states{QByteArray(), RecordOf(*line)};

    // The first control point dragged down.
    const tw::Point control = line->points[1];
    Move(control);
    ASSERT_EQ(view.GetViewMode(), VIEW_HANDLE);
    // (Not up: a point within the canvas margin would grow the canvas and move the whole map.)
    Drag(control, {control.x, control.y + 90});
    EXPECT_EQ(line->points[1], (tw::Point{control.x, control.y + 90}));
    EXPECT_EQ(line->visible, 1);
    states.push_back(RecordOf(*line));

    // Its shape changed as the format commands do.
    auto* step = new CUndoStep;
    // The step is filled before it is pushed: first the selection, then the old shape, which
    // SetFormatProperty records into the step it is given.
    sheet.RecordSelection(step, 0, nullptr, nullptr);
    const uint16_t elbow = LINE_ELBOW;
    line->SetFormatProperty(LINE_PROP_SHAPE, &elbow, step, 0);
    ASSERT_EQ(sheet.PushUndoStep(step), 1);
    states.push_back(RecordOf(*line));

    QImage image = WhiteImage(540, 320);
    {
        // The inner scope ends the device context before the image is saved and its pixels are
        // read.
        tw::DeviceContext dc(&image);
        dc.SelectPen({tw::PS_SOLID, 1, 0xA0A0A0});
        dc.SelectBrush(tw::MakeNullBrush());
        for (const CTopic* t : {a, b})
            dc.Rectangle(t->rect.left, t->rect.top, t->rect.right, t->rect.bottom);
        int32_t x = 0, y = 0;
        sheet.Draw(dc, x, y, {0, 0, 540, 320});
    }
    ASSERT_TRUE(image.save(QCoreApplication::applicationDirPath() + "/line-drawn-with-the-pointer.png"));
    // The elbow leaves the first topic rightward and ends in an arrowhead at the second.
    EXPECT_TRUE(HasInk(image, QRect(165, 98, 10, 5)));
    const tw::Point* head = line->endArrow;
    // The mean of the three corners is the arrowhead's centre, so a 3 by 3 box there lies inside
    // the head wherever the route ends.
    EXPECT_TRUE(HasInk(image, QRect((head[0].x + head[1].x + head[2].x) / 3 - 1, (head[0].y + head[1].y + head[2].y) / 3 - 1, 3, 3)));
    // An area below both topics and away from the route, which must stay blank.
    EXPECT_FALSE(HasInk(image, QRect(200, 270, 100, 40)));

    // With four entries k runs 3, 2, 1. Undoing step 3 must give states[2] and undoing step 2 must
    // give states[1]. Undoing step 1 removes the line, so no record is compared then.
    for (size_t k = states.size() - 1; k > 0; --k) {
        ASSERT_EQ(sheet.UndoRedo(1), 1) << "undoing step " << k;
        if (k > 1) {
            EXPECT_EQ(RecordOf(*line), states[k - 1]) << "undoing step " << k;
        }
    }
    EXPECT_TRUE(sheet.lines.IsEmpty()) << "undoing the drawing takes the line out";
    EXPECT_TRUE(a->attached.IsEmpty());
    for (size_t k = 1; k < states.size(); ++k) {
        ASSERT_EQ(sheet.UndoRedo(0), 1) << "redoing step " << k;
        ASSERT_EQ(sheet.lines.GetSize(), 1);
        // The line is fetched from the sheet again after each redo, so the check covers what the
        // list really holds.
        EXPECT_EQ(RecordOf(*sheet.lines.ItemAt<CRelationLine>(0)), states[k]) << "redoing step " << k;
    }
}

TEST_F(LinePointer, APressAndReleaseAtOnePointDrawNothingAndAnEndOverEmptyCanvasStaysFree)
{
    CTopic* a = Topic({60, 80, 160, 120});
    sheet.BeginLineDrawing(LINE_STRAIGHT, CRelationLine::ARROW_NONE);
    Move({155, 100});
    Press({155, 100});
    Release({155, 100});
    EXPECT_TRUE(sheet.lines.IsEmpty());
    EXPECT_TRUE(a->attached.IsEmpty());
    // A gesture that draws nothing must not leave an empty step in the history either.
    EXPECT_TRUE(sheet.undoSteps.IsEmpty());

    sheet.BeginLineDrawing(LINE_STRAIGHT, CRelationLine::ARROW_NONE);
    Drag({155, 100}, {300, 300});
    ASSERT_EQ(sheet.lines.GetSize(), 1);
    CRelationLine* line = sheet.lines.ItemAt<CRelationLine>(0);
    EXPECT_EQ(line->ends[1], nullptr);
    EXPECT_EQ(line->points[3], (tw::Point{300, 300}));

    // Cancelling a line half drawn leaves nothing behind.
    sheet.BeginLineDrawing(LINE_CURVE, CRelationLine::ARROW_NONE);
    Move({155, 100});
    Press({155, 100});
    Move({250, 250});
    sheet.CancelMode();
    // The one line and the one attachment counted here belong to the finished line above; the
    // cancelled one added neither.
    EXPECT_EQ(sheet.lines.GetSize(), 1);
    EXPECT_EQ(a->attached.GetSize(), 1);
    EXPECT_EQ(sheet.editedObject, nullptr);
}

TEST_F(LinePointer, AFreeLineMovesAsAWholeAndItsEndIsDraggedOntoATopic)
{
    CTopic* b = Topic({380, 220, 480, 260});
    CRelationLine* line = Line(LINE_STRAIGHT, nullptr, 0, nullptr, 0, {100, 100}, {200, 150});
    sheet.ClearSelection();
    // The line's own selected state and the sheet's selection list are set separately, so both
    // calls are needed.
    line->Select(1, 0, 0);
    sheet.selection.Add(line);

    // The middle of the line dragged: the whole line moves, in one step.
    Drag({150, 125}, {170, 145});
    // The drag shifts by (20, 20), and both ends must shift alike: (100, 100) to (120, 120) and
    // (200, 150) to (220, 170).
    EXPECT_EQ(line->points[0], (tw::Point{120, 120}));
    EXPECT_EQ(line->points[3], (tw::Point{220, 170}));
    ASSERT_EQ(sheet.undoSteps.GetSize(), 1);

    // Its second end dragged onto the second topic's left side.
    Move({220, 170});
    ASSERT_EQ(view.GetViewMode(), VIEW_HANDLE);
    Drag({220, 170}, {385, 240});
    EXPECT_EQ(line->ends[1], b);
    EXPECT_EQ(line->anchors[1], ANCHOR_LEFT);
    EXPECT_EQ(b->attached.Find(line), 0);
    ASSERT_EQ(sheet.undoSteps.GetSize(), 2);

    // The first undo takes back only the attachment, so the end returns to (220, 170), where the
    // earlier move had left it, and not to (200, 150).
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(line->ends[1], nullptr);
    EXPECT_EQ(line->points[3], (tw::Point{220, 170}));
    EXPECT_TRUE(b->attached.IsEmpty());
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(line->points[0], (tw::Point{100, 100}));
    ASSERT_EQ(sheet.UndoRedo(0), 1);
    ASSERT_EQ(sheet.UndoRedo(0), 1);
    EXPECT_EQ(line->ends[1], b);
}

TEST_F(LinePointer, ACtrlDragDropsAFreeCopyOfALineHeldByItsEndsAndLeavesTheLine)
{
    CTopic* a = Topic({100, 100, 200, 140});
    CTopic* b = Topic({400, 100, 500, 140});
    CRelationLine* line = Line(LINE_STRAIGHT, a, ANCHOR_RIGHT, b, ANCHOR_LEFT);
    const QByteArray original = RecordOf(*line);
    sheet.ClearSelection();
    line->Select(1, 0, 0);
    sheet.selection.Add(line);
    // Ctrl is supplied in two ways, through this key state source and through the flags of each
    // mouse message. The source is shared beyond this fixture, so it is reset after the release,
    // or later tests would see Ctrl held down.
    tw::SetKeyStateSource([](int32_t key) { return key == tw::VK_CONTROL; });
    const uint32_t ctrl = CMapSheet::MK_CONTROL;
    // Grabbed by its end, held with Ctrl, the whole line follows the pointer.
    Move({200, 120});
    ASSERT_EQ(sheet.handleObject, line);
    sheet.OnLButtonDown(ctrl, {200, 120}, {200, 120});
    sheet.OnMouseMove(ctrl, {230, 170}, {230, 170});
    sheet.OnMouseMove(ctrl, {260, 220}, {260, 220});
    EXPECT_TRUE(line->feedbackShown);
    sheet.OnLButtonUp(ctrl, {260, 220}, {260, 220});
    tw::SetKeyStateSource({});

    EXPECT_EQ(RecordOf(*line), original); // the line stays as it was, on both topics
    ASSERT_EQ(sheet.lines.GetSize(), 2);
    auto* copy = sheet.lines.ItemAt<CRelationLine>(1);
    EXPECT_EQ(copy->ends[0], nullptr);
    EXPECT_EQ(copy->ends[1], nullptr);
    // The pointer went from (200, 120) to (260, 220), so each point of the copy lies (60, 100)
    // from the original's.
    EXPECT_EQ(copy->points[0], (tw::Point{line->points[0].x + 60, line->points[0].y + 100}));
    EXPECT_EQ(copy->points[3], (tw::Point{line->points[3].x + 60, line->points[3].y + 100}));
    EXPECT_GE(sheet.topLevel.Find(copy), 0);
    ASSERT_EQ(sheet.selection.GetSize(), 1);
    EXPECT_EQ(sheet.selection.GetAt(0), copy);
    ASSERT_EQ(sheet.undoSteps.GetSize(), 1);

    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(sheet.lines.GetSize(), 1);
    EXPECT_EQ(sheet.selection.GetAt(0), line);
    ASSERT_EQ(sheet.UndoRedo(0), 1);
    EXPECT_EQ(sheet.lines.GetSize(), 2);
    // Comparing pointers shows that redo puts the same copy object back instead of building
    // another.
    EXPECT_EQ(sheet.selection.GetAt(0), copy);
}

TEST_F(LinePointer, ACopyDropOfTwoTopicsJoinsTheCopiesByACopyOfTheirLine)
{
    CTopic* a = Topic({100, 100, 200, 140});
    CTopic* b = Topic({400, 100, 500, 140});
    CTopic* c = Topic({100, 400, 200, 440});
    CRelationLine* joining = Line(LINE_ELBOW, a, ANCHOR_RIGHT, b, ANCHOR_LEFT);
    Line(LINE_CURVE, b, ANCHOR_BOTTOM, c, ANCHOR_TOP); // to a topic not copied
    sheet.ClearSelection();
    for (CTopic* topic : {a, b}) {
        topic->Select(1, 0, 0);
        sheet.selection.Add(topic);
    }
    // The drop is called directly, without a press, so the press point is set by hand. The shift
    // is the drop point less this point: (250 - 150, 720 - 120) = (100, 600).
    sheet.pressPoint = {150, 120};
    sheet.DropCopyOfSelection(VIEW_DRAG_COPY, {250, 720});

    ASSERT_EQ(sheet.topics.GetSize(), 5);
    // The three original topics keep indices 0 to 2, and the copies follow in the order of
    // selection.
    auto* copyA = sheet.topics.ItemAt<CTopic>(3);
    auto* copyB = sheet.topics.ItemAt<CTopic>(4);
    EXPECT_EQ(copyA->rect, (tw::Rect{200, 700, 300, 740}));
    EXPECT_EQ(copyB->rect, (tw::Rect{500, 700, 600, 740}));
    EXPECT_EQ(a->rect, (tw::Rect{100, 100, 200, 140}));
    ASSERT_EQ(sheet.lines.GetSize(), 4);
    // The two copied lines are counted by what they join, so the test doesn't depend on their
    // order in the list. The copy of the line to the third topic keeps its end on the second
    // topic's copy and has its other end free.
    int32_t joined = 0, halfFree = 0;
    for (int32_t i = 2; i < 4; ++i) {
        auto* line = sheet.lines.ItemAt<CRelationLine>(i);
        joined += line->ends[0] == copyA && line->ends[1] == copyB && line->lineShape == joining->lineShape;
        halfFree += line->ends[0] == copyB && line->ends[1] == nullptr;
    }
    EXPECT_EQ(joined, 1);
    EXPECT_EQ(halfFree, 1);
    ASSERT_EQ(sheet.selection.GetSize(), 2);
    EXPECT_TRUE(copyA->IsSelected() && copyB->IsSelected());

    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(sheet.topics.GetSize(), 3);
    EXPECT_EQ(sheet.lines.GetSize(), 2);
    EXPECT_TRUE(a->IsSelected() && b->IsSelected());
    ASSERT_EQ(sheet.UndoRedo(0), 1);
    EXPECT_EQ(sheet.topics.GetSize(), 5);
    EXPECT_EQ(sheet.lines.GetSize(), 4);
    EXPECT_EQ(joining->ends[0], a);
}
