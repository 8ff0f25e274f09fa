#pragma once
// A small topic tree on a sheet with a fake view, for the branch line tests.
#include "model/Topic.h"
#include "sheet/MapSheet.h"
#include "support/FakeMapView.h"

#include <gtest/gtest.h>

struct BranchFixture : ::testing::Test {
    FakeMapView view;
    CMapSheet sheet;

    CTopic* Root(tw::Rect r, uint8_t style = LAYOUT_RIGHT)
    {
        auto* topic = new CTopic(&view, &sheet);
        topic->SetRectAndTracker(r.left, r.top, r.right, r.bottom);
        topic->childStyle = style;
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
    // A child whose line has the given shape, anchored by the parent's style and built.
    CTopic* Branch(CTopic* parent, tw::Rect r, uint8_t shape)
    {
        CTopic* child = Child(parent, r);
        child->branchLine.Restyle(0);
        child->branchLine.SetLineShape(shape, 1);
        return child;
    }
};
