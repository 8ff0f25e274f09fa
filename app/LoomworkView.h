#pragma once
// The map view: the window that shows one document's map. It serves the sheet and the map objects as
// their view (coordinates, window image, document, canvas) and paints the map at its current place.
#include "model/MapViewServices.h"
#include "platform/CommandRouting.h"
#include "platform/WindowSurface.h"

#include <QWidget>

class CChildFrame;
class CLoomworkDoc;

class CLoomworkView : public QWidget, public MapViewServices, public tw::CommandTarget {
public:
    CLoomworkView(CLoomworkDoc* document, CChildFrame* frame, QWidget* parent = nullptr);
    ~CLoomworkView() override;

    CLoomworkDoc* GetDocument() const { return document_; }
    CChildFrame* GetFrame() const { return frame_; }
    // The document is going away before the window: nothing of it is touched any more.
    void DetachDocument() { document_ = nullptr; }

    // First showing of the document: a new map gets its central topic and is centred on the canvas,
    // a read map is centred on its content.
    void OnInitialUpdate();
    // The view became the active one: it tells the main frame its sheet and shows its map anew.
    void OnActivateView();

    // MapViewServices
    QWidget* LiveWindow() const override;
    tw::WindowSurface* GetWindowSurface() override { return &surface_; }
    void ClientPointToMap(tw::Point& p) const override;
    void MapPointToClient(tw::Point& p) const override;
    void MapRectToClient(tw::Rect& r) const override;
    void ZoomRect(tw::Rect& r) const override;
    void ClientRectToMap(tw::Rect& r) const override;
    tw::Rect GetClientRect() const override;
    int32_t GetZoomX() const override { return zoom_; }
    int32_t GetZoomY() const override { return zoom_; }
    int32_t GetHScrollPos() const override { return scrollX_; }
    int32_t GetVScrollPos() const override { return scrollY_; }
    int32_t SetMode(int32_t mode) override;
    int32_t GetViewMode() const override { return mode_; }
    void SetViewMode(int32_t mode) override { mode_ = mode; }
    int32_t GetScreenDpi() const override { return screenDpi_; }
    void SetClassCursor(uint32_t cursorId) override;
    DocumentFileData* GetDocumentFile() override;
    tw::Size GetCanvasSize() const override { return canvas_; }
    void SetCanvasSize(int32_t width, int32_t height) override;
    void UpdateScreenDpi() override;
    bool IsMoveLocked() const override { return freeMoveAllowed_ == 0; }
    void UpdateBackBuffer(const tw::Rect& r, int32_t flag, int32_t paint) override;
    void PostFrameCommand(uint32_t command) override;
    void UpdateCommandState() override;
    void SetModifiedFlag() override;
    bool IsMapRectVisible(const tw::Rect& r) const override;
    bool EnsureRectVisible(const tw::Rect& r) override;
    void SendCommand(uint32_t command) override;
    int32_t GetTextLineHeight(int32_t fontHeight) const override;
    void ReportUndoFailure() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Places the scroll position so that the map point is at the client centre, within the canvas.
    void CentreOn(tw::Point mapPoint);
    // Draws the background, the map and the selection marks into the window image.
    void Render();

    CLoomworkDoc* document_;
    CChildFrame* frame_;
    tw::WindowSurface surface_;
    int32_t mode_ = 0;
    int32_t previousMode_ = 0;
    tw::Size canvas_{3600, 2700};
    int32_t zoom_ = 100;
    int32_t scrollX_ = 0; // zoomed pixels
    int32_t scrollY_ = 0;
    tw::Point visibleCentre_;
    int32_t screenDpi_ = 72;
    int32_t freeMoveAllowed_ = 1;
};
