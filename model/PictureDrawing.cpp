/*
 * The part's rectangle is shifted by the scroll origin before both the transform and the returned
 * rectangle are worked out from it, so turn and picture agree on their place.
 */
#include "model/PictureDrawing.h"

#include "model/PrintScale.h"
#include "platform/Graphics.h"
#include "shapes/Orientation.h"

tw::Rect BeginPictureDrawing(tw::DeviceContext& dc, tw::Graphics& graphics, const tw::Rect& partRect,
                             uint8_t orientation, int32_t scrollX, int32_t scrollY)
{
    graphics.SetInterpolationMode(tw::InterpolationMode::HighQualityBicubic);
    ApplyPrintPageScale(dc, graphics);
    tw::Rect box = partRect;
    box.Offset(-scrollX, -scrollY);
    graphics.SetTransform(OrientationTransform(orientation, box));
    return OrientedDrawingRect(orientation, box);
}
