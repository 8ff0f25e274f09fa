#pragma once
// What a branch line's placement gives that the rest of the program reads, captured for comparison.
#include "model/BranchLine.h"

#include <QPainterPath>

#include <iterator>
#include <tuple>
#include <vector>

// Everything a placement gives that the rest of the program reads.
struct PlacedLine {
    tw::Rect rect;
    std::vector<tw::Point> points, drawPoints, sideA, sideB, endArrow, startArrow;
    tw::Point lastMidPoint;
    std::vector<tw::Rect> hitRects;
    // Each outline's elements as (x, y, type), compared exactly.
    std::vector<std::vector<std::tuple<double, double, int>>> outlines;

    bool operator==(const PlacedLine&) const = default;
};

inline PlacedLine CapturePlacement(const CBranchLine& line)
{
    PlacedLine placed;
    placed.rect = line.rect;
    placed.points.assign(std::begin(line.points), std::end(line.points));
    placed.drawPoints.assign(std::begin(line.drawPoints), std::end(line.drawPoints));
    placed.sideA.assign(std::begin(line.sideA), std::end(line.sideA));
    placed.sideB.assign(std::begin(line.sideB), std::end(line.sideB));
    if (line.arrowMode & 2)
        placed.endArrow.assign(line.EndArrow(), line.EndArrow() + 5);
    if (line.arrowMode & 1)
        placed.startArrow.assign(line.StartArrow(), line.StartArrow() + 5);
    placed.lastMidPoint = line.lastMidPoint;
    for (int64_t i = 0; i < line.hitArea.Count(); ++i)
        placed.hitRects.push_back(line.hitArea.At(i));
    for (auto which : {CBranchLine::PATH_LINE, CBranchLine::PATH_END_ARROW, CBranchLine::PATH_START_ARROW}) {
        const QPainterPath& path = line.Outline(which).Path();
        std::vector<std::tuple<double, double, int>> elements;
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            elements.emplace_back(e.x, e.y, int(e.type));
        }
        placed.outlines.push_back(elements);
    }
    return placed;
}
