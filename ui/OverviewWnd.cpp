/*
 * Shows the active map in miniature and turns drags in it into scrolling of the map view. A left
 * press starts a drag and records the pointer, each move converts the step since the last position
 * through DragStep and hands it to the view, and the release ends the drag. The dock around it
 * only passes the sheet on and repaints.
 */
#include "ui/OverviewWnd.h"

#include "model/MapViewServices.h"
#include "platform/DeviceContext.h"
#include "sheet/MapSheet.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

COverviewWnd::COverviewWnd(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Overview%1").arg(kId));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void COverviewWnd::paintEvent(QPaintEvent*)
{
    QImage canvas(size(), QImage::Format_RGB32);
    canvas.fill(Qt::white);
    if (sheet_ && sheet_->view) {
        tw::DeviceContext dc(&canvas);
        sheet_->DrawOverview(dc);
    }
    QPainter(this).drawImage(0, 0, canvas);
}

QPoint COverviewWnd::DragStep(QPoint p) const
{
    if (!sheet_ || !sheet_->view)
        return {};
    const int32_t mapWidth = sheet_->overviewRect.Width();
    const int32_t mapHeight = sheet_->overviewRect.Height();
    // The pane may shrink to nothing; a side of at least 1 keeps the division below valid.
    const int32_t w = std::max(width(), 1);
    const int32_t h = std::max(height(), 1);
    // The pair with the smaller scale (h / H against w / W, in integers) converts the step.
    const bool horizontal = int64_t(h) * mapWidth > int64_t(w) * mapHeight;
    // For a 200 by 200 pane and a 1000 by 500 map, the width decides: a step that ZoomRect leaves
    // at 10 becomes 10 * 1000 / 200 = 50.
    const int32_t mapSide = horizontal ? mapWidth : mapHeight;
    const int32_t clientSide = horizontal ? w : h;
    tw::Rect step{p.x() - last_.x(), p.y() - last_.y(), 0, 0};
    sheet_->view->ZoomRect(step);
    return {int32_t(int64_t(step.left) * mapSide / clientSide), int32_t(int64_t(step.top) * mapSide / clientSide)};
}

void COverviewWnd::mousePressEvent(QMouseEvent* event)
{
    // Without a map the press is the pane's.
    if (event->button() != Qt::LeftButton || !sheet_) {
        event->ignore();
        return;
    }
    dragging_ = true;
    last_ = event->position().toPoint();
    setCursor(dragCursor_.value_or(QCursor(Qt::ArrowCursor)));
    // The grab keeps moves and the release coming when the pointer leaves the pane.
    grabMouse();
}

void COverviewWnd::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (!sheet_ || !dragging_ || p == last_)
        return;
    // DragStep measures from last_, so last_ moves on only afterwards.
    const QPoint step = DragStep(p);
    last_ = p;
    if (sheet_->view)
        sheet_->view->ScrollByDelta(step.x(), step.y(), 1);
    update();
}

void COverviewWnd::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !sheet_ || !dragging_)
        return;
    dragging_ = false;
    setCursor(Qt::ArrowCursor);
    releaseMouse();
}

CPHOverviewBar::CPHOverviewBar(const QString& caption, QWidget* parent)
    : QDockWidget(caption, parent), overview_(new COverviewWnd(this))
{
    setWidget(overview_);
}

void CPHOverviewBar::SetSheet(CMapSheet* sheet)
{
    overview_->SetSheet(sheet);
    overview_->repaint();
}
