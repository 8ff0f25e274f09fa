#include "platform/WindowSurface.h"

#include <sys/mman.h>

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

QImage& WindowSurface::Image()
{
    if (image_.isNull()) {
        if (composer_)
            Hold(composer_());
        else
            Resize({});
    }
    return image_;
}

void WindowSurface::Hold(QImage picture)
{
    image_ = std::move(picture);
    drawnOn_ = false;
}

bool WindowSurface::ReleaseComposed()
{
    if (drawnOn_ || !composer_)
        return false;
    image_ = QImage();
    return true;
}

QImage WindowSurface::NewPicture(QSize size)
{
    size = size.expandedTo({1, 1});
    const qsizetype bytesPerLine = qsizetype(size.width()) * qsizetype(sizeof(uint32_t));
    const size_t bytes = size_t(bytesPerLine) * size_t(size.height());
    void* pages = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED)
        return QImage(size, QImage::Format_RGB32);
    struct Mapping {
        void* pages;
        size_t bytes;
    };
    const auto unmap = [](void* info) {
        auto* mapping = static_cast<Mapping*>(info);
        munmap(mapping->pages, mapping->bytes);
        delete mapping;
    };
    return QImage(static_cast<uchar*>(pages), size.width(), size.height(), bytesPerLine, QImage::Format_RGB32, unmap,
                  new Mapping{pages, bytes});
}

void WindowSurface::RequestUpdate() const
{
    if (onUpdate_)
        onUpdate_();
}

WindowDC::WindowDC(WindowSurface& surface) : DeviceContext(&surface.Image()), surface_(surface)
{
    surface.drawnOn_ = true;
}

WindowDC::~WindowDC()
{
    Painter().end();
    surface_.RequestUpdate();
}

} // namespace tw
