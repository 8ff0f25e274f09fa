#pragma once
// What a map view's window shows, kept as an image. Drawing outside painting (XOR rubber bands, drag
// outlines, connectors) goes through a window device context into this image and asks the window to
// repaint; the window's paint only copies the image to the screen. Drawing an XOR figure twice leaves
// the image as it was.
//
// A window that can compose its picture again hands the surface a composer. Once such a picture has
// been copied to the screen and nothing has drawn on it since, the window may let it go: the screen
// holds it, and the composer makes it again when something next draws on the window.
#include "platform/DeviceContext.h"

#include <QImage>
#include <functional>

namespace tw {

class WindowSurface {
public:
    // The image is 32-bit RGB, on which every raster operation is exact. A surface made without a size
    // holds no image until it is resized, given a picture or asked for one.
    WindowSurface() = default;
    explicit WindowSurface(QSize size);
    void Resize(QSize size);
    // The picture the window shows; composed first when none is held.
    QImage& Image();
    bool HoldsPicture() const { return !image_.isNull(); }
    // The image to compose the window's picture in: the held one when it has the size (it is composed
    // over), else a new white one. Either counts as freshly composed.
    QImage& PictureToCompose(QSize size);
    // Lets the picture go, its memory pages handed back to the system, unless something drew on it
    // after it was composed; false when it is kept.
    bool ReleaseComposed();
    void SetComposer(std::function<QImage()> composer) { composer_ = std::move(composer); }
    // A white picture of the size (at least one pixel).
    static QImage BlankPicture(QSize size);
    // Called after each window drawing; the owning window repaints from the image.
    void SetUpdateHandler(std::function<void()> handler) { onUpdate_ = std::move(handler); }
    void RequestUpdate() const;

private:
    friend class WindowDC;

    // A freshly composed picture, on which nothing has drawn yet.
    void Hold(QImage picture);

    QImage image_;
    bool drawnOn_ = false; // something drew on the image since it was composed
    std::function<QImage()> composer_;
    std::function<void()> onUpdate_;
};

// A device context on a window: client pixels, drawing into the window's image; the window is
// asked to repaint when it is released.
class WindowDC : public DeviceContext {
public:
    explicit WindowDC(WindowSurface& surface);
    ~WindowDC() override;

private:
    WindowSurface& surface_;
};

} // namespace tw
