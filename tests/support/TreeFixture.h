#pragma once
// A sheet and a view for topic tests, with helpers that make root and child topics at given rectangles.
#include "model/Topic.h"
#include "sheet/MapSheet.h"
#include "support/FakeMapView.h"

#include <gtest/gtest.h>

struct TreeFixture : ::testing::Test {
    FakeMapView view;
    CMapSheet sheet;

    CTopic* Root(tw::Rect r)
    {
        auto* topic = new CTopic(&view, &sheet);
        topic->SetRectAndTracker(r.left, r.top, r.right, r.bottom);
        sheet.topics.Add(topic);
        sheet.topLevel.Add(topic);
        return topic;
    }
    CTopic* Child(CTopic* parent, tw::Rect r)
    {
        auto* topic = new CTopic(&view, &sheet);
        topic->SetRectAndTracker(r.left, r.top, r.right, r.bottom);
        topic->parent = parent;
        topic->depth = uint16_t(parent->depth + 1);
        parent->children.Add(topic);
        sheet.topics.Add(topic);
        return topic;
    }
};

