#pragma once
// Edit records of the sheet's own operations: the selection snapshot and the canvas growth.
#include "sheet/UndoStep.h"

#include <algorithm>
#include <vector>

// The objects selected when the record was taken, in selection order. UNDO_SELECTION restores them in
// both directions, UNDO_SELECTION_BACK only when undoing (the operation selected something new).
struct SelectionRecord : CEditRecord {
    SelectionRecord(uint16_t code, std::vector<CMapObject*> selected) : CEditRecord(code), objects(std::move(selected)) {}
    void Forget(const ObjectSet& gone) override
    {
        std::erase_if(objects, [&gone](const CMapObject* object) { return gone.count(object) != 0; });
    }
    std::vector<CMapObject*> objects;
};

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
