#pragma once
// How a topic's subtree extent moved when the subtree changed size: each edge shift is the old edge
// minus the new one; then the horizontal and vertical centre shifts.
#include "platform/Geometry.h"

#include <array>
#include <cstdint>
#include <vector>

struct LayoutDelta {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t centreX = 0;
    int32_t centreY = 0;
    friend bool operator==(const LayoutDelta&, const LayoutDelta&) = default;
};

// What one layout step did to a topic's siblings: the growth (or gap) it made room for, and the offset
// by which it re-centred the column or row.
struct LayoutShift {
    int32_t dx = 0;
    int32_t dy = 0;
    int32_t cx = 0;
    int32_t cy = 0;
    friend bool operator==(const LayoutShift&, const LayoutShift&) = default;
};

// Where a topic stood and its branch line had its start, control and end points. Moving a topic by its
// branch start places the control points again (an elbow's unused coordinate in the middle of its ends,
// a curve's by its ratios); moving a parent anchors its children's ends again and moves each child by
// the edge on its side of the parent's centre, which the move back may judge differently. Moving back
// cannot tell where things stood, so records of changes that move topics keep them.
struct BranchBend {
    int32_t topicIndex = -1;
    tw::Point corner; // the topic's top-left corner
    std::array<tw::Point, 4> points;
    // The style of its children and its line's anchors, which mirroring a subtree changes.
    uint8_t style = 0;
    // Its place among its parent's children: moving sorts siblings by where they lie, and a subtree
    // mirrored or carried across and back need not lie in the same order.
    int32_t position = -1;
    std::array<uint8_t, 2> anchors{};
};
using BranchBends = std::vector<BranchBend>;
