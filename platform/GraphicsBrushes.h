#pragma once
// Brushes of the GDI+ kind that fill outline paths: solid, hatched, linear gradients with blends and
// path gradients. Coordinates are world units of the graphics that fills with them.
#include "platform/DrawingTypes.h"
#include "platform/GraphicsPaths.h"

#include <QRectF>
#include <vector>

class QPainter;

namespace tw {

// How much of the end (or centre) colour shows at each relative position; positions run 0 to 1.
struct Blend {
    std::vector<double> factors;
    std::vector<double> positions;
    // The factor at a position, interpolated linearly between the given ones.
    double FactorAt(double position) const;
    bool IsEmpty() const { return factors.empty(); }
};

Argb MixArgb(Argb from, Argb to, double factor);

class GraphicsBrush {
public:
    virtual ~GraphicsBrush() = default;
    // Fills the path with the painter's current transform.
    virtual void Fill(QPainter& painter, const QPainterPath& path) const = 0;
};

class SolidFillBrush : public GraphicsBrush {
public:
    explicit SolidFillBrush(Argb color) : color_(color) {}
    void Fill(QPainter& painter, const QPainterPath& path) const override;

private:
    Argb color_;
};

// A hatch pattern (0-52) in the fore colour on the back colour, aligned to device pixels. A style out
// of range makes no brush: filling with it paints nothing.
class HatchFillBrush : public GraphicsBrush {
public:
    HatchFillBrush(int32_t style, Argb fore, Argb back) : style_(style), fore_(fore), back_(back) {}
    bool IsValid() const;
    void Fill(QPainter& painter, const QPainterPath& path) const override;

private:
    int32_t style_;
    Argb fore_;
    Argb back_;
};

enum class GradientDirection { Horizontal, Vertical };

// Runs from the start colour at the rectangle's left (top) edge to the end colour at its right
// (bottom) edge and repeats beyond it.
class LinearGradientBrush : public GraphicsBrush {
public:
    LinearGradientBrush(const QRectF& rect, Argb start, Argb end, GradientDirection direction);
    void SetBlend(const Blend& blend) { blend_ = blend; }
    // The colour at a relative position along the gradient.
    Argb ColorAt(double position) const;
    void Fill(QPainter& painter, const QPainterPath& path) const override;

private:
    QRectF rect_;
    Argb start_;
    Argb end_;
    GradientDirection direction_;
    Blend blend_;
};

// Runs from the surround colour on the boundary path to the centre colour at the centre point (the
// centroid of the boundary), painted as nested copies of the boundary shrunk toward the centre.
// Without colours set, both are opaque white.
class PathGradientBrush : public GraphicsBrush {
public:
    explicit PathGradientBrush(const GraphicsPath& boundary);
    void SetCenterColor(Argb color) { centre_ = color; }
    void SetSurroundColor(Argb color) { surround_ = color; }
    void SetBlend(const Blend& blend) { blend_ = blend; }
    QPointF CenterPoint() const { return centrePoint_; }
    // The colour at a relative position from the boundary (0) to the centre (1).
    Argb ColorAt(double position) const;
    void Fill(QPainter& painter, const QPainterPath& path) const override;

private:
    QPainterPath boundary_;
    QPointF centrePoint_;
    Argb centre_ = 0xFFFFFFFF;
    Argb surround_ = 0xFFFFFFFF;
    Blend blend_;
};

} // namespace tw
