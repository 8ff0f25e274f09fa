/*
 * Captures drawing as an enhanced metafile: Begin builds a recording device with a device context
 * on it, and End closes the context and then has the device finish the metafile.
 */
#include "model/MetafileRecorder.h"

#include "platform/DeviceContext.h"
#include "platform/EnhancedMetafile.h"
#include "platform/MetafileRecorderDevice.h"
#include "platform/ScreenMetrics.h"

CMetafileRecorder::CMetafileRecorder(const QScreen* screen, int32_t left, int32_t top, int32_t right, int32_t bottom)
    : rect{left, top, right, bottom}, screen(screen)
{
}

CMetafileRecorder::~CMetafileRecorder() = default;

tw::Rect CMetafileRecorder::FrameFromPixels(const tw::Rect& pixels, const tw::ReferenceDevice& screen)
{
    // Whole millimetres are taken first, so 508500 micrometres count as 508 mm. On 1920 pixels,
    // pixel 960 then becomes 960 * 50800 / 1920 = 25400, or 254 mm.
    const int32_t widthMm = screen.micrometres.cx / 1000;
    const int32_t heightMm = screen.micrometres.cy / 1000;
    return {tw::MulDiv(pixels.left, widthMm * 100, screen.pixels.cx),
            tw::MulDiv(pixels.top, heightMm * 100, screen.pixels.cy),
            tw::MulDiv(pixels.right, widthMm * 100, screen.pixels.cx),
            tw::MulDiv(pixels.bottom, heightMm * 100, screen.pixels.cy)};
}

int32_t CMetafileRecorder::Begin()
{
    if (!screen)
        return 0;
    const tw::ReferenceDevice reference = tw::ScreenReferenceOf(screen);
    tw::Rect frame;
    if (!rect.IsEmpty()) {
        rect = FrameFromPixels(rect, reference);
        frame = rect;
    }
    device = std::make_unique<tw::MetafileRecorderDevice>(reference, frame);
    dc = std::make_unique<tw::DeviceContext>(device.get());
    return dc->Painter().isActive() ? 1 : 0;
}

std::unique_ptr<tw::EnhancedMetafile> CMetafileRecorder::End()
{
    if (!device)
        return nullptr;
    // The context paints on the device, so it has to be gone before the device finishes.
    dc.reset();
    return device->Finish();
}
