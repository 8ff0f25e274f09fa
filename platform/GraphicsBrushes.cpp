/*
 * Fills outline paths with solid colours, hatch tiles, linear gradients and path gradients. Both
 * gradient brushes find a colour in the same way: Blend::FactorAt turns a position into a factor,
 * and MixArgb mixes the two end colours by it. The linear gradient hands colour stops to Qt, while
 * the path gradient paints shrinking copies of its boundary itself.
 */
#include "platform/GraphicsBrushes.h"

#include "platform/HatchPatterns.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace tw {

double Blend::FactorAt(double position) const
{
    // Without a usable blend the position is its own factor, which gives an even gradient.
    if (factors.empty() || factors.size() != positions.size())
        return position;
    if (position <= positions.front())
        return factors.front();
    // Positions must ascend, as the first one not below the argument ends the search. With
    // positions 0, 0.5, 1 and factors 0, 0.8, 1, position 0.25 lies halfway through the first span
    // and gives 0.4.
    for (size_t i = 1; i < positions.size(); ++i) {
        if (position <= positions[i]) {
            const double span = positions[i] - positions[i - 1];
            const double t = span > 0 ? (position - positions[i - 1]) / span : 1.0;
            return factors[i - 1] + (factors[i] - factors[i - 1]) * t;
        }
    }
    return factors.back();
}

Argb MixArgb(Argb from, Argb to, double factor)
{
    auto channel = [&](int shift) {
        const double a = double((from >> shift) & 0xFF);
        const double b = double((to >> shift) & 0xFF);
        // Alpha is mixed like the colours. The clamp keeps a factor outside 0 to 1 from spilling
        // into the neighbouring channel; 0 to 255 at 0.5 gives 127.5, rounded to 128.
        return Argb(std::clamp(std::lround(a + (b - a) * factor), 0L, 255L)) << shift;
    };
    return channel(24) | channel(16) | channel(8) | channel(0);
}

void SolidFillBrush::Fill(QPainter& painter, const QPainterPath& path) const
{
    painter.fillPath(path, ArgbToQColor(color_));
}

bool HatchFillBrush::IsValid() const
{
    return IsHatchStyle(style_);
}

void HatchFillBrush::Fill(QPainter& painter, const QPainterPath& path) const
{
    if (!IsValid())
        return;
    // The brush transform acts before the painter's, so the inverse cancels it and a tile pixel
    // covers one device pixel.
    QBrush brush(HatchPatternTile(style_, ArgbToQColor(fore_), ArgbToQColor(back_)));
    // Hatches keep to the device grid whatever the world transform.
    brush.setTransform(painter.transform().inverted());
    painter.fillPath(path, brush);
}

LinearGradientBrush::LinearGradientBrush(const QRectF& rect, Argb start, Argb end, GradientDirection direction)
    : rect_(rect), start_(start), end_(end), direction_(direction)
{
}

Argb LinearGradientBrush::ColorAt(double position) const
{
    return MixArgb(start_, end_, blend_.FactorAt(position));
}

void LinearGradientBrush::Fill(QPainter& painter, const QPainterPath& path) const
{
    // The two ends differ in one coordinate only, so the colour is constant across the other axis.
    const QPointF to = direction_ == GradientDirection::Horizontal ? QPointF(rect_.right(), rect_.top())
                                                                   : QPointF(rect_.left(), rect_.bottom());
    QLinearGradient gradient(rect_.topLeft(), to);
    gradient.setSpread(QGradient::RepeatSpread);
    if (blend_.IsEmpty()) {
        gradient.setColorAt(0, ArgbToQColor(start_));
        gradient.setColorAt(1, ArgbToQColor(end_));
    } else {
        // Stops at the blend positions are enough, since Qt interpolates linearly between them as
        // FactorAt does. Qt ignores stops outside 0 to 1, hence the clamp.
        for (double position : blend_.positions)
            gradient.setColorAt(std::clamp(position, 0.0, 1.0), ArgbToQColor(ColorAt(position)));
    }
    painter.fillPath(path, gradient);
}

namespace {

// The area centroid of the path's outline, or the centre of its bounds when it encloses no area.
QPointF Centroid(const QPainterPath& path)
{
    // Shoelace sums: area holds twice the signed area, so the usual divisor of six areas becomes 3
    // * area. For a 2 by 2 square at the origin, area is 8, cx is 24 and the centre x is 1. The
    // sign cancels in the division, so the drawing direction doesn't matter.
    double area = 0, cx = 0, cy = 0;
    for (const QPolygonF& polygon : path.toFillPolygons()) {
        for (qsizetype i = 0; i < polygon.size(); ++i) {
            const QPointF& a = polygon[i];
            const QPointF& b = polygon[(i + 1) % polygon.size()];
            const double cross = a.x() * b.y() - b.x() * a.y();
            area += cross;
            cx += (a.x() + b.x()) * cross;
            cy += (a.y() + b.y()) * cross;
        }
    }
    if (std::abs(area) < 1e-9)
        return path.boundingRect().center();
    return {cx / (3 * area), cy / (3 * area)};
}

} // namespace

PathGradientBrush::PathGradientBrush(const GraphicsPath& boundary)
    : boundary_(boundary.Path()), centrePoint_(Centroid(boundary.Path()))
{
}

Argb PathGradientBrush::ColorAt(double position) const
{
    return MixArgb(surround_, centre_, blend_.FactorAt(position));
}

void PathGradientBrush::Fill(QPainter& painter, const QPainterPath& path) const
{
    // One ring per device pixel from the boundary to the centre, at most 256.
    const QRectF deviceBounds = painter.transform().mapRect(boundary_.boundingRect());
    // A boundary 100 by 40 pixels on the device gets 50 rings.
    const int rings = std::clamp(int(std::ceil(std::max(deviceBounds.width(), deviceBounds.height()) / 2)), 1, 256);
    painter.save();
    // Rings paint the boundary's shape, so the clip confines them to the path; parts of the path
    // outside the boundary stay unpainted.
    painter.setClipPath(path, Qt::IntersectClip);
    // Ring k covers the positions k / rings to (k + 1) / rings and takes the colour of its middle.
    for (int k = 0; k < rings; ++k) {
        // Rings must go from large to small, because each covers the middle of the one before.
        // Four rings have scales 1, 0.75, 0.5, 0.25 and positions 0.125, 0.375, 0.625, 0.875.
        const double scale = 1.0 - double(k) / rings;
        const double position = (k + 0.5) / rings;
        // Moves the centre to the origin, scales there and moves back, so the centre point stays
        // fixed.
        const QTransform shrink = QTransform::fromTranslate(-centrePoint_.x(), -centrePoint_.y()) *
                                  QTransform::fromScale(scale, scale) *
                                  QTransform::fromTranslate(centrePoint_.x(), centrePoint_.y());
        painter.fillPath(shrink.map(boundary_), ArgbToQColor(ColorAt(position)));
    }
    painter.restore();
}

} // namespace tw
