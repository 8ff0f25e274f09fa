#pragma once
// Topic trees for layout tests: a parent at (1000, 1000, 1100, 1040), children at given rectangles,
// random trees, bottom-up layout of whole trees, and snapshots of every topic's rectangle.
#include "model/ProgramState.h"
#include "model/Topic.h"
#include "support/TreeFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <random>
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
    // Children before their parent, so that each level places boxes that are already laid out; with held
    // moves, as the program restyles a selection.
    static void LayOutTree(CTopic& topic, layout::HeldSubtreeMoves* held = nullptr)
    {
        for (void* entry : topic.children)
            LayOutTree(*static_cast<CTopic*>(entry), held);
        topic.ApplyLayoutStyle(topic.childStyle, held);
    }
    // A random tree under one root, every topic piled at one point, every line built in a random shape,
    // some with arrowheads: the root has six children, every other topic up to maxChildren.
    CTopic* RandomTree(std::mt19937& random, int32_t topicCount, int32_t maxChildren, tw::Rect rootRect = kParentRect)
    {
        static constexpr uint8_t kShapes[] = {LINE_ELBOW, LINE_ELBOW, LINE_CURVE, LINE_STRAIGHT};
        std::uniform_int_distribution<int32_t> width(40, 160), height(20, 60), fanOut(0, maxChildren), shape(0, 3),
            arrows(0, 5);
        CTopic* root = Root(rootRect);
        std::vector<CTopic*> open{root};
        int32_t made = 1;
        for (size_t next = 0; made < topicCount && next < open.size(); ++next) {
            const int32_t count = next == 0 ? 6 : fanOut(random);
            for (int32_t i = 0; i < count && made < topicCount; ++i, ++made) {
                CTopic* child = Child(open[next], {5000, 5000, 5000 + width(random), 5000 + height(random)});
                CBranchLine& line = child->branchLine;
                line.Restyle(0);
                line.SetLineShape(kShapes[shape(random)], 1);
                const int32_t arrowMode = arrows(random);
                line.arrowMode = uint8_t(arrowMode <= 3 ? arrowMode : 0);
                line.RebuildPath();
                open.push_back(child);
            }
        }
        return root;
    }
    static void SetStyles(CTopic& topic, uint8_t style)
    {
        topic.childStyle = style;
        for (void* entry : topic.children)
            SetStyles(*static_cast<CTopic*>(entry), style);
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
