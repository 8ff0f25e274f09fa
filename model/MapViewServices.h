#pragma once
// What map objects and the sheet ask of the map view they draw into. The application's map view
// implements it; tests use a fake.
#include "platform/Geometry.h"

#include <cstdint>

class QWidget;
namespace tw {
class WindowSurface;
}

class MapViewServices {
public:
    virtual ~MapViewServices() = default;
    // The view's window while it exists, else null.
    virtual QWidget* LiveWindow() const = 0;
    // The image of what the window shows, for drawing outside painting; null without a window.
    virtual tw::WindowSurface* GetWindowSurface() = 0;

    // Coordinates. Client pixels include the scroll position; zoomed pixels do not. Each changes its
    // argument in place.
    virtual void ClientPointToMap(tw::Point& p) const = 0;
    virtual void MapPointToClient(tw::Point& p) const = 0;
    virtual void MapRectToClient(tw::Rect& r) const = 0;
    virtual void ZoomRect(tw::Rect& r) const = 0;
    virtual int32_t GetZoomX() const = 0; // percent
    virtual int32_t GetZoomY() const = 0;
    virtual int32_t GetHScrollPos() const = 0; // pixels, 0 without a scroll bar
    virtual int32_t GetVScrollPos() const = 0;

    // Interaction mode. SetMode keeps the previous mode and shows the mode's cursor; 0 when the mode
    // does not change. SetViewMode only stores the mode.
    virtual int32_t SetMode(int32_t mode) = 0;
    virtual int32_t GetViewMode() const = 0;
    virtual void SetViewMode(int32_t mode) = 0;
    // Makes the cursor of that resource id the window's cursor.
    virtual void SetClassCursor(uint32_t cursorId) = 0;
};
