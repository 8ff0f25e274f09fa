#pragma once
// GDI+-style drawing on a device context: world transform, page unit and scale, smoothing, pens with
// dash styles, caps and joins, and brushes filling paths. Drawing goes through the device context's
// own mapping, as GDI+ does on a device context.
#include "platform/DrawingTypes.h"
#include "platform/GraphicsBrushes.h"
#include "platform/GraphicsPaths.h"

#include <QRect>
#include <QTransform>

class QImage;

namespace tw {

class DeviceContext;
class EnhancedMetafile;

enum class SmoothingMode { Default, HighSpeed, HighQuality, None, AntiAlias };
enum class InterpolationMode { Default, NearestNeighbor, Bilinear, HighQualityBicubic };
enum class PageUnit { Display, Pixel, Point, Inch, Document, Millimeter };
enum class DashStyle { Solid, Dash, Dot, DashDot, DashDotDot };
// The dash style a stored line-style number names: 1-4 dashed kinds, anything else solid.
DashStyle DashStyleFromCode(int32_t code);
enum class LineCap { Flat, Square, Round, Triangle };
enum class LineJoin { Miter, Bevel, Round, MiterClipped };

// A pen in world units; width 0 draws the thinnest line (one device pixel).
struct GraphicsPen {
    Argb color = 0xFF000000;
    double width = 1.0;
    DashStyle dashStyle = DashStyle::Solid;
    LineCap startCap = LineCap::Flat;
    LineCap endCap = LineCap::Flat;
    LineJoin lineJoin = LineJoin::Miter;
};

class Graphics {
public:
    explicit Graphics(DeviceContext& dc);
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;
    ~Graphics();

    void SetSmoothingMode(SmoothingMode mode);
    void SetInterpolationMode(InterpolationMode mode);
    InterpolationMode GetInterpolationMode() const { return interpolation_; }
    void SetPageUnit(PageUnit unit);
    // A scale of 0 or below is refused (false) and the old scale stays.
    bool SetPageScale(double scale);
    double GetPageScale() const { return pageScale_; }

    void SetTransform(const QTransform& world);
    // Prepends the matrix to the world transform (it acts first on points).
    void MultiplyTransform(const QTransform& matrix);
    void TranslateTransform(double dx, double dy);
    void RotateTransform(double degrees);
    void ScaleTransform(double sx, double sy);
    void ResetTransform();
    const QTransform& GetTransform() const { return world_; }

    void FillPath(const GraphicsBrush& brush, const GraphicsPath& path);
    void DrawPath(const GraphicsPen& pen, const GraphicsPath& path);
    void FillEllipse(const GraphicsBrush& brush, const QRectF& box);
    void DrawEllipse(const GraphicsPen& pen, const QRectF& box);
    void FillRectangle(const GraphicsBrush& brush, const QRectF& box);
    void DrawRectangle(const GraphicsPen& pen, const QRectF& box);
    void DrawLine(const GraphicsPen& pen, QPointF from, QPointF to);
    // Draws the whole image stretched into the rectangle, smoothed unless the interpolation mode is
    // nearest neighbour.
    void DrawImage(const QImage& image, const QRect& target);
    // Plays the metafile with its frame stretched over the box.
    void DrawMetafile(const EnhancedMetafile& metafile, const QRectF& box);

private:
    void ApplyTransform();
    double UnitScale() const;

    DeviceContext& dc_;
    QPainter& painter_;
    QTransform world_;
    PageUnit unit_ = PageUnit::Display;
    double pageScale_ = 1.0;
    InterpolationMode interpolation_ = InterpolationMode::Default;
};

} // namespace tw
