#include "app/LoomworkView.h"

#include "app/AppState.h"
#include "app/ChildFrame.h"
#include "app/LoomworkApp.h"
#include "app/LoomworkDoc.h"
#include "app/MainFrame.h"
#include "model/LabelFormat.h"
#include "platform/DesktopServices.h"
#include "platform/DeviceContext.h"
#include "platform/ResourceStrings.h"
#include "sheet/StyleRecord.h"

#include <QMetaObject>
#include <QPainter>

#include <algorithm>

namespace {

constexpr uint32_t kReadOnlyTitleSuffix = 61631;
const char* const kUndoFailureText =
    "A step of the undo history could not be applied to the map. The map is kept as it is now, and the "
    "undo history has been cleared.";

QColor FromColorRef(uint32_t color)
{
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

} // namespace

CLoomworkView::CLoomworkView(CLoomworkDoc* document, CChildFrame* frame, QWidget* parent)
    : QWidget(parent), document_(document), frame_(frame)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    surface_.SetUpdateHandler([this] { update(); });
}

CLoomworkView::~CLoomworkView()
{
    if (Shell().g_activeMapView == this)
        Shell().g_activeMapView = nullptr;
    if (document_)
        document_->RemoveView(this);
}

QWidget* CLoomworkView::LiveWindow() const
{
    return const_cast<CLoomworkView*>(this);
}

DocumentFileData* CLoomworkView::GetDocumentFile()
{
    return document_ ? &document_->file : nullptr;
}

void CLoomworkView::OnInitialUpdate()
{
    if (!document_)
        return;
    CMapSheet& sheet = document_->sheet;
    UpdateScreenDpi();
    if (!document_->GetPathName().isEmpty() && sheet.view) {
        // A read map opens on its content.
        const tw::Rect content = sheet.GetContentBounds({});
        CentreOn({(content.left + content.right) / 2, (content.top + content.bottom) / 2});
    } else {
        canvas_ = {CMapSheet::kDefaultCanvasWidth, CMapSheet::kDefaultCanvasHeight};
        InitTextFormatRecord(document_->file.style.nodeFormat, screenDpi_);
        // A map made from a template keeps the topics it was read with.
        sheet.AttachView(this, sheet.topics.GetSize() == 0 ? 0 : 1, 1);
        CentreOn({canvas_.cx / 2, canvas_.cy / 2});
    }
    if (document_->readOnly)
        document_->SetTitle(document_->GetPathName() + tw::LoadResourceString(kReadOnlyTitleSuffix).value_or(QString()));
    if (document_->file.header.moveLocked & 1)
        freeMoveAllowed_ = 0;
    frame_->SetMapView(this);
    UpdateBackBuffer({}, 0, 1);
}

void CLoomworkView::OnActivateView()
{
    Shell().g_activeMapView = this;
    if (!document_)
        return;
    if (CMainFrame* main = TheApp() ? TheApp()->MainFrame() : nullptr)
        main->SetCurrentSheet(&document_->sheet);
    UpdateBackBuffer({}, 0, 1);
}

void CLoomworkView::ClientPointToMap(tw::Point& p) const
{
    p = {tw::MulDiv(p.x + scrollX_, 100, zoom_), tw::MulDiv(p.y + scrollY_, 100, zoom_)};
}

void CLoomworkView::MapPointToClient(tw::Point& p) const
{
    p = {tw::MulDiv(p.x, zoom_, 100) - scrollX_, tw::MulDiv(p.y, zoom_, 100) - scrollY_};
}

void CLoomworkView::ZoomRect(tw::Rect& r) const
{
    r = {tw::MulDiv(r.left, zoom_, 100), tw::MulDiv(r.top, zoom_, 100), tw::MulDiv(r.right, zoom_, 100),
         tw::MulDiv(r.bottom, zoom_, 100)};
}

void CLoomworkView::MapRectToClient(tw::Rect& r) const
{
    ZoomRect(r);
    r.Offset(-scrollX_, -scrollY_);
}

void CLoomworkView::ClientRectToMap(tw::Rect& r) const
{
    tw::Point topLeft = r.TopLeft();
    tw::Point bottomRight = r.BottomRight();
    ClientPointToMap(topLeft);
    ClientPointToMap(bottomRight);
    r = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

tw::Rect CLoomworkView::GetClientRect() const
{
    return {0, 0, width(), height()};
}

int32_t CLoomworkView::SetMode(int32_t mode)
{
    if (mode == mode_)
        return 0;
    // Transient modes never become the mode to go back to.
    if (mode_ != 9 && mode_ != 10 && mode_ != 11 && mode_ != 50)
        previousMode_ = mode_;
    mode_ = mode;
    return 1;
}

void CLoomworkView::SetClassCursor(uint32_t cursorId)
{
    CMainFrame* main = TheApp() ? TheApp()->MainFrame() : nullptr;
    if (const QCursor* cursor = main ? main->CursorById(cursorId) : nullptr)
        setCursor(*cursor);
    else
        unsetCursor();
}

void CLoomworkView::SetCanvasSize(int32_t width, int32_t height)
{
    canvas_ = {width, height};
}

void CLoomworkView::UpdateScreenDpi()
{
    screenDpi_ = logicalDpiY();
}

void CLoomworkView::CentreOn(tw::Point mapPoint)
{
    visibleCentre_ = mapPoint;
    const int32_t limitX = std::max(tw::MulDiv(canvas_.cx, zoom_, 100) - width(), 0);
    const int32_t limitY = std::max(tw::MulDiv(canvas_.cy, zoom_, 100) - height(), 0);
    scrollX_ = std::clamp(tw::MulDiv(mapPoint.x, zoom_, 100) - (width() >> 1), 0, limitX);
    scrollY_ = std::clamp(tw::MulDiv(mapPoint.y, zoom_, 100) - (height() >> 1), 0, limitY);
}

void CLoomworkView::Render()
{
    surface_.Resize(size());
    QImage& image = surface_.Image();
    if (!document_) {
        image.fill(palette().window().color());
        return;
    }
    image.fill(FromColorRef(document_->file.style.backgroundColor));
    tw::DeviceContext dc(&image);
    dc.SetMapMode(tw::MapMode::Anisotropic);
    dc.SetWindowExt(100, 100);
    dc.SetViewportExt(zoom_, zoom_);
    tw::Rect visible = GetClientRect();
    ClientRectToMap(visible);
    int32_t originX = visible.left;
    int32_t originY = visible.top;
    document_->sheet.Draw(dc, originX, originY, visible);
    document_->sheet.DrawSelectionMarks(dc, {visible.left, visible.top});
}

void CLoomworkView::UpdateBackBuffer(const tw::Rect&, int32_t, int32_t paint)
{
    Render();
    if (paint)
        update();
}

void CLoomworkView::PostFrameCommand(uint32_t command)
{
    QMetaObject::invokeMethod(
        frame_, [frame = frame_, command] { frame->RunCommand(command); }, Qt::QueuedConnection);
}

void CLoomworkView::UpdateCommandState()
{
    // The main frame brings every command up to date when the program is idle, reading the sheet as
    // it is then; nothing is kept here that could go stale before that.
}

void CLoomworkView::SetModifiedFlag()
{
    if (document_)
        document_->SetModifiedFlag(true);
}

bool CLoomworkView::IsMapRectVisible(const tw::Rect& r) const
{
    tw::Rect client = r;
    MapRectToClient(client);
    const tw::Rect area = GetClientRect();
    return client.left >= area.left && client.top >= area.top && client.right <= area.right &&
           client.bottom <= area.bottom;
}

bool CLoomworkView::EnsureRectVisible(const tw::Rect& r)
{
    constexpr int32_t kEdge = 10;
    tw::Rect client = r;
    MapRectToClient(client);
    const tw::Rect area = GetClientRect();
    int32_t dx = 0, dy = 0;
    if (client.left < area.left + kEdge)
        dx = client.left - (area.left + kEdge);
    else if (client.right > area.right - kEdge)
        dx = client.right - (area.right - kEdge);
    if (client.top < area.top + kEdge)
        dy = client.top - (area.top + kEdge);
    else if (client.bottom > area.bottom - kEdge)
        dy = client.bottom - (area.bottom - kEdge);
    const int32_t limitX = std::max(tw::MulDiv(canvas_.cx, zoom_, 100) - width(), 0);
    const int32_t limitY = std::max(tw::MulDiv(canvas_.cy, zoom_, 100) - height(), 0);
    const int32_t x = std::clamp(scrollX_ + dx, 0, limitX);
    const int32_t y = std::clamp(scrollY_ + dy, 0, limitY);
    if (x == scrollX_ && y == scrollY_)
        return false;
    scrollX_ = x;
    scrollY_ = y;
    tw::Point centre{width() >> 1, height() >> 1};
    ClientPointToMap(centre);
    visibleCentre_ = centre;
    Render();
    update();
    return true;
}

void CLoomworkView::SendCommand(uint32_t command)
{
    if (frame_)
        frame_->RunCommand(command);
}

int32_t CLoomworkView::GetTextLineHeight(int32_t fontHeight) const
{
    // One Hangul syllable and "M", in the labels' default face, on a screen device context.
    static const char kSample[] = "\xB0\xA1M";
    QImage screen(1, 1, QImage::Format_RGB32);
    tw::DeviceContext dc(&screen);
    tw::LogFont font = CLabelFormat().font;
    font.height = fontHeight;
    dc.SelectFont(font);
    return dc.GetTextExtent(kSample).cy;
}

void CLoomworkView::ReportUndoFailure()
{
    AppMessageBox(QString::fromLatin1(kUndoFailureText), tw::MB_ICONERROR);
}

void CLoomworkView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (surface_.Image().size() != size())
        Render();
    painter.drawImage(0, 0, surface_.Image());
}

void CLoomworkView::resizeEvent(QResizeEvent*)
{
    CentreOn(visibleCentre_);
    Render();
}
