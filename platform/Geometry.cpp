/*
 * Implements the rectangle operations and the rounded 32-bit scaling declared in the header.
 * Intersect and Union store their result in the object itself and report whether it is non-empty.
 */
#include "platform/Geometry.h"

#include <algorithm>
#include <limits>

namespace tw {

Point Rect::CenterPoint() const
{
    return {HalfTrunc(left + right), HalfTrunc(top + bottom)};
}

void Rect::Offset(int32_t dx, int32_t dy)
{
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
}

void Rect::Inflate(int32_t dx, int32_t dy)
{
    // Both sides move, so the width changes by twice dx. Negative amounts shrink and can make the
    // edges cross.
    left -= dx;
    right += dx;
    top -= dy;
    bottom += dy;
}

void Rect::Normalize()
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}

bool Rect::Intersect(const Rect& a, const Rect& b)
{
    // Built aside before the object is written, so a or b may be the object itself. Rectangles
    // that only share an edge have an empty intersection.
    Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    if (a.IsEmpty() || b.IsEmpty() || r.IsEmpty()) {
        SetEmpty();
        return false;
    }
    *this = r;
    return true;
}

bool Rect::Union(const Rect& a, const Rect& b)
{
    if (a.IsEmpty() && b.IsEmpty()) {
        SetEmpty();
        return false;
    }
    // An empty operand's position must not count, or a zero rectangle would stretch the union to
    // the origin.
    if (a.IsEmpty()) {
        *this = b;
        return true;
    }
    if (b.IsEmpty()) {
        *this = a;
        return true;
    }
    *this = Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                 std::max(a.bottom, b.bottom)};
    return true;
}

int32_t MulDiv(int32_t a, int32_t b, int32_t c)
{
    if (c == 0)
        return -1;
    const int64_t product = int64_t(a) * int64_t(b);
    const bool negative = (product < 0) != (c < 0);
    const uint64_t magnitude = product < 0 ? uint64_t(-product) : uint64_t(product);
    const uint64_t divisor = c < 0 ? uint64_t(-int64_t(c)) : uint64_t(c);
    // Adding half the divisor to the magnitude rounds halves away from zero: 7 * 1 / 2 gives (7 +
    // 1) / 2 = 4, and -7 gives -4.
    const uint64_t quotient = (magnitude + divisor / 2) / divisor;
    // The negative range reaches one further, to -2147483648.
    const uint64_t limit = negative ? uint64_t(std::numeric_limits<int32_t>::max()) + 1
                                    : uint64_t(std::numeric_limits<int32_t>::max());
    if (quotient > limit)
        return -1;
    return negative ? int32_t(-int64_t(quotient)) : int32_t(quotient);
}

} // namespace tw
