#pragma once
// Records what the map view or the schedule view draws into an enhanced metafile, for the clipboard.
// Used once: Begin, draw into GetDC, End; whoever takes the metafile from End owns it.
#include "platform/EmfWriter.h"
#include "platform/Geometry.h"

#include <memory>

class QScreen;
namespace tw {
class DeviceContext;
class EnhancedMetafile;
class MetafileRecorderDevice;
}

class CMetafileRecorder {
public:
    // The rectangle is in the screen's pixels.
    CMetafileRecorder(const QScreen* screen, int32_t left, int32_t top, int32_t right, int32_t bottom);
    ~CMetafileRecorder();

    // Starts recording with the screen as reference device: an empty rectangle leaves the frame to what is
    // drawn, any other becomes the frame (in 0.01 mm, in place). 0 without a screen.
    int32_t Begin();
    // Where drawing goes while recording; null before Begin and after End.
    tw::DeviceContext* GetDC() const { return dc.get(); }
    // Ends recording and hands the metafile over; null when recording never began.
    std::unique_ptr<tw::EnhancedMetafile> End();

    // A rectangle in a screen's pixels in 0.01 mm, through the screen's whole millimetres and pixels.
    static tw::Rect FrameFromPixels(const tw::Rect& pixels, const tw::ReferenceDevice& screen);

    tw::Rect rect;
    const QScreen* screen = nullptr;
    std::unique_ptr<tw::MetafileRecorderDevice> device;
    std::unique_ptr<tw::DeviceContext> dc;
};
