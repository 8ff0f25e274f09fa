#pragma once
// Drawing shared by the picker buttons: the drop-down arrow part and the small preview of a gradient.
#include "model/FillStyle.h"

#include <QRect>

class QPainter;

// The width of a picker button's arrow part: a menu picture and its borders.
inline constexpr int kArrowPartWidth = 16 + 8;

void DrawDropDownArrow(QPainter& painter, const QRect& part, bool enabled);
// The fill style's preview of the block by its style (horizontal, vertical, centre); nothing for another.
void DrawGradientPreview(QPainter& painter, const QRect& r, const GradientBlock& block);
