#pragma once
// What a map view's window shows, kept as an image. Drawing outside painting (XOR rubber bands, drag
// outlines, connectors) goes through a window device context into this image and asks the window to
// repaint; the window's paint only copies the image to the screen. Drawing an XOR figure twice
// leaves the image as it was.
#include "platform/DeviceContext.h"

#include <QImage>
#include <functional>

namespace tw {

class WindowSurface {
public:
    // The image is 32-bit RGB, on which every raster operation is exact.
    explicit WindowSurface(QSize size = {});
    void Resize(QSize size);
    QImage& Image() { return image_; }
    const QImage& Image() const { return image_; }
    // Called after each window drawing; the owning window repaints from the image.
    void SetUpdateHandler(std::function<void()> handler) { onUpdate_ = std::move(handler); }
    void RequestUpdate() const;

private:
    QImage image_;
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
