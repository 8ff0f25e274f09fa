// Edits of branch lines and node shapes taken back and made again: the join mode, the format
// properties of a branch line, and the handle drags of the pointer, each as one undo step.
#include "model/BranchLine.h"
#include "shapes/AdjustableShape.h"
#include "sheet/BranchRecords.h"
#include "sheet/PropertyRecord.h"
#include "sheet/SheetRecords.h"
#include "undo/UndoTestSupport.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// Fixture for branch line and shape edits. Build makes the map, an edit runs through Record or the
// pointer helpers, NewestCodes shows what was recorded, and ExpectRoundTrips replays the step.
// Build appends to the children list without clearing it, so a test calls it once.
class BranchUndo : public UndoFixture {
protected:
    // A central topic with children on both of its sides, laid out as the program adds them.
    void Build(int32_t count = 4)
    {
        central = NewMap();
        // The style and the two anchors are set before the loop, so they already hold when the
        // children are added and laid out.
        central->childStyle = LAYOUT_RADIAL;
        central->branchLine.anchors[0] = ANCHOR_LEFT;
        central->branchLine.anchors[1] = ANCHOR_RIGHT;
        for (int32_t i = 0; i < count; ++i) {
            CTopic* child = central->AddChildWithText("child " + std::to_string(i), nullptr);
            ASSERT_NE(child, nullptr);
            children.push_back(child);
        }
        // With nothing selected, a recorded step holds just the edit's own records. Tests that
        // call SelectOnly expect a selection record in front of them, which shifts the record
        // indexes by one.
        sheet.ClearSelection();
    }

    // Undoes and redoes the newest step twice: the records then serve each direction once more.
    void ExpectRoundTrips(const std::string& before, const std::string& after)
    {
        // Equal states would let an undo that does nothing pass. A failed assertion here leaves
        // this helper but not the calling test, which carries on.
        ASSERT_NE(before, after);
        for (int round = 0; round < 2; ++round) {
            ASSERT_EQ(sheet.UndoRedo(1), 1);
            EXPECT_EQ(MapState(), before) << "undo, round " << round;
            EXPECT_TRUE(Consistent());
            // The round ends with the redo, so on return the map is in its after state and the
            // step can be undone again. Several callers rely on that for one more UndoRedo(1).
            ASSERT_EQ(sheet.UndoRedo(0), 1);
            EXPECT_EQ(MapState(), after) << "redo, round " << round;
            EXPECT_TRUE(Consistent());
        }
    }

    // Record codes of the newest step, in the order they were appended. Index 0 of the undo list
    // is the newest step; a null step gives an empty vector.
    std::vector<uint16_t> NewestCodes() const
    {
        std::vector<uint16_t> codes;
        if (auto* step = sheet.undoSteps.ItemAt<CUndoStep>(0))
            for (int32_t i = 0; i < step->GetSize(); ++i)
                codes.push_back(step->RecordAt(i)->code);
        return codes;
    }

    // The pointer as the view hands it on: at 100 % and unscrolled, client and map points are the same.
    void Hover(tw::Point p) { sheet.OnMouseMove(0, p, p); }
    void Press(tw::Point p) { sheet.OnLButtonDown(0, p, p); }
    void Drag(tw::Point p) { sheet.OnMouseMove(0, p, p); }
    void Release(tw::Point p) { sheet.OnLButtonUp(0, p, p); }
    // Grabs a handle at one point and lets it go at another, passing the points between.
    void DragHandle(tw::Point from, tw::Point to)
    {
        // The handle is found while hovering: the view must be in handle mode before the button
        // goes down. If it is not, the helper returns before pressing, so no drag is left open.
        Hover(from);
        ASSERT_EQ(view.GetViewMode(), VIEW_HANDLE);
        Press(from);
        // The halfway point makes the drag arrive in two moves. A drag by (30, -20) passes (15,
        // -10) first, so a step recorded per move instead of per drag would show up in the step
        // count.
        Drag({(from.x + to.x) / 2, (from.y + to.y) / 2});
        Drag(to);
        Release(to);
    }

    CTopic* central = nullptr;
    // In the order they were added: children[i] has the text "child i".
    std::vector<CTopic*> children;
};

tw::Point Offset(tw::Point p, int32_t dx, int32_t dy)
{
    return {p.x + dx, p.y + dy};
}

} // namespace

TEST_F(BranchUndo, JoinModeOnAndOffMovesTheChildrenAndComesBack)
{
    Build(4);
    bool left = false, right = false;
    std::vector<uint8_t> anchorsBefore;
    for (CTopic* child : children) {
        // A child centred exactly on the central topic's centre counts as being on the right.
        const bool onRight = child->rect.CenterPoint().x >= central->rect.CenterPoint().x;
        (onRight ? right : left) = true;
        anchorsBefore.push_back(child->branchLine.anchors[1]);
    }
    // With children on one side alone, one of the two expected anchors below would go untested.
    ASSERT_TRUE(left && right);

    const std::string off = MapState();
    ASSERT_EQ(Record([&](CUndoStep* step) { central->branchLine.SetJoinMode(1, step, 1); }), 1);
    EXPECT_EQ(NewestCodes(), std::vector<uint16_t>{UNDO_BRANCH_MODE_ON});
    const std::string on = MapState();
    for (CTopic* child : children) {
        // The side is worked out again from the present rectangles, because switching the mode
        // moves the children.
        const bool onRight = child->rect.CenterPoint().x >= central->rect.CenterPoint().x;
        EXPECT_EQ(child->branchLine.anchors[1], onRight ? ANCHOR_BOTTOM_RIGHT : ANCHOR_BOTTOM_LEFT);
    }
    ExpectRoundTrips(off, on);

    ASSERT_EQ(Record([&](CUndoStep* step) { central->branchLine.SetJoinMode(0, step, 1); }), 1);
    EXPECT_EQ(NewestCodes(), std::vector<uint16_t>{UNDO_BRANCH_MODE_OFF});
    // The argument is read before the call, so it is the state right after the mode was switched
    // off.
    ExpectRoundTrips(on, MapState());
    // Both steps are on the undo list again after the round trips. The first undo takes back
    // switching off, the second switching on, which must also return the anchors noted at the
    // start.
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(central->branchLine.joinMode, 0);
    for (size_t i = 0; i < children.size(); ++i)
        EXPECT_EQ(children[i]->branchLine.anchors[1], anchorsBefore[i]) << i;
}

// Setting a mode that is already on still makes a step. Its undo must restore the mode found
// before it, which is 1, and not simply switch the mode off.
TEST_F(BranchUndo, JoinModeSetAgainKeepsItWhenUndone)
{
    Build(2);
    // A null step applies the mode without recording it, so the step below is the one that gets
    // undone.
    central->branchLine.SetJoinMode(1, nullptr, 1);
    const std::string before = MapState();
    ASSERT_EQ(Record([&](CUndoStep* step) { central->branchLine.SetJoinMode(1, step, 1); }), 1);
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(central->branchLine.joinMode, 1);
    EXPECT_EQ(MapState(), before);
}

TEST_F(BranchUndo, JoinModeBringsBackAControlPointADragHadPlaced)
{
    // A curve whose control point was dragged close to the axis through its end keeps proportions that
    // do not place the point where it was: undoing puts the point itself back.
    Build(2);
    CBranchLine& line = children[0]->branchLine;
    line.SetLineShape(LINE_CURVE, 1);
    line.SetEndPoint(CBranchLine::POINT_CONTROL1, {line.points[3].x + 40, line.points[3].y + 1}, 1);
    // Read back from the line, so the comparison uses the point it really holds after the call.
    const tw::Point dragged = line.points[1];
    ASSERT_EQ(Record([&](CUndoStep* step) { central->branchLine.SetJoinMode(1, step, 1); }), 1);
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(line.points[1], dragged);
}

namespace {

// One row of the property test. The id used for setting and the recorded id can differ: the first
// and last arrow ids are both recorded under the common arrow property.
struct PropertyCase {
    const char* name;
    int32_t id;
    int32_t value;   // in the property's own width
    uint16_t recorded; // the property the record names
};

// A value must differ from what the line has at the start, or nothing is recorded and the row
// fails. Both shape rows count as changes because the test makes the line straight first.
const PropertyCase kPropertyCases[] = {
    {"dash style", LINE_PROP_DASH_STYLE, 3, LINE_PROP_DASH_STYLE},
    {"width", LINE_PROP_WIDTH, 6, LINE_PROP_WIDTH},
    {"shape", LINE_PROP_SHAPE, LINE_CURVE, LINE_PROP_SHAPE},
    {"elbow", LINE_PROP_SHAPE, LINE_ELBOW, LINE_PROP_SHAPE},
    {"colour", LINE_PROP_COLOR, 0x0000FF, LINE_PROP_COLOR},
    {"hidden", LINE_PROP_ALPHA, 0, LINE_PROP_ALPHA},
    {"arrow at the start", LINE_PROP_ARROW_FIRST, 1, LINE_PROP_ARROW},
    {"arrows at both ends", LINE_PROP_ARROW_LAST, 3, LINE_PROP_ARROW},
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in failures instead
// of its raw bytes. It has to stay in the namespace of PropertyCase for that.
void PrintTo(const PropertyCase& c, std::ostream* out)
{
    *out << c.name;
}

// Adds GetParam to the fixture, so the parameterized test keeps Build and the round trip helper.
class BranchProperty : public BranchUndo, public ::testing::WithParamInterface<PropertyCase> {};

} // namespace

TEST_P(BranchProperty, IsRecordedOnceAndExchangedBothWays)
{
    const PropertyCase& c = GetParam();
    Build(2);
    CBranchLine& line = children[1]->branchLine;
    line.SetLineShape(LINE_STRAIGHT, 1);
    SelectOnly(&line);
    const std::string before = MapState();
    const uint8_t byte = uint8_t(c.value);
    const uint16_t word = uint16_t(c.value);
    const tw::ColorRef colour = tw::ColorRef(c.value);
    // The setter takes an untyped pointer, so the variable behind it must have the property's
    // width: 16 bits for the shape, a ColorRef for the colour, one byte for the others.
    const void* value = c.id == LINE_PROP_SHAPE ? static_cast<const void*>(&word)
                        : c.id == LINE_PROP_COLOR ? static_cast<const void*>(&colour)
                                                  : static_cast<const void*>(&byte);
    ASSERT_EQ(Record([&](CUndoStep* step) { line.SetFormatProperty(c.id, value, step, 0); }), 1);
    EXPECT_EQ(NewestCodes(), (std::vector<uint16_t>{UNDO_SELECTION, UNDO_PROPERTY}));
    // The selection record stands at index 0, so the property record is at 1. The cast is
    // unchecked and depends on the codes compared above.
    auto& record = *static_cast<PropertyRecord*>(sheet.undoSteps.ItemAt<CUndoStep>(0)->RecordAt(1));
    EXPECT_EQ(record.object, &line);
    EXPECT_EQ(record.property, c.recorded);
    EXPECT_EQ(line.GetFormatProperty(c.id), c.value);
    ExpectRoundTrips(before, MapState());

    // The same value again changes nothing and records nothing.
    auto* step = new CUndoStep;
    // This step is made by hand and not pushed, so it can be examined while empty and has to be
    // deleted here.
    line.SetFormatProperty(c.id, value, step, 0);
    EXPECT_TRUE(step->IsEmpty());
    delete step;
}

INSTANTIATE_TEST_SUITE_P(EachProperty, BranchProperty, ::testing::ValuesIn(kPropertyCases));

// Colouring a hidden line also makes it visible. One undo has to take back both, leaving the old
// colour with its zero alpha.
TEST_F(BranchUndo, AColourThatShowsAHiddenLineHidesItAgainWhenUndone)
{
    Build(1);
    CBranchLine& line = children[0]->branchLine;
    const uint8_t hidden = 0;
    ASSERT_EQ(Record([&](CUndoStep* step) { line.SetFormatProperty(LINE_PROP_ALPHA, &hidden, step, 0); }), 1);
    const std::string before = MapState();
    const uint32_t colourBefore = line.color;
    const tw::ColorRef red = 0x0000FF;
    ASSERT_EQ(Record([&](CUndoStep* step) { line.SetFormatProperty(LINE_PROP_COLOR, &red, step, 0); }), 1);
    // A ColorRef keeps red in its lowest byte, while the line keeps alpha in the top byte and red
    // below it. So 0x0000FF becomes 0xFFFF0000, with full alpha.
    EXPECT_EQ(line.color, 0xFFFF0000u);
    ExpectRoundTrips(before, MapState());
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(line.color, colourBefore);
    // And the hiding itself is still undone and redone.
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(line.color >> 24, 0xFFu);
    // Hides the line again, which is the state the next part starts from.
    ASSERT_EQ(sheet.UndoRedo(0), 1);
    EXPECT_EQ(line.color >> 24, 0u);

    // Showing it again in the colour it has records only the showing.
    const tw::ColorRef same = tw::ColorRef(line.GetFormatProperty(LINE_PROP_COLOR));
    ASSERT_EQ(Record([&](CUndoStep* step) { line.SetFormatProperty(LINE_PROP_COLOR, &same, step, 0); }), 1);
    EXPECT_EQ(NewestCodes(), std::vector<uint16_t>{UNDO_PROPERTY});
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(line.color >> 24, 0u);
}

// The line stays alive here and is merely reported as gone, so its width can still be read
// afterwards to show that the replay did not touch it.
TEST_F(BranchUndo, APropertyRecordForgetsALineThatLeftMemory)
{
    Build(2);
    CTopic* doomed = children[1];
    const uint8_t width = 5;
    ASSERT_EQ(Record([&](CUndoStep* step) { doomed->branchLine.SetFormatProperty(LINE_PROP_WIDTH, &width, step, 0); }), 1);
    // Nothing is selected, so the property record is the first one in the step.
    auto& record = *static_cast<PropertyRecord*>(sheet.undoSteps.ItemAt<CUndoStep>(0)->RecordAt(0));
    ASSERT_EQ(record.object, &doomed->branchLine);
    sheet.ForgetObjects({&doomed->branchLine});
    EXPECT_EQ(record.object, nullptr);
    const std::string now = MapState();
    ASSERT_EQ(sheet.UndoRedo(1), 1); // replays nothing for the forgotten line
    EXPECT_EQ(MapState(), now);
    // The undo succeeds as a step, yet the width keeps the 5 that was set, since the record no
    // longer names a line.
    EXPECT_EQ(doomed->branchLine.lineWidth, 5);
}

TEST_F(BranchUndo, DraggingAControlPointIsOneStep)
{
    Build(2);
    CBranchLine& line = children[0]->branchLine;
    line.SetLineShape(LINE_CURVE, 1);
    SelectOnly(&line);
    const std::string before = MapState();
    const int32_t steps = sheet.undoSteps.GetSize();
    const tw::Point from = line.points[CBranchLine::POINT_CONTROL1];
    // The hover finds the handle, the press grabs it and the release records the step. The checks
    // below also cover the clean-up: view mode, grabbed handle and visibility.
    DragHandle(from, Offset(from, 30, -20));
    EXPECT_EQ(line.points[CBranchLine::POINT_CONTROL1], Offset(from, 30, -20));
    EXPECT_EQ(sheet.undoSteps.GetSize(), steps + 1);
    EXPECT_EQ(NewestCodes(), (std::vector<uint16_t>{UNDO_SELECTION, UNDO_BRANCH_POINT}));
    EXPECT_EQ(view.GetViewMode(), 0);
    EXPECT_EQ(line.grabbedHandle, -1);
    EXPECT_EQ(line.visible, 1);
    ExpectRoundTrips(before, MapState());
}

TEST_F(BranchUndo, DraggingAnEndOntoAnotherAnchorIsOneStep)
{
    Build(2);
    CTopic* child = children[0];
    CBranchLine& line = child->branchLine;
    SelectOnly(&line);
    const uint8_t anchorBefore = line.anchors[0];
    const std::string before = MapState();
    const tw::Point from = line.points[CBranchLine::POINT_START];
    const tw::Rect r = child->rect;
    // Two units inside the bottom left corner, close enough to take that anchor. The end must then
    // lie exactly on the corner and not where the pointer was released.
    const tw::Point corner{r.left + 2, r.bottom - 2};
    Hover(from);
    Press(from);
    EXPECT_EQ(view.GetViewMode(), 68);
    Drag(corner);
    Release(corner);
    EXPECT_EQ(line.anchors[0], ANCHOR_BOTTOM_LEFT);
    EXPECT_EQ(line.points[CBranchLine::POINT_START], (tw::Point{r.left, r.bottom}));
    EXPECT_EQ(NewestCodes(), (std::vector<uint16_t>{UNDO_SELECTION, UNDO_BRANCH_POINT}));
    ExpectRoundTrips(before, MapState());
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(line.anchors[0], anchorBefore);
}

TEST_F(BranchUndo, DraggingTheWidthHandleIsOneStep)
{
    Build(2);
    CBranchLine& line = children[1]->branchLine;
    line.SetLineShape(LINE_STRAIGHT, 1); // an elbow's bend may lie on its midpoint
    SelectOnly(&line);
    const std::string before = MapState();
    const tw::Point mid = line.points[CBranchLine::POINT_MID];
    Hover(mid);
    Press(mid);
    EXPECT_EQ(view.GetViewMode(), VIEW_BRANCH_WIDTH);
    // The grab puts the pointer's place on the current width (zero: 50 units up and left).
    Drag(Offset(mid, 20, 30));
    // The taper is measured from the grab, not summed over the moves. The offset (40, 60) gives 20
    // and 30, half of each; adding the first move's 10 and 15 would give 30 and 45.
    Drag(Offset(mid, 40, 60));
    Release(Offset(mid, 40, 60));
    EXPECT_EQ(line.taper[2], 20);
    EXPECT_EQ(line.taper[3], 30);
    EXPECT_EQ(line.points[CBranchLine::POINT_MID], mid);
    EXPECT_EQ(NewestCodes(), (std::vector<uint16_t>{UNDO_SELECTION, UNDO_BRANCH_POINT}));
    ExpectRoundTrips(before, MapState());
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(line.taper[2], 0);
    EXPECT_EQ(line.taper[3], 0);
}

TEST_F(BranchUndo, AHandleLetGoWhereItWasGrabbedRecordsNothing)
{
    Build(2);
    CBranchLine& line = children[0]->branchLine;
    line.SetLineShape(LINE_CURVE, 1);
    SelectOnly(&line);
    const std::string before = MapState();
    const int32_t steps = sheet.undoSteps.GetSize();
    const tw::Point control = line.points[CBranchLine::POINT_CONTROL2];
    // A real drag first, so there is one step to count from and to undo at the end.
    DragHandle(control, Offset(control, 25, 5));
    ASSERT_EQ(sheet.undoSteps.GetSize(), steps + 1);
    // Away and back again: the point ends where it began.
    const tw::Point moved = line.points[CBranchLine::POINT_CONTROL2];
    Hover(moved);
    Press(moved);
    Drag(Offset(moved, 20, 0));
    Drag(moved);
    Release(moved);
    EXPECT_EQ(sheet.undoSteps.GetSize(), steps + 1);
    // The width handle pressed and let go without a move.
    const tw::Point mid = line.points[CBranchLine::POINT_MID];
    Hover(mid);
    Press(mid);
    Release(mid);
    EXPECT_EQ(sheet.undoSteps.GetSize(), steps + 1);
    EXPECT_EQ(view.GetViewMode(), 0);
    // A single undo reaches the state before the first drag, which shows that the two later grabs
    // left neither a step nor a change.
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(MapState(), before);
}

TEST_F(BranchUndo, DraggingTheAdjustHandleOfAShapeIsOneStep)
{
    // Set before Build, so that the new child gets a shape with an adjust handle.
    document.style.nodeFormat.shapeKind = SHAPE_ROUND_RECT;
    Build(1);
    CTopic* topic = children[0];
    CNodeShape* shape = topic->GetNodeShape();
    ASSERT_NE(shape, nullptr);
    SelectOnly(topic);
    const std::string before = MapState();
    const int32_t steps = sheet.undoSteps.GetSize();
    const tw::Point adjust = shape->GetAdjustPoint(0);
    // The adjust point is relative to the shape's top left corner, while the pointer needs map
    // coordinates.
    const tw::Point handle{shape->rect.left + adjust.x, shape->rect.top + adjust.y};
    DragHandle(handle, Offset(handle, 3, 2));
    EXPECT_EQ(shape->GetAdjustPoint(0), Offset(adjust, 3, 2));
    EXPECT_EQ(shape->GetActiveHandle(), -1);
    EXPECT_EQ(sheet.undoSteps.GetSize(), steps + 1);
    EXPECT_EQ(NewestCodes(), (std::vector<uint16_t>{UNDO_SELECTION, UNDO_SHAPE_ADJUST}));
    ExpectRoundTrips(before, MapState());
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(shape->GetAdjustPoint(0), adjust);

    // Grabbed and let go in place: nothing.
    Hover(handle);
    Press(handle);
    Release(handle);
    // The count is the original one, not one more: the drag's step has just been undone and the
    // click in place adds none. The undo also put the handle back where it is pressed here.
    EXPECT_EQ(sheet.undoSteps.GetSize(), steps);
    EXPECT_EQ(shape->GetActiveHandle(), -1);
}

TEST_F(BranchUndo, RecordsNamingWhatIsNotThereAreRefused)
{
    // Each damaged record makes the replay drop the history and leave the map as it is.
    Build(2);
    // Removes the shape so that the shape record below names a topic that exists but has nothing
    // to adjust.
    children[0]->DeletePart(children[0]->GetNodeShape());
    struct Damage {
        const char* name;
        // Builds the record when its turn comes, so each step gets a fresh one. The return type
        // lets the lambdas return different record classes.
        std::function<CEditRecord*()> make;
    };
    const int32_t child = children[0]->GetListIndex();
    const Damage damages[] = {
        {"point past the width handle", [&] {
             auto* record = new BranchPointRecord;
             record->topicIndex = child;
             record->pointIndex = 5;
             return record;
         }},
        {"branch line of a root", [] {
             auto* record = new BranchPointRecord;
             record->topicIndex = 0;
             return record;
         }},
        {"topic without a node shape", [&] {
             auto* record = new ShapeAdjustRecord;
             record->topicIndex = child;
             return record;
         }},
        {"join mode of no topic", [] {
             auto* record = new JoinModeRecord(UNDO_BRANCH_MODE_ON);
             // Far past the end of the list: Build(2) gives a central topic and two children.
             record->topicIndex = 99;
             return record;
         }},
    };
    for (const Damage& damage : damages) {
        const std::string before = MapState();
        auto* step = new CUndoStep;
        step->Append(damage.make());
        ASSERT_EQ(sheet.PushUndoStep(step), 1);
        // Read anew for each case because the counter keeps growing over the loop.
        const int32_t failures = view.undoFailures;
        EXPECT_EQ(sheet.UndoRedo(1), 0) << damage.name;
        EXPECT_EQ(view.undoFailures, failures + 1) << damage.name;
        // The refused step is dropped with the rest of the history, so the next case starts from
        // an empty undo list.
        EXPECT_TRUE(sheet.undoSteps.IsEmpty()) << damage.name;
        EXPECT_EQ(MapState(), before) << damage.name;
    }
}

TEST_F(BranchUndo, UndoingALayoutStyleGivesBackTheProportionsADragHadSet)
{
    // A new layout style places the children's default control points; undoing it brings back the
    // proportions the drag had given one of them, not only its points.
    Build(3);
    CBranchLine& line = children[0]->branchLine;
    line.SetLineShape(LINE_CURVE, 1);
    SelectOnly(&line);
    const tw::Point control = line.points[CBranchLine::POINT_CONTROL1];
    DragHandle(control, Offset(control, 15, 25));
    // A copy of the six values, because the line's own array changes with the new layout style.
    const std::vector<int32_t> dragged(line.ratios, line.ratios + 6);
    SelectOnly(central);
    const std::string before = MapState();
    ASSERT_EQ(Record([&](CUndoStep* step) {
                  // The states are saved before the style changes anything, for the central topic
                  // and its children alike. The records are appended after the change; saving
                  // later would keep the new layout as the old one.
                  central->SaveLayoutState();
                  for (CTopic* child : children)
                      child->SaveLayoutState();
                  central->ApplyLayoutStyle(LAYOUT_DOWN);
                  central->AppendLayoutUndoRecords(step);
              }),
              1);
    // Had the style left the proportions alone, the last comparison would pass without the undo
    // restoring anything.
    ASSERT_NE(std::vector<int32_t>(line.ratios, line.ratios + 6), dragged);
    ExpectRoundTrips(before, MapState());
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(std::vector<int32_t>(line.ratios, line.ratios + 6), dragged);
}
