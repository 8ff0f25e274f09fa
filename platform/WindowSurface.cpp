/*
 * Keeps a window's picture as an image and gives its memory back when the picture can be made
 * again. The flag drawnOn_ decides this: composing clears it, opening a window device context sets
 * it, and ReleaseComposed lets go only while it is clear and a composer exists.
 */
#include "platform/WindowSurface.h"

#include <sys/mman.h>
#include <unistd.h>

namespace tw {

WindowSurface::WindowSurface(QSize size)
{
    Resize(size);
}

QImage WindowSurface::BlankPicture(QSize size)
{
    QImage picture(size.expandedTo({1, 1}), QImage::Format_RGB32);
    picture.fill(Qt::white);
    return picture;
}

void WindowSurface::Resize(QSize size)
{
    QImage resized = BlankPicture(size);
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

QImage& WindowSurface::PictureToCompose(QSize size)
{
    if (image_.isNull() || image_.size() != size.expandedTo({1, 1}))
        image_ = BlankPicture(size);
    drawnOn_ = false;
    return image_;
}

bool WindowSurface::ReleaseComposed()
{
    if (drawnOn_ || !composer_ || image_.isNull())
        return false;
    // The allocator would keep a freed block of this size for later; the whole pages inside it are
    // handed back now. Nothing reads them again: the image goes at once.
    if (image_.isDetached()) {
        const auto pageSize = uintptr_t(sysconf(_SC_PAGESIZE));
        const auto begin = reinterpret_cast<uintptr_t>(image_.bits());
        const uintptr_t end = begin + uintptr_t(image_.sizeInBytes());
        const uintptr_t first = (begin + pageSize - 1) & ~(pageSize - 1);
        const uintptr_t last = end & ~(pageSize - 1);
        if (last > first)
            madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
    }
    image_ = QImage();
    return true;
}

void WindowSurface::RequestUpdate() const
{
    if (onUpdate_)
        onUpdate_();
}

WindowDC::WindowDC(WindowSurface& surface) : DeviceContext(&surface.Image()), surface_(surface)
{
    // Set after Image() has run for the base class, since composing there clears the flag.
    surface.drawnOn_ = true;
}

WindowDC::~WindowDC()
{
    // Painting must end before the window is asked to copy the image.
    Painter().end();
    surface_.RequestUpdate();
}

} // namespace tw
