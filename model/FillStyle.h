#pragma once
// A two-colour gradient fill of node shapes and its painters: three fill a shape's outline path, three
// draw the small previews of the pickers and dialogs.
#include "platform/DrawingTypes.h"
#include "platform/Geometry.h"

#include <QRectF>
#include <array>
#include <cstdint>

namespace tw {
class DeviceContext;
class Graphics;
class GraphicsPath;
}

// The five values as node shapes keep them: mode, style, variant, colour A, colour B.
using GradientBlock = std::array<int32_t, 5>;

class CFillStyle {
public:
    enum Style : int32_t { STYLE_HORIZONTAL = 1, STYLE_VERTICAL = 2, STYLE_CENTRE = 4 };
    enum Outline : int32_t { OUTLINE_RECTANGLE = 1, OUTLINE_ROUND_RECT = 2, OUTLINE_ELLIPSE = 3 };

    CFillStyle() = default;
    virtual ~CFillStyle() = default;

    void CopyFrom(const GradientBlock& block);
    GradientBlock GetData() const;

    void FillLinearHorizontal(tw::Graphics& graphics, const tw::GraphicsPath& path, const QRectF& bounds) const;
    void FillLinearVertical(tw::Graphics& graphics, const tw::GraphicsPath& path, const QRectF& bounds) const;
    void FillPathGradient(tw::Graphics& graphics, const tw::GraphicsPath& path) const;

    void DrawPreviewHorizontal(tw::DeviceContext& dc, const tw::Rect& r) const;
    void DrawPreviewVertical(tw::DeviceContext& dc, const tw::Rect& r) const;
    void DrawPreviewCentre(tw::DeviceContext& dc, const tw::Rect& r, int32_t outline, int32_t cornerWidth,
                           int32_t cornerHeight) const;

    int32_t mode = 2;
    int32_t style = STYLE_HORIZONTAL;
    int32_t variant = 1;
    tw::ColorRef colorA = 0xFFFFFF;
    tw::ColorRef colorB = 0;

private:
    void FillLinear(tw::Graphics& graphics, const tw::GraphicsPath& path, const QRectF& bounds, bool vertical) const;
    void DrawLinearPreview(tw::DeviceContext& dc, const tw::Rect& r, bool vertical) const;
};
