/*
 * Answers the two questions a container asks about an embedded map, its size and its look, both
 * from the sheet's content bounds. The size goes through the screen's dots per inch, with a
 * fallback when there is no screen. The picture is made in two passes: the sheet draws one to one
 * into a recorder, then the finished metafile is played into the caller's device context. A
 * recorder that cannot begin or end stops the drawing before the caller's context is touched.
 */
#include "app/LoomworkSrvrItem.h"

#include "app/LoomworkDoc.h"
#include "model/MetafileRecorder.h"
#include "platform/DeviceContext.h"
#include "platform/EnhancedMetafile.h"
#include "platform/Graphics.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace {

// A map unit is 1/100 inch; 0.01 mm are counted per inch.
constexpr int32_t kMapUnitsPerInch = 100;
constexpr int32_t kHimetricPerInch = 2540;
constexpr int32_t kFallbackDpi = 96;
// The map is drawn this far inside its content bounds.
constexpr int32_t kDrawInset = 10;
constexpr int32_t kOneToOne = 100;

tw::Size ScreenDpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {kFallbackDpi, kFallbackDpi};
    return {int32_t(std::lround(screen->logicalDotsPerInchX())), int32_t(std::lround(screen->logicalDotsPerInchY()))};
}

// Map units to screen pixels, then pixels to 0.01 mm, as the screen's device context would convert them.
int32_t ToHimetric(int32_t mapUnits, int32_t dpi)
{
    // At 96 dpi, 250 map units become 240 pixels, and 240 * 2540 / 96 gives 6350, which is 2.5
    // inches.
    return tw::MulDiv(tw::MulDiv(mapUnits, dpi, kMapUnitsPerInch), kHimetricPerInch, dpi);
}

} // namespace

std::optional<tw::Size> CLoomworkSrvrItem::OnGetExtent(uint32_t aspect) const
{
    if (aspect != kContentAspect)
        return std::nullopt;
    const tw::Rect bounds = document_.sheet.GetContentBounds({});
    const tw::Size dpi = ScreenDpi();
    return tw::Size{ToHimetric(bounds.Width(), dpi.cx), ToHimetric(bounds.Height(), dpi.cy)};
}

bool CLoomworkSrvrItem::OnDraw(tw::DeviceContext& dc) const
{
    const tw::Rect bounds = document_.sheet.GetContentBounds({});
    CMetafileRecorder recorder(QGuiApplication::primaryScreen(), 0, 0, bounds.Width(), bounds.Height());
    if (!recorder.Begin())
        return false;
    tw::DeviceContext& picture = *recorder.GetDC();
    picture.SetMapMode(tw::MapMode::Anisotropic);
    picture.SetWindowExt(kOneToOne, kOneToOne);
    picture.SetViewportExt(kOneToOne, kOneToOne);
    tw::Rect drawn = bounds;
    drawn.Inflate(-kDrawInset, -kDrawInset);
    int32_t originX = bounds.left;
    int32_t originY = bounds.top;
    document_.sheet.Draw(picture, originX, originY, drawn);
    const std::unique_ptr<tw::EnhancedMetafile> metafile = recorder.End();
    if (!metafile)
        return false;
    dc.SetMapMode(tw::MapMode::Anisotropic);
    dc.SetWindowOrg(0, 0);
    // The content's width and height span the whole viewport, so the caller's viewport extent
    // alone decides the scale.
    dc.SetWindowExt(bounds.Width(), bounds.Height());
    tw::Graphics(dc).DrawMetafile(*metafile, QRectF(0, 0, bounds.Width(), bounds.Height()));
    return true;
}
