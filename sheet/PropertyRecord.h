#pragma once
// The edit record of a format property set through an object's set-property operation: the object, the
// property and its value before. It names the object by address and forgets it when the object leaves
// memory.
#include "sheet/UndoStep.h"

#include <array>
#include <cstdint>
#include <span>

class CNodeShape;

// UNDO_PROPERTY. A change of line shape also keeps the line's geometry before it, which an undo puts back.
struct PropertyRecord : CEditRecord {
    PropertyRecord() : CEditRecord(UNDO_PROPERTY) {}
    void Forget(const ObjectSet& gone) override
    {
        if (gone.count(object))
            object = nullptr;
    }

    // Appends a record to the step (nothing without a step, or when no record can be had); what follows
    // the value is kept after it.
    static void Append(CUndoStep* step, CMapObject* object, uint16_t property, int32_t value,
                       std::span<const int32_t> following = {});

    CMapObject* object = nullptr;
    uint16_t property = 0;
    // The value before, then what follows it: the set-property operation reads the value in its property's
    // own width from the start of this block, and a line shape's geometry after it (a branch line's four
    // points and six control-point proportions, a relationship line's six points).
    int32_t value[1 + 14] = {};
};

// Both directions: the stored value is set again without recording and the value it replaced is stored.
void ExchangeProperty(PropertyRecord& record, bool undo);

// UNDO_FONT_FACE: a topic's label face before the change; each replay exchanges it with the current face.
struct FontFaceRecord : CEditRecord {
    FontFaceRecord() : CEditRecord(UNDO_FONT_FACE) {}
    void Forget(const ObjectSet& gone) override
    {
        if (gone.count(object))
            object = nullptr;
    }

    // Appends the label's current face (nothing without a step).
    static void Append(CUndoStep* step, CMapObject* topic, const char* face);

    CMapObject* object = nullptr;
    char face[32] = {};
};

// UNDO_SHAPE_GEOMETRY: a topic's node-shape fill before a change of fill colour, gradient or no-fill:
// the fill style, the fill colour and the gradient block together, so that each replay brings all three
// back exactly, whichever of them the change touched.
struct ShapeFillRecord : CEditRecord {
    ShapeFillRecord() : CEditRecord(UNDO_SHAPE_GEOMETRY) {}
    void Forget(const ObjectSet& gone) override
    {
        if (gone.count(object))
            object = nullptr;
    }

    // Appends the shape's current fill (nothing without a step).
    static void Append(CUndoStep* step, CMapObject* topic, const CNodeShape& shape);

    CMapObject* object = nullptr;
    int32_t fillStyle = 0;
    uint32_t fillColor = 0;
    std::array<int32_t, 5> gradient = {};
};

void ExchangeFontFace(FontFaceRecord& record);
void ExchangeShapeFill(ShapeFillRecord& record);
