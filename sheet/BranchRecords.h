#pragma once
// Edit records of what the pointer and the join-mode setting change on a topic's branch line and node
// shape: a dragged point or band width, a dragged adjust point, and the join mode with the anchors it
// moved. Each names its topic by the topic's index in the sheet's topic list, so none holds an object.
#include "platform/Geometry.h"
#include "sheet/UndoStep.h"

#include <array>
#include <cstdint>
#include <vector>

class CMapSheet;

// UNDO_BRANCH_POINT: a point of a topic's branch line was dragged (0 start, 1 and 2 control points, 3 end)
// or its width handle (4). Each replay exchanges the stored values with the line's current ones.
struct BranchPointRecord : CEditRecord {
    BranchPointRecord() : CEditRecord(UNDO_BRANCH_POINT) {}
    int32_t topicIndex = -1;
    uint16_t pointIndex = 0;
    // The point's x and y; for the width handle the two width bytes.
    int32_t values[2] = {};
    // The control-point proportions: dragging a control point of a curve takes new ones, which placing
    // the point back would not give back exactly.
    int32_t ratios[6] = {};
};

// UNDO_SHAPE_ADJUST: the adjust point of a topic's node shape was dragged; each replay exchanges it.
struct ShapeAdjustRecord : CEditRecord {
    ShapeAdjustRecord() : CEditRecord(UNDO_SHAPE_ADJUST) {}
    int32_t topicIndex = -1;
    uint16_t handle = 0;
    tw::Point point;
};

// UNDO_BRANCH_MODE_ON and UNDO_BRANCH_MODE_OFF: the join mode of a topic's branch line changed, which moved
// its children's branch ends to its bottom corners or back to its sides.
struct JoinModeRecord : CEditRecord {
    explicit JoinModeRecord(uint16_t code) : CEditRecord(code) {}
    int32_t topicIndex = -1;
    // The mode before: setting the mode a line already has is recorded too, and undoing it keeps it.
    uint8_t modeBefore = 0;
    uint8_t startAnchor = 0;
    // Each child's end anchor and branch points before, in child order: placing an end anew places a
    // curve's control points from its proportions, which need not be where a drag had left them.
    std::vector<uint8_t> childEndAnchors;
    std::vector<std::array<tw::Point, 4>> childPoints;
};

// Replays, in both directions: the stored values become the object's, the object's go into the record.
void ExchangeBranchPoint(const CMapSheet& sheet, BranchPointRecord& record);
void ExchangeAdjustPoint(const CMapSheet& sheet, ShapeAdjustRecord& record);
// Undoing a change of join mode: the mode and the anchors and points as they were, without side effects.
void RestoreJoinMode(const CMapSheet& sheet, const JoinModeRecord& record);
// Redoing it: the mode set again with its children's anchors, without recording.
void ApplyJoinModeAgain(const CMapSheet& sheet, const JoinModeRecord& record);
