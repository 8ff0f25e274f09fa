#pragma once
// Turns a Bezier curve of up to 20 control points into integer points, one per distinct x, for laying
// hit rectangles along curved lines.
#include "platform/Geometry.h"

#include <cstdint>
#include <vector>

class CBezierSampler {
public:
    static constexpr int32_t kMaxControlPoints = 20;

    void ResetControlPoints();
    // Stores the next control point; points beyond the twentieth are ignored.
    void AddControlPoint(int32_t px, int32_t py);
    // Replaces out with the sampled points; 0 (out untouched) with fewer than 3 control points.
    int32_t Sample(std::vector<tw::Point>& out);

    tw::Point controlPoints[kMaxControlPoints] = {};
    int32_t steps = 40;
    int32_t count = 0;
    double x = 0;
    double y = 0;
    double t = 0;
    double coefficients[kMaxControlPoints] = {};
    int32_t autoSteps = 1;
};
