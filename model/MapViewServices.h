#pragma once
// What map objects and the sheet ask of the map view they draw into. The application's map view
// implements it; tests use a fake.
#include "platform/Geometry.h"

#include <cstdint>

class QWidget;
struct DocumentFileData;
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
    virtual void ClientRectToMap(tw::Rect& r) const = 0;
    // The window's client area in pixels.
    virtual tw::Rect GetClientRect() const = 0;
    virtual int32_t GetZoomX() const = 0; // percent
    virtual int32_t GetZoomY() const = 0;
    virtual int32_t GetHScrollPos() const = 0; // pixels, 0 without a scroll bar
    virtual int32_t GetVScrollPos() const = 0;

    // Interaction mode. SetMode keeps the previous mode and shows the mode's cursor; 0 when the mode
    // does not change. SetViewMode only stores the mode.
    virtual int32_t SetMode(int32_t mode) = 0;
    virtual int32_t GetViewMode() const = 0;
    virtual void SetViewMode(int32_t mode) = 0;
    // The screen's vertical pixels per inch as the view last measured it (72 until measured); label
    // fonts are sized with it.
    virtual int32_t GetScreenDpi() const = 0;

    // Makes the cursor of that resource id the window's cursor.
    virtual void SetClassCursor(uint32_t cursorId) = 0;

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

    // Editing. The sheet's selection or undo history changed: the view brings the availability of its
    // commands up to date.
    virtual void UpdateCommandState() = 0;
    // Marks the view's document modified.
    virtual void SetModifiedFlag() = 0;
    // True when the map rectangle lies wholly inside the visible client area.
    virtual bool IsMapRectVisible(const tw::Rect& r) const = 0;
    // Scrolls the map rectangle into sight when it lies within 10 of an edge; true when it scrolled.
    virtual bool EnsureRectVisible(const tw::Rect& r) = 0;
    // Sends a command to the view itself, as its menu would.
    virtual void SendCommand(uint32_t command) = 0;
    // The pixel height of one line of text in the view's font at that (negative) font height.
    virtual int32_t GetTextLineHeight(int32_t fontHeight) const = 0;
    // A step of the undo history could not be replayed; the history was dropped so that the map stays
    // whole. The view tells the user.
    virtual void ReportUndoFailure() = 0;
};
