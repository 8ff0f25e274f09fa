#pragma once
// The edit records the automatic layout writes: a topic's layout state before a style change, and a
// topic moved under another parent. Neither holds a map object; the style record names its topic by
// address and forgets it when the topic leaves memory.
#include "model/LayoutDelta.h"
#include "model/Topic.h"
#include "platform/Geometry.h"
#include "sheet/EditRecords.h"
#include "sheet/UndoStep.h"

#include <cstdint>
#include <vector>

// The layout state a topic had before a layout-style change. Replay swaps it with the current state.
struct TopicStyleRecord : CEditRecord {
    TopicStyleRecord() : CEditRecord(UNDO_TOPIC_STYLE) {}
    void Forget(const ObjectSet& gone) override
    {
        if (gone.count(topic))
            topic = nullptr;
    }

    CTopic* topic = nullptr;
    tw::Rect rect;          // the topic's rectangle before; all zero for the topic whose style was applied
    uint16_t style = 0;     // the layout style of its children
    tw::Point points[4];    // its branch line's start, two control points and end
    // Its branch line's control-point proportions: a layout places a curve's default ones, and the
    // proportions a drag had given it would not come back from the points alone.
    int32_t ratios[6] = {};
    uint8_t startAnchor = 0;
    uint8_t endAnchor = 0;
    // A child whose parent's new style stacks the other way was carried across the parent's centre
    // without being mirrored; moving it back must not mirror it either.
    uint8_t keepSide = 0;
    // A child's subtree, which moving the child mirrors or carries across with it and places the lines
    // of anew; replay exchanges them with the current ones.
    BranchBends bends;
};

// A topic moved from one parent (or the top level) to another. The mover fills the topic index and the
// requested position; attaching fills the rest.
struct ReparentRecord : CEditRecord {
    ReparentRecord() : CEditRecord(UNDO_REPARENT) {}

    int32_t topicIndex = 0;
    // The topic's branch line before the move.
    uint32_t color = 0;
    uint32_t color2 = 0;
    uint8_t lineShape = 0;
    uint8_t lineWidth = 0;
    uint8_t arrowMode = 0; // 1 at the start, 2 at the end, 3 both
    uint8_t dashStyle = 0;
    tw::Point points[4];
    int32_t ratios[6] = {};
    tw::Point lastMidPoint;
    uint8_t startAnchor = 0;
    uint8_t endAnchor = 0;
    uint8_t taper[4] = {};
    // Where the topic was and where it went.
    int32_t oldParentIndex = 0;    // -1: the topic was a root
    int32_t oldPosition = 0;       // among the old parent's children, or in the top-level list
    int32_t newParentIndex = 0;
    int32_t newPosition = 0;       // among the new parent's children; -1 appended
    uint16_t side = 0;
    int32_t requestedPosition = 0; // the reference child beside which it was dropped; -1 none
    uint16_t mirrorStyle = 0;      // non-zero when the move mirrored the topic to the other side
    LayoutShift oldParentShift;    // how the old parent's children closed the gap
    LayoutShift newParentShift;    // how the new parent's children made room
    tw::Point offsetFromOldParent; // old parent's top-left minus the topic's; a root's own top-left
    // The layout records of the old and of the new parent and their ancestors, nearest first.
    std::vector<LayoutDelta> oldParentDeltas;
    std::vector<LayoutDelta> newParentDeltas;
    // The collapse snapshots of the moved subtree, which its change of depth drops; the topic's join mode
    // and its children's end anchors, which taking the new neighbours' join mode changes.
    SubtreeSnapshots snapshots;
    uint8_t joinMode = 0;
    std::vector<uint8_t> childEndAnchors;
    // Of the topic's subtree and the topics around the old and the new parent: before the move.
    BranchBends bends;
};
