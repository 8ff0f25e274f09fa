/*
 * Creates a relationship line, enters it in the sheet's lists, and then connects end 0 and end 1
 * in turn.
 */
#include "support/RelationLines.h"

CRelationLine* AddRelationLine(CMapSheet& sheet, uint8_t shape, CMapObject* end0, uint8_t anchor0, CMapObject* end1,
                               uint8_t anchor1, tw::Point free0, tw::Point free1)
{
    auto* line = new CRelationLine(sheet.view, &sheet);
    line->SetLineShape(shape);
    sheet.lines.Add(line);
    sheet.topLevel.Add(line);
    const auto connect = [line](int32_t end, CMapObject* object, uint8_t anchor, tw::Point free) {
        // With an object, the end is placed by the anchor on its rectangle; with a null object it
        // is the free point and the anchor plays no part in the place.
        const tw::Point at = object ? linegeom::AnchorPlace(anchor, object->rect, free) : free;
        line->ConnectEndAt(end, at.x, at.y, object, CRelationLine::kResetCurve, CRelationLine::kBuild);
    };
    connect(0, end0, anchor0, free0);
    connect(1, end1, anchor1, free1);
    return line;
}
