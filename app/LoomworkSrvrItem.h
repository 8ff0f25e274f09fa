#pragma once
// The map as an object embedded in another program's document. Serving it there needs OLE, which this
// platform does not have; what the server item answers is kept here: the size of the map's content and
// a picture of the map that fills the area it is drawn into.
#include "platform/Geometry.h"

#include <cstdint>
#include <optional>

class CLoomworkDoc;
namespace tw {
class DeviceContext;
}

class CLoomworkSrvrItem {
public:
    static constexpr uint32_t kContentAspect = 1;

    explicit CLoomworkSrvrItem(CLoomworkDoc& document) : document_(document) {}

    // The map's content size in 0.01 mm, counting a map unit as 1/100 inch through the screen's pixels;
    // nothing for aspects other than the content.
    std::optional<tw::Size> OnGetExtent(uint32_t aspect) const;
    // Records the map into a picture and plays it so that the map's content fills the device context's
    // viewport, whose extent the caller sets. False when the picture could not be made.
    bool OnDraw(tw::DeviceContext& dc) const;

private:
    CLoomworkDoc& document_;
};
