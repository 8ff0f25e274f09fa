#pragma once
// How a topic's subtree extent moved when the subtree changed size: each edge shift is the old edge
// minus the new one; then the horizontal and vertical centre shifts.
#include "platform/Geometry.h"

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

// Where a topic's branch line had its control points. Moving a topic by its branch start places them
// again (an elbow's unused coordinate in the middle of its ends, a curve's by its ratios) where they may
// have stood elsewhere, and moving it back cannot tell where: records of changes that move topics so
// keep them to put back.
struct BranchBend {
    int32_t topicIndex = -1;
    tw::Point control1;
    tw::Point control2;
};
using BranchBends = std::vector<BranchBend>;
