#pragma once
// The 8 by 8 hatch patterns of hatch brushes, numbered as stored in shapes (0-52; 0-5 are also the
// classic hatches of logical brushes). Patterns are aligned to the device's pixel grid.
#include <QColor>
#include <QImage>
#include <cstdint>

namespace tw {

constexpr int32_t kHatchStyleCount = 53;
inline bool IsHatchStyle(int32_t style) { return style >= 0 && style < kHatchStyleCount; }
// The pattern tile: fore where the pattern is set, back elsewhere (back may be transparent).
QImage HatchPatternTile(int32_t style, const QColor& fore, const QColor& back);

} // namespace tw
