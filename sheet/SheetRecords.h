#pragma once
// Edit records of the sheet's own operations.
#include "sheet/UndoStep.h"

// The canvas grew: its size before and how far every object moved.
struct CanvasRecord : CEditRecord {
    CanvasRecord(int32_t width, int32_t height, int32_t dx, int32_t dy)
        : CEditRecord(UNDO_CANVAS), width(width), height(height), dx(dx), dy(dy)
    {
    }
    int32_t width;
    int32_t height;
    int32_t dx;
    int32_t dy;
};
