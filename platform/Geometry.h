#pragma once
// Integer geometry in the Windows manner: rectangles exclude their right and bottom edges, and a
// rectangle with no width or no height is empty whatever its position.
#include <cstdint>

namespace tw {

struct Point {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int32_t cx = 0;
    int32_t cy = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    friend bool operator==(const Rect&, const Rect&) = default;

    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    Size GetSize() const { return {Width(), Height()}; }
    Point TopLeft() const { return {left, top}; }
    Point BottomRight() const { return {right, bottom}; }
    // Each coordinate of the centre is the sum halved with truncation toward zero.
    Point CenterPoint() const;

    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool IsNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    void SetEmpty() { *this = Rect{}; }
    bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }

    void Offset(int32_t dx, int32_t dy);
    void Inflate(int32_t dx, int32_t dy);
    void Normalize();
    // Intersection; an empty result is all zeros and the answer is false.
    bool Intersect(const Rect& a, const Rect& b);
    // Smallest rectangle holding both; an empty operand is ignored, two empty operands give all zeros.
    bool Union(const Rect& a, const Rect& b);
};

// Coordinates a map can hold. A million topics laid out in one column span about forty million units;
// this bound leaves six times that, and keeps sums and differences of a few coordinates (centres, sizes,
// offsets) far from the 32-bit limits. Records from a file or the clipboard with
// coordinates beyond it are damaged.
constexpr int32_t kMapCoordinateLimit = 1 << 28;
constexpr bool IsMapCoordinate(int32_t v) { return v >= -kMapCoordinateLimit && v <= kMapCoordinateLimit; }
// The nearest coordinate on the map, for values worked out in 64 bits.
constexpr int32_t ClampToMap(int64_t v)
{
    return int32_t(v < -kMapCoordinateLimit ? -kMapCoordinateLimit : v > kMapCoordinateLimit ? kMapCoordinateLimit : v);
}
constexpr bool IsMapPoint(Point p) { return IsMapCoordinate(p.x) && IsMapCoordinate(p.y); }
constexpr bool IsMapRect(const Rect& r)
{
    return IsMapCoordinate(r.left) && IsMapCoordinate(r.top) && IsMapCoordinate(r.right) && IsMapCoordinate(r.bottom);
}

// a * b / c with a 64-bit product, rounded half away from zero; -1 when c is 0 or the result overflows.
int32_t MulDiv(int32_t a, int32_t b, int32_t c);

// The two halvings found in the map code: division that truncates toward zero, and the arithmetic
// shift that rounds toward negative infinity. They differ for odd negative values.
constexpr int32_t HalfTrunc(int32_t v) { return v / 2; }
constexpr int32_t HalfShift(int32_t v) { return v >> 1; }

} // namespace tw
