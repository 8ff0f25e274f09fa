// After whole layouts of random maps, which move each line many times, every line shows what placing
// it again from its points gives: a move that carries the placement along changes nothing.
#include "LayoutTestSupport.h"
#include "support/PlacedLine.h"

#include <random>
#include <string>
#include <vector>

namespace {

constexpr uint8_t kShapes[] = {LINE_ELBOW, LINE_ELBOW, LINE_CURVE, LINE_STRAIGHT};

struct LayoutPlacement : LayoutFixture {
    // A deep or a wide random tree under one root, every line built in a random shape, some with arrowheads.
    CTopic* RandomTree(std::mt19937& random, int32_t topicCount, int32_t maxChildren)
    {
        std::uniform_int_distribution<int32_t> width(40, 160), height(20, 60), fanOut(0, maxChildren), shape(0, 3),
            arrows(0, 5);
        CTopic* root = Root(kParentRect);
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
};

TEST_F(LayoutPlacement, EveryLineAfterLayoutsIsWhatPlacingItAgainGives)
{
    struct Shape {
        int32_t topics;
        int32_t maxChildren;
    };
    const Shape shapes[] = {{150, 5}, {100, 1}, {150, 12}};
    for (const Shape& treeShape : shapes) {
        for (uint32_t seed = 1; seed <= 2; ++seed) {
            std::mt19937 random(seed);
            CTopic* root = RandomTree(random, treeShape.topics, treeShape.maxChildren);
            // Each style laid over the last, so that placed lines are moved again from where they were.
            for (uint8_t style = LAYOUT_RADIAL; style <= LAYOUT_UP; ++style) {
                SetStyles(*root, style);
                LayOutTree(*root);
                for (void* entry : sheet.topics) {
                    CBranchLine& line = static_cast<CTopic*>(entry)->branchLine;
                    if (line.topic->parent == nullptr)
                        continue;
                    const PlacedLine afterLayout = CapturePlacement(line);
                    line.RebuildPath();
                    ASSERT_TRUE(afterLayout == CapturePlacement(line))
                        << treeShape.topics << " topics, fan-out " << treeShape.maxChildren << ", seed " << seed
                        << ", style " << int(style) << ", topic " << line.topic->GetListIndex();
                }
            }
        }
    }
}

} // namespace
