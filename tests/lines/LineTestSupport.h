#pragma once
// Topics on a sheet with a fake view, and relationship lines between them, for the line tests.
#include "model/RelationLine.h"
#include "model/Topic.h"
#include "sheet/MapSheet.h"
#include "support/FakeMapView.h"

#include <gtest/gtest.h>

struct LineFixture : ::testing::Test {
    FakeMapView view;
    CMapSheet sheet;

    CTopic* Topic(tw::Rect r)
    {
        auto* topic = new CTopic(&view, &sheet);
        topic->SetRectAndTracker(r.left, r.top, r.right, r.bottom);
        sheet.topics.Add(topic);
        sheet.topLevel.Add(topic);
        return topic;
    }
    // A line of the shape from the anchor of end0 (or the free point) to the anchor of end1 (or the
    // free point), routed and in the sheet's lists.
    CRelationLine* Line(uint8_t shape, CMapObject* end0, uint8_t anchor0, CMapObject* end1, uint8_t anchor1,
                        tw::Point free0 = {}, tw::Point free1 = {})
    {
        auto* line = new CRelationLine(&view, &sheet);
        line->SetLineShape(shape);
        sheet.lines.Add(line);
        sheet.topLevel.Add(line);
        const auto connect = [line](int32_t end, CMapObject* object, uint8_t anchor, tw::Point free) {
            const tw::Point at = object ? linegeom::AnchorPlace(anchor, object->rect, free) : free;
            line->ConnectEndAt(end, at.x, at.y, object, CRelationLine::kResetCurve, CRelationLine::kBuild);
        };
        connect(0, end0, anchor0, free0);
        connect(1, end1, anchor1, free1);
        return line;
    }
};
