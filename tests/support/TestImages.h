#pragma once
// Images for rendering tests and probes of what was drawn on them.
#include <QImage>
#include <QRect>

// A 32-bit RGB image filled with white, on which every raster operation is exact.
QImage WhiteImage(int width, int height);
// The bounding box of the pixels inside the area (the whole image when null) that are not white.
QRect InkBounds(const QImage& image, QRect area = {});
inline bool HasInk(const QImage& image, const QRect& area) { return !InkBounds(image, area).isNull(); }
