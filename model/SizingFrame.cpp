/*
 * Tracks, draws and hit-tests a map object's resizable frame with its eight handles. newRect holds
 * the size being dragged: ResizeByHandle changes only that, and CommitResize then hands it to the
 * base class. HitTestHandles leaves its answer in handleCode, which ResizeByHandle and
 * KeepBaseRatio read, so a hit test has to come before a drag. The handle squares are kept from
 * the last layout, which both drawing methods renew through LayoutZoomed, and hits are tested
 * against those stored squares.
 */
#include "model/SizingFrame.h"

#include "model/BranchLine.h"
#include "model/MapViewServices.h"
#include "model/RelationLine.h"
#include "platform/DeviceContext.h"
#include "platform/KeyboardState.h"

namespace {

constexpr tw::ColorRef kFrameColor = 0x7D7D7D;
constexpr tw::ColorRef kPrimaryHandleColor = 0x5DD7FF;
constexpr tw::ColorRef kHandleColor = 0xFFFFFF;
constexpr tw::ColorRef kTargetColor = 0xFF0000;
constexpr tw::ColorRef kAttachLinkColor = 0xFF4237;

// Cursors of the resource module by handle: diagonal, vertical, other diagonal, horizontal.
constexpr uint32_t kHandleCursors[CSizingFrame::kHandleCount] = {30983, 30985, 30984, 30986,
                                                                 30983, 30985, 30984, 30986};

tw::Rect MinusOrigin(tw::Rect r, tw::Point origin)
{
    r.Offset(-origin.x, -origin.y);
    return r;
}

// Where the connector to the object a frame hangs from starts: a topic's tracked centre, a line's
// midpoint.
std::optional<tw::Point> AttachAnchorOf(const CMapObject* object)
{
    if (object && object->kind == KIND_BRANCH_LINE)
        return static_cast<const CBranchLine*>(object)->GetMidPoint();
    if (object && object->kind == KIND_RELATION_LINE)
        return static_cast<const CRelationLine*>(object)->GetMidPoint();
    // Null and objects of other kinds also end here and yield no anchor.
    return CSizingFrame::TrackedCentreOf(object);
}

// Floor of v / 2 (an arithmetic shift).
constexpr int32_t FloorHalf(int32_t v)
{
    return tw::HalfShift(v);
}

// The handle squares drawn at one pixel per unit, the view's zoom restored afterwards.
class UnzoomedViewport {
public:
    UnzoomedViewport(tw::DeviceContext& dc, const MapViewServices* view) : dc_(dc), view_(view)
    {
        dc_.SetViewportExt(100, 100);
    }
    ~UnzoomedViewport()
    {
        // The extent is taken from the view again, not remembered from before; without a view it
        // stays at 100 by 100.
        if (view_)
            dc_.SetViewportExt(view_->GetZoomX(), view_->GetZoomY());
    }

private:
    tw::DeviceContext& dc_;
    const MapViewServices* view_;
};

} // namespace

void CSizingFrame::SetRectAndTracker(int32_t l, int32_t t, int32_t r, int32_t b)
{
    CMapObject::SetRect(l, t, r, b);
    // Both rectangles start out equal, so a drag begins from the size just set.
    newRect = {l, t, r, b};
}

void CSizingFrame::Select(int32_t flag, int32_t x, int32_t y)
{
    selected = flag;
    // Deselecting leaves lastPoint and oldRect as they were; only a new selection starts them
    // afresh.
    if (flag) {
        lastPoint = {x, y};
        oldRect.SetEmpty();
    }
}

void CSizingFrame::SetMinSize(int32_t width, int32_t height)
{
    minWidth = std::max(width, kMinimumSize);
    minHeight = std::max(height, kMinimumSize);
}

tw::Rect CSizingFrame::GetTrackRect(int32_t flag)
{
    // A flag of 1 enlarges newRect itself, not just the returned copy. The left and top edges stay
    // put while the right and bottom ones move out.
    if (flag == 1) {
        if (newRect.Width() < minWidth)
            newRect.right = newRect.left + minWidth;
        if (newRect.Height() < minHeight)
            newRect.bottom = newRect.top + minHeight;
    }
    return newRect;
}

void CSizingFrame::CommitResize(int32_t, int32_t)
{
    // Both arguments are ignored: the size comes from newRect alone.
    CMapObject::SetRect(newRect.left, newRect.top, newRect.right, newRect.bottom);
}

void CSizingFrame::LayoutHandles(const tw::Rect& r)
{
    // Handles run clockwise from the top left, so even codes are corners and odd ones edge
    // middles. The bottom and left middles are measured from the far edge, with 1 added so that
    // they line up with the top and right ones: for l = 10 and rt = 15 the top gives 10 + 2 = 12
    // and the bottom 15 - 3 = 12.
    const int32_t l = r.left, t = r.top, rt = r.right, b = r.bottom;
    const tw::Point points[kHandleCount] = {
        {l, t},
        {l + FloorHalf(rt - l), t},
        {rt, t},
        {rt, t + FloorHalf(b - t)},
        {rt, b},
        {rt - FloorHalf(rt - l + 1), b},
        {l, b},
        {l, b - FloorHalf(b - t + 1)},
    };
    for (int32_t i = 0; i < kHandleCount; ++i)
        handleRects[i] = {points[i].x - 3, points[i].y - 3, points[i].x + 4, points[i].y + 4};
}

uint16_t CSizingFrame::HitTestHandles(tw::Point p)
{
    handleCode = HANDLE_NONE;
    // The loop does not stop at a hit, so where squares overlap on a small frame the highest code
    // wins.
    for (int32_t i = 0; i < kHandleCount; ++i)
        if (handleRects[i].Contains(p))
            handleCode = uint16_t(i);
    // Handle squares are in zoomed view coordinates and take p as it is, but rect is in map
    // coordinates, so a copy of p is converted for the inside test.
    if (handleCode == HANDLE_NONE && view) {
        tw::Point mapPoint = p;
        view->ClientPointToMap(mapPoint);
        if (rect.Contains(mapPoint))
            handleCode = HANDLE_INSIDE;
    }
    return handleCode;
}

CMapObject* CSizingFrame::HitTestHandle(tw::Point p)
{
    const uint16_t code = HitTestHandles(p);
    if (code < kHandleCount) {
        if (view) {
            view->SetClassCursor(kHandleCursors[code]);
            view->SetViewMode(VIEW_RESIZE);
        }
        return this;
    }
    if (code == HANDLE_INSIDE) {
        // A missing view counts as normal mode, which also keeps the SetMode call below from being
        // reached. The three hover modes are left alone; another mode, such as the resize mode set
        // over a handle, goes back to normal.
        const int32_t mode = view ? view->GetViewMode() : VIEW_NORMAL;
        if (mode != VIEW_NORMAL && mode != VIEW_OVER_HYPERLINK && mode != VIEW_OVER_NOTE && mode != VIEW_OVER_SCHEDULE)
            view->SetMode(VIEW_NORMAL);
        return this;
    }
    return nullptr;
}

void CSizingFrame::KeepBaseRatio(tw::Rect& r) const
{
    const int32_t bw = baseRect.Width();
    const int32_t bh = baseRect.Height();
    // Without a base size there is no ratio to keep.
    if (bw <= 0 || bh <= 0)
        return;
    // The fixed corner is opposite the grabbed one; the edges at the grabbed corner move.
    const bool movesLeft = handleCode == 0 || handleCode == 6;
    const bool movesTop = handleCode == 0 || handleCode == 2;
    auto setWidth = [&](int32_t w) {
        if (movesLeft)
            r.left = r.right - w;
        else
            r.right = r.left + w;
    };
    auto setHeight = [&](int32_t h) {
        if (movesTop)
            r.top = r.bottom - h;
        else
            r.bottom = r.top + h;
    };
    // g is the width that fits the current height. The side that is too short grows: with a 200 by
    // 100 base, 300 by 100 gives g = 200 and the height becomes 150, while 100 by 100 becomes 200
    // by 100.
    const int32_t g = tw::MulDiv(r.Height(), bw, bh);
    if (r.Width() > g)
        setHeight(tw::MulDiv(r.Width(), bh, bw));
    else
        setWidth(g);
    // Each minimum resets both sides to hold the ratio. With a 200 by 100 base and minimums of 50
    // and 40, 40 by 20 first becomes 50 by 25, then 80 by 40.
    if (r.Width() < minWidth) {
        setWidth(minWidth);
        setHeight(tw::MulDiv(minWidth, bh, bw));
    }
    if (r.Height() < minHeight) {
        setHeight(minHeight);
        setWidth(tw::MulDiv(minHeight, bw, bh));
    }
}

void CSizingFrame::ResizeByHandle(tw::Point p)
{
    tw::Rect& r = newRect;
    // Each clamp moves one edge and stops it at the minimum size from the opposite edge, so the
    // frame cannot turn inside out. With right = 100 and minWidth = 20, p.x = 70 gives left = 70,
    // but p.x = 90 gives 80.
    auto clampLeft = [&] { r.left = p.x + minWidth < r.right ? p.x : r.right - minWidth; };
    auto clampRight = [&] { r.right = r.left + minWidth < p.x ? p.x : r.left + minWidth; };
    auto clampTop = [&] { r.top = p.y + minHeight < r.bottom ? p.y : r.bottom - minHeight; };
    auto clampBottom = [&] { r.bottom = r.top + minHeight < p.y ? p.y : r.top + minHeight; };

    switch (handleCode) {
    case 0:
        clampLeft();
        clampTop();
        break;
    case 1:
        clampTop();
        break;
    case 2:
        clampRight();
        clampTop();
        break;
    case 3:
        clampRight();
        break;
    case 4:
        clampRight();
        clampBottom();
        break;
    case 5:
        clampBottom();
        break;
    case 6:
        clampLeft();
        clampBottom();
        break;
    case 7:
        clampLeft();
        break;
    default:
        break;
    }
    // The high bit of the key state means Shift is held down. The ratio is applied after the
    // clamps because it works from the edges they set.
    const bool corner = handleCode == 0 || handleCode == 2 || handleCode == 4 || handleCode == 6;
    if (corner && (tw::GetKeyState(tw::VK_SHIFT) & 0x8000))
        KeepBaseRatio(r);
    Redraw();
}

void CSizingFrame::LayoutZoomed(tw::Point origin)
{
    // The origin is taken off before zooming, since it is in map units like rect.
    tw::Rect zoomed = MinusOrigin(rect, origin);
    if (view)
        view->ZoomRect(zoomed);
    LayoutHandles(zoomed);
}

void CSizingFrame::DrawFrame(tw::DeviceContext& dc, tw::Point origin)
{
    const tw::Rect r = MinusOrigin(rect, origin);
    const tw::LogPen oldPen = dc.SelectPen({tw::PS_SOLID, 0, kFrameColor});
    dc.MoveTo(r.left, r.top);
    dc.LineTo(r.right, r.top);
    dc.LineTo(r.right, r.bottom);
    dc.LineTo(r.left, r.bottom);
    dc.LineTo(r.left, r.top);
    if (connector)
        DrawAttachLink(dc, origin);

    // Besides placing the squares for this drawing, this renews the ones later hit tests use.
    LayoutZoomed(origin);
    dc.SelectPen({tw::PS_SOLID, 0, 0});
    const tw::LogBrush oldBrush = dc.SelectBrush(tw::MakeSolidBrush(primary == 1 ? kPrimaryHandleColor : kHandleColor));
    // The primary colour lasts for one drawing; primary has to be set to 1 again before the next
    // one. The brush is already chosen at this point.
    if (primary == 1)
        primary = 0;
    {
        UnzoomedViewport unzoomed(dc, view);
        for (const tw::Rect& h : handleRects)
            dc.RoundRect(h.left, h.top, h.right, h.bottom, 2, 2);
    }
    dc.SelectBrush(oldBrush);
    dc.SelectPen(oldPen);
}

void CSizingFrame::DrawConnectTarget(tw::DeviceContext& dc, tw::Point origin)
{
    const tw::LogPen oldPen = dc.SelectPen({tw::PS_SOLID, 0, kTargetColor});
    const tw::LogBrush oldBrush = dc.SelectBrush(tw::MakeSolidBrush(kTargetColor));
    LayoutZoomed(origin);
    {
        UnzoomedViewport unzoomed(dc, view);
        for (tw::Rect h : handleRects) {
            // Taking 2 off each side leaves a 3-unit square from the 7-unit handle.
            h.Inflate(-2, -2);
            dc.Rectangle(h.left, h.top, h.right, h.bottom);
        }
        // A ninth square goes in the middle: the left handle's square moved half the distance to
        // the right handle's. With left edges at 10 and 110 it moves by 50.
        tw::Rect centre = handleRects[7];
        centre.Inflate(-2, -2);
        centre.Offset((handleRects[3].left - handleRects[7].left) / 2, 0);
        dc.Rectangle(centre.left, centre.top, centre.right, centre.bottom);
    }
    dc.SelectBrush(oldBrush);
    dc.SelectPen(oldPen);
}

void CSizingFrame::DrawAttachLink(tw::DeviceContext& dc, tw::Point origin)
{
    if (!visible || !connector || !connector->visible)
        return;
    const std::optional<tw::Point> anchor = AttachAnchorOf(connector);
    if (!anchor)
        return;
    const tw::Point to = MinusOrigin(rect, origin).CenterPoint();
    const tw::LogPen oldPen = dc.SelectPen({tw::PS_DOT, 0, kAttachLinkColor});
    // In XOR mode, drawing the same line again over unchanged pixels removes it. The old mode must
    // be put back, or later drawing would be XORed too.
    const int32_t oldRop = dc.SetROP2(tw::R2_XORPEN);
    dc.MoveTo(anchor->x - origin.x, anchor->y - origin.y);
    dc.LineTo(to.x, to.y);
    dc.SetROP2(oldRop);
    dc.SelectPen(oldPen);
}

std::optional<tw::Point> CSizingFrame::TrackedCentreOf(const CMapObject* object)
{
    if (!object || object->kind != KIND_TOPIC)
        return std::nullopt;
    const auto* frame = dynamic_cast<const CSizingFrame*>(object);
    if (!frame)
        return std::nullopt;
    // The centre comes from newRect, so a link to this topic follows a drag before it is
    // committed.
    return frame->newRect.CenterPoint();
}
