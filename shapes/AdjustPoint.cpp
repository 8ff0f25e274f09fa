/*
 * Converts an adjust point between the upright, display and drawing frames, turns its constraint
 * code along with it, and clamps a dragged point to that code. The half turn and the two mirrors
 * map the rectangle onto itself, while quarter turns swap the axes and rescale each coordinate to
 * the other side. The point formulas and the turn tables describe the same states, so a change to
 * one must be matched in the other.
 */
#include "shapes/AdjustPoint.h"

#include "shapes/Orientation.h"

#include <algorithm>

namespace {

// w2 and h2 are the sides rounded down to even numbers, as the transposed drawing rectangle has them.
int32_t Even(int32_t v) { return 2 * (v / 2); }

// Turned region values, by region (rows) and state 1-7 (columns).
struct RegionTurn {
    int32_t region;
    int32_t turned[7];
};
// State 1 turns clockwise, so the upper left region (2) becomes the upper right (1). A half is the
// sum of its two quarters, which lets a row be checked: the left half in state 1 gives 1 + 2 = 3.
constexpr RegionTurn kRegionTurns[] = {
    {REGION_UPPER_RIGHT, {8, 4, 2, 2, 4, 8, 1}},  {REGION_UPPER_LEFT, {1, 8, 4, 1, 2, 4, 8}},
    {REGION_UPPER_HALF, {9, 12, 6, 3, 6, 12, 9}}, {REGION_LOWER_LEFT, {2, 1, 8, 8, 1, 2, 4}},
    {REGION_LEFT_HALF, {3, 9, 12, 9, 3, 6, 12}},  {REGION_LOWER_RIGHT, {4, 2, 1, 4, 8, 1, 2}},
    {REGION_RIGHT_HALF, {12, 6, 3, 6, 12, 9, 3}}, {REGION_LOWER_HALF, {6, 3, 9, 12, 9, 3, 6}},
};

struct PinTurn {
    int32_t pin;
    int32_t turned[7];
};
constexpr PinTurn kPinTurns[] = {
    {PIN_LEFT, {0x20, 0x40, 0x80, 0x40, 0x20, 0x10, 0x80}},
    {PIN_TOP, {0x40, 0x80, 0x10, 0x20, 0x10, 0x80, 0x40}},
    {PIN_RIGHT, {0x80, 0x10, 0x20, 0x10, 0x80, 0x40, 0x20}},
    {PIN_BOTTOM, {0x10, 0x20, 0x40, 0x80, 0x40, 0x20, 0x10}},
};

struct RegionBounds {
    int32_t region;
    // Fractions of the side in halves: 0 the near edge, 1 the middle, 2 the far edge.
    int32_t xFrom, xTo, yFrom, yTo;
};
constexpr RegionBounds kRegionBounds[] = {
    {REGION_UPPER_RIGHT, 1, 2, 0, 1}, {REGION_UPPER_LEFT, 0, 1, 0, 1}, {REGION_UPPER_HALF, 0, 2, 0, 1},
    {REGION_LOWER_LEFT, 0, 1, 1, 2},  {REGION_LEFT_HALF, 0, 1, 0, 2},  {REGION_LOWER_RIGHT, 1, 2, 1, 2},
    {REGION_RIGHT_HALF, 1, 2, 0, 2},  {REGION_LOWER_HALF, 0, 2, 1, 2},
};

int32_t AtHalves(int32_t halves, int32_t side) { return halves == 0 ? 0 : halves == 1 ? side / 2 : side; }

// States 2, 4 and 6 turn or mirror the rectangle onto itself; every frame converts them alike.
tw::Point WithinRectangle(uint8_t state, tw::Point p, int32_t w, int32_t h)
{
    // Each of these is its own inverse, so one function serves both directions.
    switch (state) {
    case 2:
        return {w - p.x, h - p.y};
    case 4:
        return {w - p.x, p.y};
    case 6:
        return {p.x, h - p.y};
    default:
        return p;
    }
}

} // namespace

tw::Point UprightToDisplay(uint8_t state, tw::Point p, int32_t w, int32_t h)
{
    if (!IsQuarterTurn(state))
        return WithinRectangle(state, p, w, h);
    if (w == 0 || h == 0)
        return p;
    const int32_t w2 = Even(w);
    const int32_t h2 = Even(h);
    // In a 100 by 60 rectangle, state 1 takes the top centre (50, 0) to (100 - 0, 60 * 50 / 100) =
    // (100, 30), the middle of the right edge.
    switch (state) {
    case 1:
        return {w2 - w2 * p.y / h, h2 * p.x / w};
    case 3:
        return {w2 * p.y / h, h2 - h2 * p.x / w};
    case 5:
        return {w2 * p.y / h, h2 * p.x / w};
    default:
        return {w2 - w2 * p.y / h, h2 - h2 * p.x / w};
    }
}

tw::Point DisplayToDrawing(uint8_t state, tw::Point p, int32_t w, int32_t h)
{
    if (!IsQuarterTurn(state))
        return WithinRectangle(state, p, w, h);
    if (w == 0 || h == 0)
        return p;
    const int32_t w2 = Even(w);
    const int32_t h2 = Even(h);
    // The result lies in the transposed rectangle: for 100 by 60 in state 1, the display point
    // (100, 30) becomes (30, 0), the top centre of 60 by 100.
    switch (state) {
    case 1:
        return {h2 * p.y / h, w2 - w2 * p.x / w};
    case 3:
        return {h2 - h2 * p.y / h, w2 * p.x / w};
    case 5:
        return {h2 * p.y / h, w2 * p.x / w};
    default:
        return {h2 - h2 * p.y / h, w2 - w2 * p.x / w};
    }
}

int32_t TurnConstraint(int32_t code, uint8_t state)
{
    if (state == 0 || state >= kOrientationStates)
        return code;
    const int32_t region = code & REGION_MASK;
    const int32_t pin = code & PIN_MASK;
    // A region outside the table, such as 0 or 15, turns into 0; ClampToConstraint gives both the
    // whole rectangle, so the limit stays the same.
    int32_t turnedRegion = 0;
    for (const RegionTurn& row : kRegionTurns)
        if (row.region == region)
            turnedRegion = row.turned[state - 1];
    // A pin value on no edge is kept by the two mirrors and dropped by the other states.
    int32_t turnedPin = (state == 4 || state == 6) ? pin : 0;
    for (const PinTurn& row : kPinTurns)
        if (row.pin == pin)
            turnedPin = row.turned[state - 1];
    return turnedRegion + turnedPin;
}

tw::Point ClampToConstraint(int32_t code, tw::Point p, int32_t w, int32_t h)
{
    RegionBounds bounds{0, 0, 2, 0, 2};
    for (const RegionBounds& row : kRegionBounds)
        if (row.region == (code & REGION_MASK))
            bounds = row;
    p.x = std::min(std::max(p.x, AtHalves(bounds.xFrom, w)), AtHalves(bounds.xTo, w));
    p.y = std::min(std::max(p.y, AtHalves(bounds.yFrom, h)), AtHalves(bounds.yTo, h));
    // The pin comes after the clamp and overrides it: with the upper left region pinned to the top
    // in 100 by 60, (70, 20) is clamped to (50, 20) and ends at (50, 0).
    switch (code & PIN_MASK) {
    case PIN_LEFT:
        p.x = 0;
        break;
    case PIN_TOP:
        p.y = 0;
        break;
    case PIN_RIGHT:
        p.x = w;
        break;
    case PIN_BOTTOM:
        p.y = h;
        break;
    default:
        break;
    }
    return p;
}
