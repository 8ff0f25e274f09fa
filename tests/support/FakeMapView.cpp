/*
 * Stands in for the map view with plain fields: tests set zoom, scroll and window, and read back
 * what was asked of the view. Map coordinates are zoomed first and then shifted by the scroll
 * position, which is in pixels; the way back undoes these steps in reverse. Whatever needs a real
 * window gives null or does nothing while none is set.
 */
#include "support/FakeMapView.h"

#include "platform/DesktopServices.h"
#include "ui/LabelEditWindow.h"
#include "ui/TipWnd.h"

#include <QWidget>

#include <algorithm>

FakeMapView::FakeMapView(QSize windowSize) : surface(std::make_unique<tw::WindowSurface>(windowSize)) {}

InPlaceEditWindow* FakeMapView::CreateLabelEditWindow(CLabelEdit& editor, int32_t id)
{
    return window ? new CLabelEditWindow(editor, window, id) : nullptr;
}

QScreen* FakeMapView::GetScreen() const
{
    return window ? window->screen() : nullptr;
}

void FakeMapView::FocusWindow()
{
    if (window)
        window->setFocus(Qt::OtherFocusReason);
}

std::optional<QString> FakeMapView::ChooseFile(const tw::FileChoice& choice)
{
    return tw::Modal().ChooseFile(window, choice);
}

void FakeMapView::ScreenPointToClient(tw::Point& p) const
{
    if (!window)
        return;
    const QPoint local = window->mapFromGlobal(QPoint(p.x, p.y));
    p = {local.x(), local.y()};
}

std::unique_ptr<TipPopup> FakeMapView::CreateTipPopup()
{
    if (!window)
        return nullptr;
    auto tip = std::make_unique<CTipWnd>();
    tip->CreatePopup(window);
    return tip;
}

void FakeMapView::ClientPointToMap(tw::Point& p) const
{
    // The scroll comes off before the zoom: at zoom 50 and scrollX 20, client x 30 becomes (30 +
    // 20) * 100 / 50 = 100, and MapPointToClient returns 100 * 50 / 100 - 20 = 30.
    p = {tw::MulDiv(p.x + scrollX, 100, zoom), tw::MulDiv(p.y + scrollY, 100, zoom)};
}

void FakeMapView::MapPointToClient(tw::Point& p) const
{
    p = {tw::MulDiv(p.x, zoom, 100) - scrollX, tw::MulDiv(p.y, zoom, 100) - scrollY};
}

void FakeMapView::MapRectToClient(tw::Rect& r) const
{
    ZoomRect(r);
    r.Offset(-scrollX, -scrollY);
}

void FakeMapView::ZoomRect(tw::Rect& r) const
{
    r = {tw::MulDiv(r.left, zoom, 100), tw::MulDiv(r.top, zoom, 100), tw::MulDiv(r.right, zoom, 100),
         tw::MulDiv(r.bottom, zoom, 100)};
}

int32_t FakeMapView::SetMode(int32_t newMode)
{
    // Calls are counted even when the mode stays the same.
    ++setModeCalls;
    if (newMode == mode)
        return 0;
    // The hover and space-pan modes are passing ones and are not remembered, so previousMode keeps
    // the mode that was active before them.
    if (mode != VIEW_OVER_HYPERLINK && mode != VIEW_OVER_NOTE && mode != VIEW_OVER_SCHEDULE && mode != VIEW_SPACE_PAN)
        previousMode = mode;
    mode = newMode;
    return 1;
}

void FakeMapView::ClientRectToMap(tw::Rect& r) const
{
    tw::Point topLeft = r.TopLeft();
    tw::Point bottomRight = r.BottomRight();
    ClientPointToMap(topLeft);
    ClientPointToMap(bottomRight);
    r = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

bool FakeMapView::IsMapRectVisible(const tw::Rect& r) const
{
    tw::Rect client = r;
    MapRectToClient(client);
    // Edges that coincide with the client rectangle still count as visible.
    return client.left >= clientRect.left && client.top >= clientRect.top && client.right <= clientRect.right &&
           client.bottom <= clientRect.bottom;
}

bool FakeMapView::ScrollByDelta(int32_t dx, int32_t dy, int32_t)
{
    if (dx == 0 && dy == 0)
        return false;
    // The position stops at 0 but has no upper limit, and the result is true even if the clamp
    // left it unmoved.
    scrollX = std::max(scrollX + dx, 0);
    scrollY = std::max(scrollY + dy, 0);
    return true;
}

void FakeMapView::SelectAndReveal(CMapObject* object, int32_t)
{
    revealed = object;
}

QString FakeMapView::GetDocumentTitle() const
{
    return QString::fromStdString(title);
}
