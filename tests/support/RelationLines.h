#pragma once
// Relationship lines made as drawing one leaves them, for the tests of every area.
#include "model/RelationLine.h"
#include "sheet/MapSheet.h"

// A line of the shape from the anchor of end0 (or the free point) to the anchor of end1 (or the free
// point), routed, at the end of the sheet's line and top-level lists.
CRelationLine* AddRelationLine(CMapSheet& sheet, uint8_t shape, CMapObject* end0, uint8_t anchor0, CMapObject* end1,
                               uint8_t anchor1, tw::Point free0 = {}, tw::Point free1 = {});
