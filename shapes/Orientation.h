#pragma once
// The eight rotate and flip states of node shapes (and of pictures and metafiles), how commands compose
// with them, and how a state turns a drawing about the centre of its rectangle.
#include "platform/Geometry.h"

#include <QTransform>
#include <cstdint>

// Commands of the rotation menu, composed with the current state.
enum OrientationCommand : uint8_t {
    ORIENT_RESET = 0,
    ORIENT_TURN_RIGHT = 1,
    ORIENT_TURN_LEFT = 3,
    ORIENT_FLIP_HORIZONTAL = 4,
    ORIENT_FLIP_VERTICAL = 6,
};

constexpr uint8_t kOrientationStates = 8;

// The state after applying a command to a state; states above 7 and unknown commands change nothing.
uint8_t ComposeOrientationState(uint8_t state, uint8_t command);

// True for the states that turn by a quarter, whose outline is built with width and height exchanged.
constexpr bool IsQuarterTurn(uint8_t state) { return state < kOrientationStates && (state & 1) != 0; }

// The inverse state: a quarter turn one way undoes the other, every other state undoes itself.
constexpr uint8_t InverseOrientation(uint8_t state) { return state == 1 ? 3 : state == 3 ? 1 : state; }

// The world transform of a state about the integer centre of the rectangle (identity for state 0).
QTransform OrientationTransform(uint8_t state, const tw::Rect& rect);

// The rectangle an upright outline is built in: the rectangle itself, or for the quarter-turn states its
// transpose about the same integer centre (an odd side loses one unit).
tw::Rect OrientedDrawingRect(uint8_t state, const tw::Rect& rect);
