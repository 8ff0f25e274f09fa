#include "model/LineGeometry.h"

#include "model/BezierSampler.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace linegeom {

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

void ComputeArrowHead(tw::Point from, tw::Point tip, int32_t penWidth, tw::Point out[5])
{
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
    for (int i = 1; i < 3; ++i) {
        box.left = std::min(box.left, arrow[i].x);
        box.top = std::min(box.top, arrow[i].y);
        box.right = std::max(box.right, arrow[i].x);
        box.bottom = std::max(box.bottom, arrow[i].y);
    }
    return box;
}

void AddSegmentHitRects(std::vector<tw::Rect>& rects, tw::Point a, tw::Point b, int32_t r)
{
    const int32_t n = std::max(std::abs((b.x - a.x) / 3), std::abs((b.y - a.y) / 3));
    if (n == 0) {
        rects.push_back({a.x - r, a.y - r, a.x + r, a.y + r});
        return;
    }
    const double stepX = double(b.x - a.x) / n;
    const double stepY = double(b.y - a.y) / n;
    for (int32_t i = 0; i <= n; ++i) {
        const int32_t x = a.x + int32_t(stepX * i);
        const int32_t y = a.y + int32_t(stepY * i);
        rects.push_back({x - r, y - r, x + r, y + r});
    }
}

void AddCurveHitRects(std::vector<tw::Rect>& rects, const tw::Point controls[4], int32_t r)
{
    CBezierSampler sampler;
    sampler.autoSteps = 0;
    sampler.steps = 40;
    for (int i = 0; i < 4; ++i)
        sampler.AddControlPoint(controls[i].x, controls[i].y);
    std::vector<tw::Point> samples;
    sampler.Sample(samples);
    for (size_t i = 1; i < samples.size(); ++i)
        AddSegmentHitRects(rects, samples[i - 1], samples[i], r);
}

void AddBoxHitRect(std::vector<tw::Rect>& rects, tw::Point a, tw::Point b, int32_t r)
{
    tw::Rect box{a.x, a.y, b.x, b.y};
    box.Normalize();
    box.Inflate(r, r);
    rects.push_back(box);
}

tw::Point MidPointOf(const std::vector<tw::Rect>& rects, tw::Point a, tw::Point b)
{
    if (rects.empty())
        return {a.x + (b.x - a.x) / 2, a.y + (b.y - a.y) / 2};
    return rects[rects.size() / 2].CenterPoint();
}

tw::Rect HitRectsBounds(const std::vector<tw::Rect>& rects, tw::Point a, tw::Point b)
{
    tw::Rect bounds;
    if (rects.empty()) {
        bounds = {a.x, a.y, b.x, b.y};
        bounds.Normalize();
        return bounds;
    }
    for (const tw::Rect& r : rects)
        bounds.Union(bounds, r);
    return bounds;
}

} // namespace linegeom
