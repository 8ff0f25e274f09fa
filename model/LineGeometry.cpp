/*
 * Works out points on and around lines: curve controls, anchor places on a rectangle, arrow heads,
 * and a hit area that covers a line with small squares or boxes. A hit area keeps each segment as
 * a run with a start and a step, and computes a square only when asked, so moving it shifts just
 * the starts and boxes. Curves are sampled into segments first. While there are no runs, the
 * middle and the bounds come from the two ends passed in.
 */
#include "model/LineGeometry.h"

#include "model/BezierSampler.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace linegeom {

// Reads the two ends and overwrites the points between. Both use the same truncated third, so
// direction does not matter: between 0 and 10 they fall on 3 and 7 either way.
void PlaceAtThirds(tw::Point curve[4])
{
    const tw::Point p0 = curve[0], p3 = curve[3];
    curve[1] = {p0.x + (p3.x - p0.x) / 3, p0.y + (p3.y - p0.y) / 3};
    curve[2] = {p3.x - (p3.x - p0.x) / 3, p3.y - (p3.y - p0.y) / 3};
}

// The codes placed here are those HasAnchorPlace lists.
tw::Point AnchorPlace(uint8_t code, const tw::Rect& r, tw::Point fallback)
{
    const tw::Point c = r.CenterPoint();
    switch (code) {
    case 1:
        return {r.right, c.y};
    case 2:
        return {r.left, c.y};
    case 4:
        return {c.x, r.top};
    case 5:
        return {c.x, r.bottom};
    case 8:
        return c;
    case 9:
        return {r.left, r.top};
    case 10:
        return {r.right, r.top};
    case 11:
        return {r.left, r.bottom};
    case 12:
        return {r.right, r.bottom};
    default:
        return fallback;
    }
}

// Gives the tip, the two wings and the base point twice. From (0,50) to tip (100,50) with pen
// width 1, the length is 17 and the half width 5: wings at (83,55) and (83,45), base at (83,50).
void ComputeArrowHead(tw::Point from, tw::Point tip, int32_t penWidth, tw::Point out[5])
{
    // Coinciding points have no direction, so the head collapses onto the tip.
    if (from == tip) {
        std::fill(out, out + 5, tip);
        return;
    }
    const double a = std::atan2(double(tip.y - from.y), double(tip.x - from.x));
    const double length = 2.0 * penWidth + 15.0;
    const double half = penWidth + 4.0;
    const double bx = tip.x - length * std::cos(a);
    const double by = tip.y - length * std::sin(a);
    const auto rounded = [](double v) { return int32_t(v + 0.5); };
    const tw::Point base{int32_t(bx), int32_t(by)};
    out[0] = tip;
    out[1] = {rounded(bx - half * std::sin(a)), rounded(by + half * std::cos(a))};
    out[2] = {rounded(bx + half * std::sin(a)), rounded(by - half * std::cos(a))};
    out[3] = base;
    out[4] = base;
}

tw::Rect ArrowHeadBox(const tw::Point arrow[5])
{
    tw::Rect box{arrow[0].x, arrow[0].y, arrow[0].x, arrow[0].y};
    // Covers the tip and the wings; the base points lie midway between the wings and are left out.
    for (int i = 1; i < 3; ++i) {
        box.left = std::min(box.left, arrow[i].x);
        box.top = std::min(box.top, arrow[i].y);
        box.right = std::max(box.right, arrow[i].x);
        box.bottom = std::max(box.bottom, arrow[i].y);
    }
    return box;
}

tw::Rect HitArea::Run::At(int32_t i) const
{
    if (IsBox())
        return box;
    // Each centre is computed from the run's start, not from the square before it, so truncation
    // does not add up along the line.
    const int32_t x = from.x + int32_t(step.x * i);
    const int32_t y = from.y + int32_t(step.y * i);
    return {x - r, y - r, x + r, y + r};
}

tw::Rect HitArea::Run::Bounds() const
{
    // The squares' centres move monotonically along the run, so its first and last square hold the rest.
    tw::Rect bounds;
    bounds.Union(At(0), At(steps));
    return bounds;
}

void HitArea::AddSegment(tw::Point a, tw::Point b, int32_t r)
{
    Run run;
    run.from = a;
    run.r = r;
    // Squares lie about 3 units apart along the longer direction: (0,0) to (30,12) gives 10 steps
    // of 3 and 1.2. A segment under 3 units both ways gives 0 steps and keeps just the square at
    // its start; the check below avoids dividing by zero.
    run.steps = std::max(std::abs((b.x - a.x) / 3), std::abs((b.y - a.y) / 3));
    if (run.steps > 0) {
        run.step.x = double(b.x - a.x) / run.steps;
        run.step.y = double(b.y - a.y) / run.steps;
    }
    runs_.push_back(run);
}

void HitArea::AddCurve(const tw::Point controls[4], int32_t r)
{
    CBezierSampler sampler;
    sampler.autoSteps = 0;
    sampler.steps = 40;
    for (int i = 0; i < 4; ++i)
        sampler.AddControlPoint(controls[i].x, controls[i].y);
    std::vector<tw::Point> samples;
    sampler.Sample(samples);
    // Every line of a map keeps its runs: room for exactly these, not the next power of two.
    if (!samples.empty())
        Reserve(samples.size() - 1);
    for (size_t i = 1; i < samples.size(); ++i)
        AddSegment(samples[i - 1], samples[i], r);
}

void HitArea::AddBox(tw::Point a, tw::Point b, int32_t r)
{
    Run run;
    run.steps = Run::kBox;
    run.box = {a.x, a.y, b.x, b.y};
    // The corners must be sorted before inflating, which would shrink a box whose edges are
    // swapped. Corners (50,10) and (20,40) with r = 3 give 17,7 to 53,43.
    run.box.Normalize();
    run.box.Inflate(r, r);
    runs_.push_back(run);
}

void HitArea::Offset(int32_t dx, int32_t dy)
{
    // A run's squares are its start plus offsets worked out from the run alone.
    for (Run& run : runs_) {
        if (run.IsBox())
            run.box.Offset(dx, dy);
        else
            run.from = {run.from.x + dx, run.from.y + dy};
    }
}

int64_t HitArea::Count() const
{
    int64_t count = 0;
    for (const Run& run : runs_)
        count += run.Count();
    return count;
}

// The index counts squares across all runs in the order they were added, and each run passed over
// reduces it by its own count. An index past the end gives a default rectangle.
tw::Rect HitArea::At(int64_t index) const
{
    for (const Run& run : runs_) {
        if (index < run.Count())
            return run.At(int32_t(index));
        index -= run.Count();
    }
    return {};
}

tw::Point HitArea::MidPoint(tw::Point a, tw::Point b) const
{
    if (runs_.empty())
        return {a.x + (b.x - a.x) / 2, a.y + (b.y - a.y) / 2};
    // This is the middle square by number, not by measured length.
    return At(Count() / 2).CenterPoint();
}

tw::Rect HitArea::Bounds(tw::Point a, tw::Point b) const
{
    tw::Rect bounds;
    if (runs_.empty()) {
        bounds = {a.x, a.y, b.x, b.y};
        bounds.Normalize();
        return bounds;
    }
    for (const Run& run : runs_)
        bounds.Union(bounds, run.Bounds());
    return bounds;
}

} // namespace linegeom
