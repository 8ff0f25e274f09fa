// The back buffer every map view shares: rendering the map into it (whole, a dirty rectangle, or
// shifted with only the uncovered strips drawn) and painting the window from it with the selection
// marks over the copy.
#include "app/LoomworkView.h"

#include "app/AppState.h"
#include "app/LoomworkApp.h"
#include "app/LoomworkDoc.h"
#include "app/MainFrame.h"
#include "model/InPlaceEditWindow.h"
#include "model/ProgramState.h"
#include "model/TextLabel.h"
#include "platform/DeviceContext.h"
#include "platform/DrawingTypes.h"
#include "sheet/StyleRecord.h"

#include <QPainter>

#include <algorithm>
#include <cstring>

namespace {

// Moves the pixels of the image by (dx, dy) in place; what moves out is lost, what is uncovered keeps
// its old pixels (the caller renders it again).
void ShiftImage(QImage& image, int32_t dx, int32_t dy)
{
    const int32_t w = image.width();
    const int32_t h = image.height();
    if (dx >= w || -dx >= w || dy >= h || -dy >= h)
        return;
    if (dx == 0) {
        // Whole rows move: one block.
        const qsizetype line = image.bytesPerLine();
        uchar* bits = image.bits();
        if (dy > 0)
            std::memmove(bits + dy * line, bits, size_t(h - dy) * size_t(line));
        else if (dy < 0)
            std::memmove(bits, bits - dy * line, size_t(h + dy) * size_t(line));
        return;
    }
    const int32_t count = w - std::abs(dx);
    const int32_t srcX = dx < 0 ? -dx : 0;
    const int32_t dstX = dx > 0 ? dx : 0;
    auto moveRow = [&](int32_t dstY) {
        const int32_t srcY = dstY - dy;
        auto* dst = reinterpret_cast<uint32_t*>(image.scanLine(dstY)) + dstX;
        const auto* src = reinterpret_cast<const uint32_t*>(image.constScanLine(srcY)) + srcX;
        std::memmove(dst, src, size_t(count) * sizeof(uint32_t));
    };
    // Rows are taken in the order that never reads a row already overwritten.
    if (dy > 0)
        for (int32_t y = h - 1; y >= dy; --y)
            moveRow(y);
    else
        for (int32_t y = 0; y < h + dy; ++y)
            moveRow(y);
}

} // namespace

void CLoomworkView::RenderPart(QImage& buffer, const tw::Rect& part)
{
    tw::Rect device{part.left - bufferRect_.left, part.top - bufferRect_.top, part.right - bufferRect_.left,
                    part.bottom - bufferRect_.top};
    ZoomRect(device);
    if (device.IsEmpty())
        return;
    RenderPixels(buffer, QRect(device.left, device.top, device.Width(), device.Height()), part);
}

void CLoomworkView::RenderPixels(QImage& buffer, const QRect& pixels, const tw::Rect& part)
{
    tw::DeviceContext dc(&buffer);
    dc.Painter().setClipRect(pixels);
    dc.Painter().fillRect(pixels, tw::ToQColor(document_->file.style.backgroundColor));
    dc.SetMapMode(tw::MapMode::Anisotropic);
    dc.SetWindowExt(100, 100);
    dc.SetViewportExt(zoom_, zoom_);
    int32_t originX = bufferRect_.left;
    int32_t originY = bufferRect_.top;
    document_->sheet.Draw(dc, originX, originY, part);
    Shell().backBufferPending -= pixels;
}

void CLoomworkView::RenderPending(QImage& buffer, const QRect& pixels)
{
    const QRegion due = Shell().backBufferPending.intersected(pixels & buffer.rect());
    // The map part given to the drawing only decides which objects are drawn; it reaches past the
    // pixels by a few of them so that edges, pens and smoothing that spill over their objects' bounds
    // come out as a whole render draws them.
    constexpr int32_t kSpillPixels = 8;
    const int32_t spill = tw::MulDiv(kSpillPixels, 100, zoom_) + 1;
    for (const QRect& piece : due) {
        tw::Rect part{tw::MulDiv(piece.left(), 100, zoom_) - spill, tw::MulDiv(piece.top(), 100, zoom_) - spill,
                      tw::MulDiv(piece.right() + 1, 100, zoom_) + spill,
                      tw::MulDiv(piece.bottom() + 1, 100, zoom_) + spill};
        part.Offset(bufferRect_.left, bufferRect_.top);
        // A whole render draws nothing of what lies outside the buffer's rectangle.
        part.Intersect(part, bufferRect_);
        RenderPixels(buffer, piece, part);
    }
}

tw::Rect CLoomworkView::CentredBufferRect() const
{
    tw::Rect visible = GetClientRect();
    ClientRectToMap(visible);
    tw::Rect size{0, 0, kBufferWidth, kBufferHeight};
    UnzoomRect(size);
    const int32_t left = (visible.left + visible.right - size.right) / 2;
    const int32_t top = (visible.top + visible.bottom - size.bottom) / 2;
    return {left, top, left + size.right, top + size.bottom};
}

QImage* CLoomworkView::BufferToRender() const
{
    return initialUpdateDone_ ? Shell().g_backBuffer.get() : nullptr;
}

void CLoomworkView::RenderAsShown(int32_t paint)
{
    if (!document_)
        return;
    bufferRect_ = CentredBufferRect();
    if (const QImage* buffer = BufferToRender()) {
        AppState& shell = Shell();
        shell.backBufferPending = QRegion(buffer->rect());
        shell.backBufferOwner = this;
    }
    if (paint)
        OnDraw();
}

void CLoomworkView::UpdateBackBuffer(const tw::Rect& dirty, int32_t shift, int32_t paint)
{
    if (!document_)
        return;
    // A render without painting leaves the window showing what it showed; once the buffer has changed,
    // that picture could not be composed again, so a picture that was let go is composed now.
    if (!paint && !surface_.HoldsPicture() && BufferCoversWindow())
        surface_.Image();
    RenderIntoBuffer(dirty, shift);
    if (paint)
        OnDraw();
}

void CLoomworkView::RenderIntoBuffer(const tw::Rect& dirty, int32_t shift)
{
    const tw::Rect old = bufferRect_;
    bufferRect_ = CentredBufferRect();

    QImage* buffer = BufferToRender();
    AppState& shell = Shell();
    // A buffer last rendered by another view holds nothing of this map to keep: it is rendered whole.
    const bool own = shell.backBufferOwner == this;
    if (buffer) {
        if (shift && own) {
            const tw::Rect& now = bufferRect_;
            tw::Point move{0, 0};
            if (now.left < old.left)
                move.x = old.left - now.left;
            else if (now.right > old.right)
                move.x = old.right - now.right;
            if (now.top < old.top)
                move.y = old.top - now.top;
            else if (now.bottom > old.bottom)
                move.y = old.bottom - now.bottom;
            ZoomPoint(move);
            ShiftImage(*buffer, move.x, move.y);
            // What was not drawn yet moves with the pixels.
            shell.backBufferPending.translate(move.x, move.y);
            shell.backBufferPending &= buffer->rect();
            // The strips the old rectangle did not cover: one on the side the view moved to, one above
            // or below.
            tw::Rect horizontal;
            if (now.left < old.left)
                horizontal = {now.left, now.top, std::min(old.left, now.right), now.bottom};
            else if (now.right > old.right)
                horizontal = {std::max(old.right, now.left), now.top, now.right, now.bottom};
            tw::Rect vertical;
            if (now.top < old.top)
                vertical = {now.left, now.top, now.right, std::min(old.top, now.bottom)};
            else if (now.bottom > old.bottom)
                vertical = {now.left, std::max(old.bottom, now.top), now.right, now.bottom};
            if (!horizontal.IsEmpty())
                RenderPart(*buffer, horizontal);
            if (!vertical.IsEmpty())
                RenderPart(*buffer, vertical);
        } else if (!dirty.IsEmpty() && own) {
            // A dirty rectangle never moves the buffer.
            bufferRect_ = old;
            tw::Rect part = dirty;
            part.Intersect(part, bufferRect_);
            RenderPart(*buffer, part);
        } else {
            RenderPart(*buffer, bufferRect_);
        }
        shell.backBufferOwner = this;
    }
}

void CLoomworkView::OnDraw()
{
    if (!document_)
        return;
    PaintFromBuffer();
}

tw::Rect CLoomworkView::VisibleMapRect() const
{
    tw::Rect visible = GetClientRect();
    ClientRectToMap(visible);
    return visible;
}

bool CLoomworkView::BufferCoversWindow() const
{
    if (!BufferToRender() || Shell().backBufferOwner != this)
        return false;
    const tw::Rect visible = VisibleMapRect();
    return visible.left >= bufferRect_.left && visible.top >= bufferRect_.top && visible.right <= bufferRect_.right &&
           visible.bottom <= bufferRect_.bottom;
}

QRect CLoomworkView::ShownBufferPixels() const
{
    tw::Point origin = bufferRect_.TopLeft();
    ZoomPoint(origin);
    return {GetHScrollPos() - origin.x, GetVScrollPos() - origin.y, width(), height()};
}

void CLoomworkView::PaintFromBuffer()
{
    if (!document_)
        return;
    QImage* buffer = BufferToRender();
    // The map this view shows must be the one in the buffer, and the visible area inside it.
    if (buffer && Shell().backBufferOwner != this) {
        RenderAsShown(kNoRepaint);
    } else if (buffer && !BufferCoversWindow()) {
        UpdateBackBuffer(VisibleMapRect(), kBufferFollowsView, kRepaintWindow);
        return;
    }
    ComposeWindow(surface_.PictureToCompose(size()));
    if (mode_ == VIEW_CAPTURE) {
        // The capture frame was drawn over the old picture; it is drawn afresh over the new one.
        document_->sheet.rubberBand.oldRect.SetEmpty();
        document_->sheet.rubberBand.Draw();
    }
    if (CTextLabel* label = Program().g_editingLabel; label && label->editor.window)
        label->editor.window->Repaint();
    // The overview marks what the view now shows.
    if (CLoomworkApp* app = TheApp(); app && app->MainFrame())
        app->MainFrame()->RedrawOverview();
    update();
}

void CLoomworkView::ComposeWindow(QImage& image)
{
    if (QImage* buffer = BufferToRender()) {
        const QRect shown = ShownBufferPixels();
        RenderPending(*buffer, shown);
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPoint(0, 0), *buffer, shown);
    } else {
        image.fill(tw::ToQColor(document_->file.style.backgroundColor));
    }
    const tw::Rect visible = VisibleMapRect();
    tw::DeviceContext dc(&image);
    dc.SetMapMode(tw::MapMode::Anisotropic);
    dc.SetWindowExt(100, 100);
    dc.SetViewportExt(zoom_, zoom_);
    if (Program().g_presentationMode) {
        slideShow_.DrawPenStrokes(dc, visible);
    } else {
        document_->sheet.DrawSelectionMarks(dc, visible.TopLeft());
        DrawPrintArea(dc);
        DrawNewTopicBox(dc.Painter());
    }
}

QImage CLoomworkView::ComposeShownPicture()
{
    QImage picture = tw::WindowSurface::BlankPicture(size());
    if (!document_)
        return picture;
    if (QImage* buffer = BufferToRender(); buffer && Shell().backBufferOwner != this)
        RenderAsShown(kNoRepaint);
    else if (buffer && !BufferCoversWindow())
        RenderIntoBuffer(VisibleMapRect(), kBufferFollowsView);
    // The same picture again is no repaint: a drag's XOR outline on the screen is still there to erase.
    CMapSheet& sheet = document_->sheet;
    const int32_t repainted = sheet.dragFeedback.repainted;
    ComposeWindow(picture);
    sheet.dragFeedback.repainted = repainted;
    return picture;
}

void CLoomworkView::DrawNewTopicBox(QPainter& painter) const
{
    const CTextLabel* label = Program().g_editingLabel;
    const std::optional<CLabelEdit::Box> box = label ? label->editor.NewTopicBox() : std::nullopt;
    if (!box || label->view != this)
        return;
    // The box is in client pixels, outside the map's mapping.
    painter.save();
    painter.resetTransform();
    painter.setPen(tw::ToQColor(box->outline));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box->rect.left, box->rect.top, box->rect.Width() - 1, box->rect.Height() - 1);
    painter.restore();
}

void CLoomworkView::paintEvent(QPaintEvent*)
{
    if ((surface_.HoldsPicture() && surface_.Image().size() != size()) ||
        (document_ && Shell().backBufferOwner != this && isVisible()))
        PaintFromBuffer();
    QPainter painter(this);
    painter.drawImage(0, 0, surface_.Image());
    // The screen now holds the picture. Once the window has rested a while, with no slide show running,
    // it is not kept twice; a picture something drew on stays.
    if (!Program().g_presentationMode)
        pictureRest_.start();
}

void CLoomworkView::resizeEvent(QResizeEvent*)
{
    // The visible centre stays where it was.
    tw::Point centre = visibleCentre_;
    ZoomPoint(centre);
    const tw::Rect client = GetClientRect();
    SetScrollPos(centre.x - (client.Width() >> 1), centre.y - (client.Height() >> 1));
    if (document_ && BufferToRender())
        PaintFromBuffer();
}
