// After whole layouts of random maps, which move each line many times, every line shows what placing
// it again from its points gives: a move that carries the placement along changes nothing.
#include "LayoutTestSupport.h"
#include "support/PlacedLine.h"

#include <random>
#include <string>
#include <vector>

namespace {

struct LayoutPlacement : LayoutFixture {};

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
