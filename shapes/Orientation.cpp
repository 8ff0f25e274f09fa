#include "shapes/Orientation.h"

namespace {

// Where each state sends a point relative to the centre: x' = a·x + b·y, y' = c·x + d·y.
struct Linear {
    int a, b, c, d;
};
constexpr Linear kStateMaps[kOrientationStates] = {
    {1, 0, 0, 1},   // upright
    {0, -1, 1, 0},  // turned right
    {-1, 0, 0, -1}, // turned half
    {0, 1, -1, 0},  // turned left
    {-1, 0, 0, 1},  // mirrored left to right
    {0, 1, 1, 0},   // mirrored top to bottom, turned right
    {1, 0, 0, -1},  // mirrored top to bottom
    {0, -1, -1, 0}, // mirrored top to bottom, turned left
};

// Rows: states 1-7; columns: turn right, turn left, flip horizontal, flip vertical.
constexpr uint8_t kComposed[7][4] = {
    {2, 0, 5, 7}, {3, 1, 6, 4}, {0, 2, 7, 5}, {7, 5, 0, 2}, {4, 6, 1, 3}, {5, 7, 2, 0}, {6, 4, 3, 1},
};

} // namespace

uint8_t ComposeOrientationState(uint8_t state, uint8_t command)
{
    if (command == ORIENT_RESET)
        return 0;
    if (command >= kOrientationStates)
        return state;
    if (state == 0)
        return command;
    if (state >= kOrientationStates)
        return state;
    switch (command) {
    case ORIENT_TURN_RIGHT:
        return kComposed[state - 1][0];
    case ORIENT_TURN_LEFT:
        return kComposed[state - 1][1];
    case ORIENT_FLIP_HORIZONTAL:
        return kComposed[state - 1][2];
    case ORIENT_FLIP_VERTICAL:
        return kComposed[state - 1][3];
    default:
        return state;
    }
}

QTransform OrientationTransform(uint8_t state, const tw::Rect& rect)
{
    if (state == 0 || state >= kOrientationStates)
        return {};
    const tw::Point centre = rect.CenterPoint();
    const Linear m = kStateMaps[state];
    const double cx = centre.x;
    const double cy = centre.y;
    return QTransform(m.a, m.c, m.b, m.d, cx - m.a * cx - m.b * cy, cy - m.c * cx - m.d * cy);
}

tw::Rect OrientedDrawingRect(uint8_t state, const tw::Rect& rect)
{
    if (!IsQuarterTurn(state))
        return rect;
    const tw::Point centre = rect.CenterPoint();
    const int32_t halfWidth = rect.Height() / 2;
    const int32_t halfHeight = rect.Width() / 2;
    return {centre.x - halfWidth, centre.y - halfHeight, centre.x + halfWidth, centre.y + halfHeight};
}
