/*
 * Keeps a two-colour gradient as five plain values and paints it in two ways. Shapes are filled
 * through a gradient brush with a blend curve, while previews are built from solid bands or rings
 * that overpaint one another, with colours from a straight ramp. The variant decides which colour
 * starts and whether the gradient is mirrored, and both ways must read it alike for a preview to
 * match its shape. The painters are const and do not change the stored values.
 */
#include "model/FillStyle.h"

#include "platform/DeviceContext.h"
#include "platform/Graphics.h"

#include <cmath>

namespace {

// The second list holds rising positions from 0 to 1, the first the share of the end colour at
// each. Halfway along, the share is already 0.6.
const tw::Blend kTwoColourBlend{{0.0, 0.4, 0.6, 1.0}, {0.0, 0.3, 0.5, 1.0}};
// The share climbs to 1 at the middle and falls back to 0, so the end colour lies in the centre
// and the start colour at both edges.
const tw::Blend kMirroredBlend{{0.0, 0.4, 1.0, 0.4, 0.0}, {0.0, 0.2, 0.5, 0.8, 1.0}};

// Preview colour channels run as doubles from the start colour by a fixed increment per band.
struct ChannelRamp {
    double value[3];
    double increment[3];

    ChannelRamp(tw::ColorRef start, tw::ColorRef end, int bands)
    {
        const int from[3] = {tw::RedOf(start), tw::GreenOf(start), tw::BlueOf(start)};
        const int to[3] = {tw::RedOf(end), tw::GreenOf(end), tw::BlueOf(end)};
        for (int i = 0; i < 3; ++i) {
            const int delta = to[i] - from[i];
            value[i] = from[i];
            // The extra 1 lets truncated values reach the end colour: from 0 to 255 in 256 bands
            // the increment is 256 / 256 = 1, and the last band, after 255 steps, is 255.
            increment[i] = (delta > 0 ? delta + 1 : delta - 1) / double(bands);
        }
    }
    void Step()
    {
        for (int i = 0; i < 3; ++i)
            value[i] += increment[i];
    }
    tw::ColorRef Color() const
    {
        auto byte = [](double v) { return uint8_t(int32_t(v) & 0xFF); };
        return tw::MakeColorRef(byte(value[0]), byte(value[1]), byte(value[2]));
    }
};

} // namespace

void CFillStyle::CopyFrom(const GradientBlock& block)
{
    // The order of the block is fixed and GetData writes it back the same way, so change both
    // together. Values are taken without a range check.
    mode = block[0];
    style = block[1];
    variant = block[2];
    colorA = tw::ColorRef(block[3]);
    colorB = tw::ColorRef(block[4]);
}

GradientBlock CFillStyle::GetData() const
{
    return {mode, style, variant, int32_t(colorA), int32_t(colorB)};
}

void CFillStyle::FillLinear(tw::Graphics& graphics, const tw::GraphicsPath& path, const QRectF& bounds,
                            bool vertical) const
{
    tw::ColorRef start = colorA;
    tw::ColorRef end = colorB;
    const tw::Blend* blend = nullptr;
    switch (variant) {
    case 1:
        blend = &kTwoColourBlend;
        break;
    case 2:
        std::swap(start, end);
        blend = &kTwoColourBlend;
        break;
    case 4:
        blend = &kMirroredBlend;
        break;
    case 8:
        std::swap(start, end);
        blend = &kMirroredBlend;
        break;
    default:
        // Any variant other than 1, 2, 4 or 8 paints nothing.
        return;
    }
    tw::LinearGradientBrush brush(bounds, tw::OpaqueArgb(start), tw::OpaqueArgb(end),
                                  vertical ? tw::GradientDirection::Vertical : tw::GradientDirection::Horizontal);
    brush.SetBlend(*blend);
    graphics.FillPath(brush, path);
}

void CFillStyle::FillLinearHorizontal(tw::Graphics& graphics, const tw::GraphicsPath& path, const QRectF& bounds) const
{
    FillLinear(graphics, path, bounds, false);
}

void CFillStyle::FillLinearVertical(tw::Graphics& graphics, const tw::GraphicsPath& path, const QRectF& bounds) const
{
    FillLinear(graphics, path, bounds, true);
}

void CFillStyle::FillPathGradient(tw::Graphics& graphics, const tw::GraphicsPath& path) const
{
    tw::PathGradientBrush brush(path);
    // Variant 1 puts colour A at the centre and variant 2 colour B. DrawPreviewCentre makes the
    // same choice for its innermost ring.
    if (variant == 1) {
        brush.SetCenterColor(tw::OpaqueArgb(colorA));
        brush.SetSurroundColor(tw::OpaqueArgb(colorB));
    } else if (variant == 2) {
        brush.SetCenterColor(tw::OpaqueArgb(colorB));
        brush.SetSurroundColor(tw::OpaqueArgb(colorA));
    }
    brush.SetBlend(kTwoColourBlend);
    graphics.FillPath(brush, path);
}

void CFillStyle::DrawLinearPreview(tw::DeviceContext& dc, const tw::Rect& r, bool vertical) const
{
    int bands = 256;
    tw::ColorRef start = colorA;
    tw::ColorRef end = colorB;
    bool moveStartEdge = true;
    bool moveEndEdge = false;
    switch (variant) {
    case 1:
        break;
    case 2:
        // Moving the end edge instead of swapping colours reverses the gradient: colour A remains
        // at the far edge and the bands run towards colour B at the near one.
        moveStartEdge = false;
        moveEndEdge = true;
        break;
    case 8:
        std::swap(start, end);
        [[fallthrough]];
    case 4:
        // Both edges move by 1/256 of the extent per band, so 128 bands meet in the middle.
        bands = 128;
        moveEndEdge = true;
        break;
    default:
        return;
    }
    const double extent = vertical ? r.Height() : r.Width();
    const double step = extent / 256.0;
    double from = vertical ? r.top : r.left;
    double to = vertical ? r.bottom : r.right;
    ChannelRamp ramp(start, end, bands);

    dc.SaveDC();
    // Each band covers all that is left between the edges, and the next one overpaints all but a
    // thin strip. At a width of 512 that strip is 2 pixels.
    auto fillBand = [&] {
        tw::Rect band = r;
        if (vertical) {
            band.top = int32_t(from);
            band.bottom = int32_t(to);
        } else {
            band.left = int32_t(from);
            band.right = int32_t(to);
        }
        dc.FillSolidRect(band, ramp.Color());
    };
    auto moveEdges = [&] {
        if (moveStartEdge)
            from += step;
        if (moveEndEdge)
            to -= step;
    };
    fillBand();
    moveEdges();
    for (int i = 1; i < bands; ++i) {
        ramp.Step();
        fillBand();
        moveEdges();
    }
    dc.RestoreDC(-1);
}

void CFillStyle::DrawPreviewHorizontal(tw::DeviceContext& dc, const tw::Rect& r) const
{
    DrawLinearPreview(dc, r, false);
}

void CFillStyle::DrawPreviewVertical(tw::DeviceContext& dc, const tw::Rect& r) const
{
    DrawLinearPreview(dc, r, true);
}

void CFillStyle::DrawPreviewCentre(tw::DeviceContext& dc, const tw::Rect& r, int32_t outline, int32_t cornerWidth,
                                   int32_t cornerHeight) const
{
    // Each ring moves in by 1/256 of the size on every side. The last, after 84 moves, still
    // covers 88/256 of the width and forms the flat centre.
    constexpr int kRings = 85; // a third of 256
    tw::ColorRef outside = 0;
    tw::ColorRef inside = 0;
    if (variant == 1) {
        outside = colorB;
        inside = colorA;
    } else if (variant == 2) {
        outside = colorA;
        inside = colorB;
    }
    ChannelRamp ramp(outside, inside, kRings);
    const double stepX = r.Width() / 256.0;
    const double stepY = r.Height() / 256.0;
    double left = r.left, top = r.top, right = r.right, bottom = r.bottom;

    dc.SaveDC();
    // White remains visible in the corners that a rounded rectangle or an ellipse does not cover.
    dc.FillSolidRect(r, 0xFFFFFF);
    for (int i = 0; i < kRings; ++i) {
        const tw::LogBrush oldBrush = dc.SelectBrush(tw::MakeSolidBrush(ramp.Color()));
        // The pen has the brush's colour, so no ring shows a border of its own.
        const tw::LogPen oldPen = dc.SelectPen({tw::PS_SOLID, 0, ramp.Color()});
        const int32_t l = int32_t(left), t = int32_t(top), rr = int32_t(right), b = int32_t(bottom);
        switch (outline) {
        case OUTLINE_RECTANGLE:
            dc.Rectangle(l, t, rr, b);
            break;
        case OUTLINE_ROUND_RECT:
            dc.RoundRect(l, t, rr, b, cornerWidth, cornerHeight);
            break;
        case OUTLINE_ELLIPSE:
            dc.Ellipse(l, t, rr, b);
            break;
        default:
            break;
        }
        dc.SelectBrush(oldBrush);
        dc.SelectPen(oldPen);
        left += stepX;
        right -= stepX;
        top += stepY;
        bottom -= stepY;
        ramp.Step();
    }
    dc.RestoreDC(-1);
}
