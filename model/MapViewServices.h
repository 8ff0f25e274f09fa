#pragma once
// What map objects and the sheet ask of the map view they draw into. The application's map view
// implements it; tests use a fake.
#include "platform/Geometry.h"

#include <cstdint>

class QWidget;
struct DocumentFileData;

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

    // Documents. The header, information strings, default style and blocks of the view's document;
    // null for a window without a document (the open-file preview).
    virtual DocumentFileData* GetDocumentFile() = 0;
    // The canvas in map units.
    virtual tw::Size GetCanvasSize() const = 0;
    virtual void SetCanvasSize(int32_t width, int32_t height) = 0;
    // Measures the screen's pixels per inch again.
    virtual void UpdateScreenDpi() = 0;
    // True while the lock on moving objects freely is on.
    virtual bool IsMoveLocked() const = 0;
    // Renders the map rectangle into the back buffer again; an empty rectangle renders the whole visible
    // map, and with paint set the window is repainted.
    virtual void UpdateBackBuffer(const tw::Rect& r, int32_t flag, int32_t paint) = 0;
    // Posts a command to the frame the view lives in.
    virtual void PostFrameCommand(uint32_t command) = 0;
};
