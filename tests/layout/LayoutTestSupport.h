#pragma once
// Topic trees for layout tests: a parent at (1000, 1000, 1100, 1040), children at given rectangles,
// bottom-up layout of whole trees, and snapshots of every topic's rectangle.
#include "model/ProgramState.h"
#include "model/Topic.h"
#include "support/TreeFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <vector>

namespace tw {
inline void PrintTo(const Rect& r, std::ostream* os)
{
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
inline void PrintTo(const Point& p, std::ostream* os)
{
    *os << "(" << p.x << ", " << p.y << ")";
}
} // namespace tw

inline void PrintTo(const LayoutShift& s, std::ostream* os)
{
    *os << "(" << s.dx << ", " << s.dy << ", " << s.cx << ", " << s.cy << ")";
}

struct LayoutFixture : TreeFixture {
    static constexpr tw::Rect kParentRect{1000, 1000, 1100, 1040};

    void SetUp() override { Program().Reset(); }
    void TearDown() override { Program().Reset(); }

    CTopic* StyledRoot(tw::Rect r, uint8_t style)
    {
        CTopic* topic = Root(r);
        topic->childStyle = style;
        return topic;
    }
    CTopic* StyledChild(CTopic* parent, tw::Rect r, uint8_t style)
    {
        CTopic* topic = Child(parent, r);
        topic->childStyle = style;
        return topic;
    }
    // Children before their parent, so that each level places boxes that are already laid out.
    static void LayOutTree(CTopic& topic)
    {
        for (void* entry : topic.children)
            LayOutTree(*static_cast<CTopic*>(entry));
        topic.ApplyLayoutStyle(topic.childStyle);
    }
    std::map<const CTopic*, tw::Rect> Rects() const
    {
        std::map<const CTopic*, tw::Rect> rects;
        for (void* entry : sheet.topics)
            rects[static_cast<const CTopic*>(entry)] = static_cast<const CTopic*>(entry)->rect;
        return rects;
    }
    static std::vector<tw::Rect> ChildRects(const CTopic& parent)
    {
        std::vector<tw::Rect> rects;
        for (void* entry : parent.children)
            rects.push_back(static_cast<const CTopic*>(entry)->rect);
        return rects;
    }
};
