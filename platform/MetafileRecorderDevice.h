#pragma once
// A paint device that records what a QPainter draws on it as enhanced-metafile records, so drawing made
// through the device context can be kept as a vector picture (clipboard copies, icon files).
#include "platform/EmfWriter.h"
#include "platform/EnhancedMetafile.h"

#include <QPaintDevice>
#include <memory>

namespace tw {

class MetafilePaintEngine;

class MetafileRecorderDevice : public QPaintDevice {
public:
    // The frame is in 0.01 mm; an empty frame is worked out from what is drawn.
    MetafileRecorderDevice(const ReferenceDevice& reference, const Rect& frame);
    ~MetafileRecorderDevice() override;

    QPaintEngine* paintEngine() const override;
    // The metafile of everything drawn so far; painting must have ended. The device starts afresh.
    std::unique_ptr<EnhancedMetafile> Finish();

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    ReferenceDevice reference_;
    Rect frame_;
    std::unique_ptr<MetafilePaintEngine> engine_;
};

} // namespace tw
