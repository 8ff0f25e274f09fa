#pragma once
// What picture and metafile parts share when they draw: smooth scaling, the printer's page scale and the
// part's turn or mirror.
#include "platform/Geometry.h"

#include <cstdint>

namespace tw {
class DeviceContext;
class Graphics;
}

// Prepares the graphics for a part whose rectangle is partRect at the scroll origin (scrollX, scrollY)
// and returns the rectangle to stretch the picture into: for a quarter turn the transposed one, which
// the turn lays back onto the part's rectangle.
tw::Rect BeginPictureDrawing(tw::DeviceContext& dc, tw::Graphics& graphics, const tw::Rect& partRect,
                             uint8_t orientation, int32_t scrollX, int32_t scrollY);
