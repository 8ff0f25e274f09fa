#pragma once
// What map objects and the sheet ask of the map view they draw into. The application's map view
// implements it; tests use a fake.
#include "platform/Geometry.h"

#include <cstdint>

class QWidget;

class MapViewServices {
public:
    virtual ~MapViewServices() = default;
    // The view's window while it exists, else null.
    virtual QWidget* LiveWindow() const = 0;
    // Sets the interaction mode and shows its cursor; 0 when the mode was already current.
    virtual int32_t SetMode(int32_t mode) = 0;
    // The horizontal and vertical zoom in percent.
    virtual tw::Size GetZoom() const = 0;
    // Map units to zoomed pixels, without the scroll offset; changes the rectangle in place.
    virtual void ZoomRect(tw::Rect& r) const = 0;
};
