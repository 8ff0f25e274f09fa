#pragma once
// The frames an adjust point is kept in, and the constraint code that limits where it may be dragged.
// w and h are the width and height of the shape rectangle; every division truncates toward zero.
#include "platform/Geometry.h"

#include <cstdint>

// Constraint code: bits 0-3 the region the point may be dragged into, bits 4-7 an edge it is pinned to.
enum AdjustConstraint : int32_t {
    REGION_UPPER_RIGHT = 1,
    REGION_UPPER_LEFT = 2,
    REGION_UPPER_HALF = 3,
    REGION_LOWER_LEFT = 4,
    REGION_LEFT_HALF = 6,
    REGION_LOWER_RIGHT = 8,
    REGION_RIGHT_HALF = 9,
    REGION_LOWER_HALF = 12,
    REGION_MASK = 0x0F,
    PIN_LEFT = 0x10,
    PIN_TOP = 0x20,
    PIN_RIGHT = 0x40,
    PIN_BOTTOM = 0x80,
    PIN_MASK = 0xF0,
};

// Upright frame (orientation 0) to display frame for a state; a state above 7 leaves the point.
// Quarter turns need a non-empty rectangle and leave the point when w or h is 0.
tw::Point UprightToDisplay(uint8_t state, tw::Point p, int32_t w, int32_t h);
// Display frame to the frame of the (possibly transposed) rectangle the outline is built in.
tw::Point DisplayToDrawing(uint8_t state, tw::Point p, int32_t w, int32_t h);
// The constraint code turned with the shape by a state.
int32_t TurnConstraint(int32_t code, uint8_t state);
// A point relative to the rectangle's top-left corner kept inside the code's region and pinned.
tw::Point ClampToConstraint(int32_t code, tw::Point p, int32_t w, int32_t h);
