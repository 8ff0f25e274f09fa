/*
 * Shows the canvas scaled down to fit the control, with a tinted frame that can be dragged. Init
 * takes the host, the object list and the canvas size and works out one scale, which painting, the
 * frame and dragging all share. Painting draws the objects into a cached image and lays the host's
 * current frame over it. Drags and wheel turns are not applied here but passed to the host, drags
 * in canvas units.
 */
#include "ui/SlidePreviewCtrl.h"

#include "model/Topic.h"
#include "platform/DeviceContext.h"
#include "sheet/MapSheet.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

CSlidePreviewCtrl::CSlidePreviewCtrl(QWidget* parent) : QWidget(parent)
{}

void CSlidePreviewCtrl::Init(SlidePreviewHost* host, const CMapSheet& sheet, tw::Size canvas, tw::ColorRef background)
{
    host_ = host;
    topLevel_.RemoveAll();
    // Only the pointers are copied, so the objects must live as long as the control may still
    // render them.
    for (void* entry : sheet.topLevel)
        topLevel_.Add(entry);
    background_ = background;
    // At least 1 each way, because the extents below serve as divisors.
    canvas_ = {0, 0, std::max(1, canvas.cx), std::max(1, canvas.cy)};
    // The axis that fits worse decides the scale.
    if (int64_t(width()) * canvas_.Height() < int64_t(height()) * canvas_.Width()) {
        canvasExtent_ = canvas_.Width();
        controlExtent_ = std::max(1, width());
    } else {
        canvasExtent_ = canvas_.Height();
        controlExtent_ = std::max(1, height());
    }
    // Centres the canvas on the axis with room to spare. A 200 by 150 control with a 2000 by 1000
    // canvas compares 200000 with 300000, so the width decides: the scale is 200/2000, the canvas
    // becomes 200 by 100 and the offset is (0, 25).
    offset_ = {(width() - tw::MulDiv(canvas_.Width(), controlExtent_, canvasExtent_)) / 2,
               (height() - tw::MulDiv(canvas_.Height(), controlExtent_, canvasExtent_)) / 2};
}

QPoint CSlidePreviewCtrl::CanvasToControl(tw::Point p) const
{
    return {offset_.x() + tw::MulDiv(p.x, controlExtent_, canvasExtent_),
            offset_.y() + tw::MulDiv(p.y, controlExtent_, canvasExtent_)};
}

void CSlidePreviewCtrl::RenderMiniature()
{
    miniature_ = QImage(size(), QImage::Format_RGB32);
    miniature_.fill(tw::ToQColor(kSurround));
    if (!host_)
        return;
    const QPoint canvasTopLeft = CanvasToControl(canvas_.TopLeft());
    const QPoint canvasBottomRight = CanvasToControl(canvas_.BottomRight());
    tw::DeviceContext dc(&miniature_);
    dc.Painter().fillRect(QRect(canvasTopLeft, canvasBottomRight - QPoint(1, 1)), tw::ToQColor(background_));
    // This shift and the extents below repeat CanvasToControl's mapping, so the objects line up
    // with the background and the frame. Equal extents on both axes keep the proportions.
    dc.Painter().translate(offset_);
    dc.SetMapMode(tw::MapMode::Anisotropic);
    dc.SetWindowExt(canvasExtent_, canvasExtent_);
    dc.SetViewportExt(controlExtent_, controlExtent_);
    dc.SetBkMode(tw::TRANSPARENT);
    int32_t originX = 0, originY = 0;
    for (void* entry : topLevel_) {
        auto* object = static_cast<CMapObject*>(entry);
        if (!object)
            continue;
        if (object->kind == KIND_TOPIC) {
            auto* topic = static_cast<CTopic*>(object);
            // Branch lines go first, so that the topic is drawn over them.
            if (topic->expanded)
                topic->PaintBranchLines(dc, originX, originY, canvas_);
            topic->DrawClipped(dc, originX, originY, canvas_);
        } else if (object->kind == KIND_RELATION_LINE) {
            object->DrawClipped(dc, originX, originY, canvas_);
        }
    }
}

void CSlidePreviewCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!host_) {
        painter.fillRect(rect(), tw::ToQColor(kSurround));
        return;
    }
    // The objects are drawn again only when the size differs; moving the frame reuses the picture.
    if (miniature_.size() != size())
        RenderMiniature();
    painter.drawImage(0, 0, miniature_);
    tw::Rect frame = host_->PreviewFrame();
    frame.right = std::min(frame.right, canvas_.right);
    frame.bottom = std::min(frame.bottom, canvas_.bottom);
    if (frame.IsEmpty())
        return;
    // The frame tints what it covers: the map stays readable under it.
    painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    // ANDing the colours turns white into the tint and leaves black black. The 1 is taken off
    // because QRect includes its bottom right corner.
    painter.fillRect(QRect(CanvasToControl(frame.TopLeft()), CanvasToControl(frame.BottomRight()) - QPoint(1, 1)),
                     tw::ToQColor(kFrameTint));
}

void CSlidePreviewCtrl::mousePressEvent(QMouseEvent* event)
{
    if (!host_ || event->button() != Qt::LeftButton)
        return;
    setFocus(Qt::MouseFocusReason);
    dragging_ = true;
    lastPoint_ = event->position().toPoint();
    host_->SetDragCursor(true);
}

void CSlidePreviewCtrl::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (!dragging_ || point == lastPoint_)
        return;
    const QPoint delta = point - lastPoint_;
    // The inverse of the drawing scale: at 200/2000, a move of 3 pixels is 30 canvas units. A drag
    // starts only with a host, so there is no test for one here.
    host_->DragFrame(tw::MulDiv(delta.x(), canvasExtent_, controlExtent_),
                     tw::MulDiv(delta.y(), canvasExtent_, controlExtent_));
    lastPoint_ = point;
}

void CSlidePreviewCtrl::mouseReleaseEvent(QMouseEvent*)
{
    if (!dragging_)
        return;
    dragging_ = false;
    host_->SetDragCursor(false);
}

void CSlidePreviewCtrl::wheelEvent(QWheelEvent* event)
{
    // An ignored wheel event goes on to the parent widget, which happens without a host or when
    // the host turns the change down.
    if (host_ && host_->ChangeRatio(event->angleDelta().y() / kWheelDivisor))
        event->accept();
    else
        event->ignore();
}
