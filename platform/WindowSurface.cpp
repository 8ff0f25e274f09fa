#include "platform/WindowSurface.h"

namespace tw {

WindowSurface::WindowSurface(QSize size)
{
    Resize(size);
}

void WindowSurface::Resize(QSize size)
{
    QImage resized(size.expandedTo({1, 1}), QImage::Format_RGB32);
    resized.fill(Qt::white);
    if (!image_.isNull()) {
        QPainter painter(&resized);
        painter.drawImage(0, 0, image_);
    }
    image_ = std::move(resized);
}

void WindowSurface::RequestUpdate() const
{
    if (onUpdate_)
        onUpdate_();
}

WindowDC::WindowDC(WindowSurface& surface) : DeviceContext(&surface.Image()), surface_(surface) {}

WindowDC::~WindowDC()
{
    Painter().end();
    surface_.RequestUpdate();
}

} // namespace tw
