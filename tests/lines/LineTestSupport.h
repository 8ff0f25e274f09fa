#pragma once
// Topics on a sheet with a fake view, and relationship lines between them, for the line tests.
#include "model/RelationLine.h"
#include "model/Topic.h"
#include "sheet/MapSheet.h"
#include "support/FakeMapView.h"
#include "support/RelationLines.h"

#include <gtest/gtest.h>

struct LineFixture : ::testing::Test {
    FakeMapView view;
    CMapSheet sheet;

    LineFixture() { sheet.view = &view; }

    CTopic* Topic(tw::Rect r)
    {
        auto* topic = new CTopic(&view, &sheet);
        topic->SetRectAndTracker(r.left, r.top, r.right, r.bottom);
        sheet.topics.Add(topic);
        sheet.topLevel.Add(topic);
        return topic;
    }
    CRelationLine* Line(uint8_t shape, CMapObject* end0, uint8_t anchor0, CMapObject* end1, uint8_t anchor1,
                        tw::Point free0 = {}, tw::Point free1 = {})
    {
        return AddRelationLine(sheet, shape, end0, anchor0, end1, anchor1, free0, free1);
    }
};
