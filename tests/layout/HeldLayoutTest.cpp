// A layout of every topic with children, deepest first, with the subtree moves held through the whole
// layout (as a restyle of a selection runs) places every topic, line and box as the passes that move every
// subtree at once do. Twin random trees (wide, deep, mixed; in the middle of the canvas, or by its corner,
// where moved line points and rectangles fall off the map; some branches collapsed) are laid out in every
// style one over the other, one each way, and every topic is compared after every layout.
#include "LayoutTestSupport.h"
#include "model/HeldSubtreeMoves.h"
#include "support/PlacedLine.h"

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

namespace {

// One tree of a pair: the shared fixture, used as a plain object.
struct TwinTree : LayoutFixture {
    void TestBody() override {}
};

struct TreeShape {
    int32_t topics;
    int32_t maxChildren;
    tw::Rect rootRect;
    bool someCollapsed;
};

constexpr tw::Rect kByTheCorner{20, 30, 80, 60};

// Everything the layout sets on a topic and its line, compared whole.
struct TopicPlacement {
    tw::Rect rect, newRect, baseRect;
    uint8_t childStyle = 0, expanded = 0;
    bool visible = false;
    std::vector<int32_t> children;
    std::array<uint8_t, 2> anchors{};
    std::vector<int32_t> ratios;
    PlacedLine line;

    bool operator==(const TopicPlacement&) const = default;
};

TopicPlacement PlacementOf(const CMapSheet& sheet, const CTopic& topic)
{
    TopicPlacement placed;
    placed.rect = topic.rect;
    placed.newRect = topic.newRect;
    placed.baseRect = topic.baseRect;
    placed.childStyle = topic.childStyle;
    placed.expanded = topic.expanded;
    placed.visible = topic.visible != 0;
    for (void* child : topic.children)
        placed.children.push_back(sheet.topics.Find(child));
    placed.anchors = {topic.branchLine.anchors[0], topic.branchLine.anchors[1]};
    placed.ratios.assign(std::begin(topic.branchLine.ratios), std::end(topic.branchLine.ratios));
    placed.line = CapturePlacement(topic.branchLine);
    return placed;
}

// The first thing in which two placements differ, for the failure message.
std::string FirstDifference(const TopicPlacement& a, const TopicPlacement& b)
{
    const auto rect = [](const tw::Rect& r) {
        return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
               std::to_string(r.bottom);
    };
    if (a.rect != b.rect)
        return "rect " + rect(a.rect) + " against " + rect(b.rect);
    if (a.newRect != b.newRect)
        return "tracked rect " + rect(a.newRect) + " against " + rect(b.newRect);
    if (a.baseRect != b.baseRect)
        return "base rect " + rect(a.baseRect) + " against " + rect(b.baseRect);
    if (a.childStyle != b.childStyle || a.expanded != b.expanded || a.visible != b.visible)
        return "style or state";
    if (a.children != b.children)
        return "children's order";
    if (a.anchors != b.anchors || a.ratios != b.ratios)
        return "line anchors or ratios";
    if (a.line.points != b.line.points)
        return "line points";
    if (a.line.rect != b.line.rect)
        return "line bounds " + rect(a.line.rect) + " against " + rect(b.line.rect);
    if (a.line.hitRects != b.line.hitRects)
        return "line hit areas";
    if (a.line.outlines != b.line.outlines)
        return "line outlines";
    return a == b ? "nothing" : "line placement";
}

// Builds the tree of the seed in a fresh fixture; the same seed gives the same tree.
CTopic* BuildTree(TwinTree& tree, uint32_t seed, const TreeShape& shape)
{
    tree.SetUp();
    std::mt19937 random(seed);
    CTopic* root = tree.RandomTree(random, shape.topics, shape.maxChildren, shape.rootRect);
    if (shape.someCollapsed) {
        // Laid out once first, so that collapsing hides subtrees that take room.
        tree.LayOutTree(*root);
        for (void* entry : tree.sheet.topics)
            if (auto* topic = static_cast<CTopic*>(entry); !topic->children.IsEmpty() && random() % 5 == 0)
                topic->SetExpanded(0);
    }
    return root;
}

class HeldLayout : public ::testing::TestWithParam<TreeShape> {};

TEST_P(HeldLayout, PlacesEveryTopicAsMovingEverySubtreeAtOnce)
{
    const TreeShape& shape = GetParam();
    int32_t moved = 0;
    for (uint32_t seed = 1; seed <= 3; ++seed) {
        TwinTree held, reference;
        CTopic* heldRoot = BuildTree(held, seed, shape);
        CTopic* referenceRoot = BuildTree(reference, seed, shape);
        // Each style laid over the last, so that subtrees change side and orientation, and then a second
        // time over itself.
        for (uint8_t style = LAYOUT_RADIAL; style <= LAYOUT_UP + 1; ++style) {
            const uint8_t applied = std::min<uint8_t>(style, LAYOUT_UP);
            SCOPED_TRACE("seed " + std::to_string(seed) + ", style " + std::to_string(applied));
            TwinTree::SetStyles(*heldRoot, applied);
            TwinTree::SetStyles(*referenceRoot, applied);
            const tw::Rect before = heldRoot->ChildAt(0)->rect;
            {
                layout::HeldSubtreeMoves moves;
                TwinTree::LayOutTree(*heldRoot, &moves);
            }
            TwinTree::LayOutTree(*referenceRoot);
            moved += heldRoot->ChildAt(0)->rect != before ? 1 : 0;
            for (int32_t i = 0; i < held.sheet.topics.GetSize(); ++i) {
                const auto* topic = held.sheet.topics.ItemAt<CTopic>(i);
                ASSERT_EQ(topic->heldEntry, nullptr) << "topic " << i << " kept an entry of the ended run";
                const TopicPlacement placed = PlacementOf(held.sheet, *topic);
                const TopicPlacement expected = PlacementOf(reference.sheet, *reference.sheet.topics.ItemAt<CTopic>(i));
                ASSERT_TRUE(placed == expected) << "topic " << i << ": " << FirstDifference(placed, expected);
            }
        }
        held.TearDown();
        reference.TearDown();
    }
    EXPECT_GT(moved, 0) << "no layout moved anything";
}

INSTANTIATE_TEST_SUITE_P(Trees, HeldLayout,
                         ::testing::Values(TreeShape{150, 5, LayoutFixture::kParentRect, false},
                                           TreeShape{150, 12, LayoutFixture::kParentRect, true},
                                           TreeShape{100, 1, LayoutFixture::kParentRect, false},
                                           TreeShape{120, 2, LayoutFixture::kParentRect, true},
                                           TreeShape{150, 5, kByTheCorner, false},
                                           TreeShape{120, 3, kByTheCorner, true}));

} // namespace
