// A moved branch line carries its last placement along when that gives what placing it again would.
// Twin lines go through the same random moves and edits: one moved by MoveBy, the other by moving its
// points and placing it again, as every move used to. Everything the line shows must stay equal.
#include "BranchTestSupport.h"

#include "model/LineGeometry.h"
#include "support/PlacedLine.h"

#include <random>
#include <string>
#include <vector>

namespace {

// How every move of a line used to be made: the set points and the band's edges move, then the line is
// placed again from them.
void MoveAndPlaceAgain(CBranchLine& line, int32_t dx, int32_t dy)
{
    for (int32_t i = 0; i < 4; ++i)
        if (linegeom::IsSet(line.points[i]))
            line.points[i] = {line.points[i].x + dx, line.points[i].y + dy};
    for (int32_t i = 0; i < 4; ++i) {
        line.sideA[i] = {line.sideA[i].x + dx, line.sideA[i].y + dy};
        line.sideB[i] = {line.sideB[i].x + dx, line.sideB[i].y + dy};
    }
    line.RebuildPath();
}

// The clip test reads the reach of the outline kept at the placement.
std::vector<bool> Touches(const CBranchLine& line, std::mt19937& random)
{
    std::uniform_int_distribution<int32_t> at(0, 3000), size(1, 400);
    std::vector<bool> touches;
    for (int i = 0; i < 8; ++i) {
        const int32_t x = at(random), y = at(random);
        touches.push_back(line.TouchesRect({x, y, x + size(random), y + size(random)}));
    }
    return touches;
}

constexpr uint8_t kShapes[] = {LINE_ELBOW, LINE_ELBOW, LINE_CURVE, LINE_STRAIGHT};

struct TwinBranches : BranchFixture {
    std::vector<CTopic*> roots[2];
    std::vector<CBranchLine*> lines[2];

    // Two identical maps side by side on one sheet: a line depends only on its points and its parent.
    void Build(std::mt19937& random)
    {
        std::uniform_int_distribution<int32_t> at(200, 2600), extent(20, 160), style(LAYOUT_RADIAL, LAYOUT_UP),
            shape(0, 3), arrows(0, 3), taper(0, 4), width(1, 9), anchor(0, 12);
        for (int r = 0; r < 3; ++r) {
            const int32_t x = at(random), y = at(random);
            const tw::Rect rootRect{x, y, x + extent(random), y + extent(random)};
            const auto rootStyle = uint8_t(style(random));
            CTopic* twin[2] = {Root(rootRect, rootStyle), Root(rootRect, rootStyle)};
            roots[0].push_back(twin[0]);
            roots[1].push_back(twin[1]);
            for (int c = 0; c < 4; ++c) {
                const int32_t cx = at(random), cy = at(random);
                const tw::Rect childRect{cx, cy, cx + extent(random), cy + extent(random)};
                const uint8_t lineShape = kShapes[shape(random)];
                const auto arrowMode = uint8_t(arrows(random));
                const auto wide = uint8_t(taper(random)), wider = uint8_t(taper(random));
                const auto pen = uint8_t(width(random));
                for (int t = 0; t < 2; ++t) {
                    CBranchLine& line = Branch(twin[t], childRect, lineShape)->branchLine;
                    line.arrowMode = arrowMode;
                    line.taper[2] = wide;
                    line.taper[3] = wider;
                    line.lineWidth = pen;
                    line.RebuildPath();
                    lines[t].push_back(&line);
                }
            }
        }
    }

    // One random step on both twins; the line of twin 0 moves by MoveBy, that of twin 1 as it used to.
    void Step(std::mt19937& random)
    {
        std::uniform_int_distribution<size_t> pick(0, lines[0].size() - 1);
        std::uniform_int_distribution<int32_t> kind(0, 19), delta(-400, 400), at(0, 3000), style(LAYOUT_RADIAL, LAYOUT_UP),
            shape(0, 3), arrows(0, 3), taper(0, 4), anchor(0, 12);
        const size_t i = pick(random);
        const int32_t k = kind(random);
        CBranchLine* twin[2] = {lines[0][i], lines[1][i]};
        if (k < 12) {
            // Now and then far enough to leave the map's coordinates, where a line is not placed.
            const int32_t far = k == 0 ? -4000 : 0;
            int32_t dx = delta(random) + far, dy = delta(random);
            twin[0]->MoveBy(dx, dy);
            MoveAndPlaceAgain(*twin[1], dx, dy);
            return;
        }
        // Edits that change what a placement is made from, some without placing the line again.
        const int32_t x = at(random), y = at(random);
        const auto newStyle = uint8_t(style(random));
        const uint8_t newShape = kShapes[shape(random)];
        const auto newArrows = uint8_t(arrows(random));
        const auto newTaper = uint8_t(taper(random));
        const auto newAnchor = uint8_t(anchor(random));
        const size_t other = pick(random);
        for (int t = 0; t < 2; ++t) {
            CBranchLine& line = *twin[t];
            switch (k) {
            case 12:
                line.points[CBranchLine::POINT_CONTROL1] = x % 3 == 0 ? tw::Point{-1, -1} : tw::Point{x, y};
                break;
            case 13:
                line.topic->parent->childStyle = newStyle;
                break;
            case 14:
                line.arrowMode = newArrows;
                break;
            case 15:
                line.SetLineShape(newShape, 0);
                break;
            case 16:
                line.taper[2 + x % 2] = newTaper;
                break;
            case 17:
                line.SetAnchor(0, newAnchor, 0);
                break;
            case 18:
                line.CopyFrom(*lines[t][other]);
                break;
            default:
                line.RebuildPath();
                break;
            }
        }
    }
};

TEST_F(TwinBranches, MovingALineShowsWhatPlacingItAgainWould)
{
    for (uint32_t seed = 1; seed <= 4; ++seed) {
        roots[0].clear();
        roots[1].clear();
        lines[0].clear();
        lines[1].clear();
        std::mt19937 random(seed);
        Build(random);
        for (int step = 0; step < 300; ++step) {
            Step(random);
            for (size_t i = 0; i < lines[0].size(); ++i) {
                const std::string where = "seed " + std::to_string(seed) + ", step " + std::to_string(step) +
                                          ", line " + std::to_string(i);
                ASSERT_TRUE(CapturePlacement(*lines[0][i]) == CapturePlacement(*lines[1][i])) << where;
                std::mt19937 clips(seed * 1000 + uint32_t(step));
                std::mt19937 sameClips = clips;
                ASSERT_EQ(Touches(*lines[0][i], clips), Touches(*lines[1][i], sameClips)) << where;
            }
        }
    }
}

} // namespace
