/*
 * Samples a Bezier curve by summing its control points weighted with Bernstein polynomials. Points
 * are added in order after a reset; sampling then works out the step count and binomial
 * coefficients and walks t from 0 to 1. The working values stay in the members and are overwritten
 * by the next run.
 */
#include "model/BezierSampler.h"

#include <algorithm>
#include <cmath>

void CBezierSampler::ResetControlPoints()
{
    std::fill(std::begin(controlPoints), std::end(controlPoints), tw::Point{});
    count = 0;
}

void CBezierSampler::AddControlPoint(int32_t px, int32_t py)
{
    if (count >= kMaxControlPoints)
        return;
    controlPoints[count++] = {px, py};
}

int32_t CBezierSampler::Sample(std::vector<tw::Point>& out)
{
    if (count < 3)
        return 0;
    if (autoSteps) {
        int32_t lo = 0, hi = 0;
        for (int32_t k = 0; k < count; ++k) {
            lo = std::min(lo, controlPoints[k].x);
            hi = std::max(hi, controlPoints[k].x);
        }
        // One and a half steps per unit of x: a range from 0 to 40 gives 60.
        steps = (hi - lo) + (hi - lo) / 2;
    }
    // Pascal's rule keeps every coefficient an exact integer up to C(19, 9).
    const int32_t n = count;
    for (int32_t i = 0; i < n; ++i)
        coefficients[i] = 0;
    coefficients[0] = 1;
    // Runs downward so that coefficients[i - 1] still belongs to the previous row; four points end
    // with 1, 3, 3, 1.
    for (int32_t row = 1; row < n; ++row)
        for (int32_t i = row; i > 0; --i)
            coefficients[i] += coefficients[i - 1];

    out.clear();
    for (int32_t i = 0; i <= steps; ++i) {
        // A curve with no horizontal extent gets no steps: it is sampled at its start only.
        t = steps > 0 ? double(i) / steps : 0.0;
        x = y = 0;
        for (int32_t k = 0; k < n; ++k) {
            const double weight = coefficients[k] * std::pow(t, k) * std::pow(1 - t, n - 1 - k);
            x += weight * controlPoints[k].x;
            y += weight * controlPoints[k].y;
        }
        const tw::Point p{int32_t(x), int32_t(y)};
        if (!out.empty() && out.back().x == p.x)
            out.back() = p;
        else
            out.push_back(p);
    }
    return 1;
}
