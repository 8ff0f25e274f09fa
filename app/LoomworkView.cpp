// The map view's state, its coordinate conversions, zooming and every way it scrolls.
#include "app/LoomworkView.h"

#include "app/AppState.h"
#include "app/ChildFrame.h"
#include "app/LoomworkApp.h"
#include "app/LoomworkDoc.h"
#include "app/MainFrame.h"
#include "ui/ClipartItem.h"
#include "app/MapPrintPages.h"
#include "model/MapObject.h"
#include "model/ProgramState.h"
#include "platform/CommandActions.h"
#include "model/LabelFormat.h"
#include "platform/DesktopServices.h"
#include "platform/DeviceContext.h"
#include "platform/Fonts.h"
#include "platform/ResourceStrings.h"
#include "platform/TextCodec.h"
#include "sheet/StyleRecord.h"
#include "ui/LabelEditWindow.h"
#include "ui/PHViewToolBar.h"
#include "ui/TipWnd.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QDateTime>
#include <QEventLoop>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMetaObject>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t kReadOnlyTitleSuffix = 61631;
// EnsureRectVisible counts this margin in map units, SelectAndReveal in window pixels; the two
// agree only at 100% zoom.
constexpr int32_t kRevealMargin = 10;
constexpr int32_t kRevealExtra = 30;
constexpr int32_t kPaceMs = 30;
constexpr int32_t kPaceLimitMs = 100;
const char* const kUndoFailureText =
    "A step of the undo history could not be applied to the map. The map is kept as it is now, and the "
    "undo history has been cleared.";

// Null while there is no application object or no main window, so callers test the result before
// using it.
CMainFrame* MainFrameOf()
{
    return TheApp() ? TheApp()->MainFrame() : nullptr;
}

// The view tool bar, which has the zoom box.
CPHViewToolBar* ViewToolBar()
{
    CMainFrame* main = MainFrameOf();
    return main ? main->ViewToolBar() : nullptr;
}

// The zoom the box shows while its text is not being edited.
void ShowZoomInBox(int32_t zoom)
{
    if (CPHViewToolBar* bar = ViewToolBar())
        bar->SetZoomText(QStringLiteral("%1%").arg(zoom));
}

// A delta goes toward zero to a multiple of a fifth of itself (that step at least 2), so that a reveal
// scrolls by round amounts.
int32_t RoundRevealDelta(int32_t delta)
{
    if (delta == 0)
        return 0;
    // 47 gives the step 9 and the result 45; 7 would give the step 1, which is raised to 2, and
    // the result 6. The least step of 2 also keeps deltas under 5 from dividing by zero.
    int32_t step = delta / 5;
    if (step > -2 && step < 2)
        step = delta < 0 ? -2 : 2;
    return delta / step * step;
}

} // namespace

// Modes without a cursor of their own give 0, on which SetClassCursor takes the view's cursor away
// instead of looking one up.
uint32_t CursorForMode(int32_t mode)
{
    switch (mode) {
    case VIEW_PLACE_TEXT: return 131;
    case VIEW_OVER_HYPERLINK: case VIEW_OVER_NOTE: case VIEW_OVER_SCHEDULE: return 184;
    case VIEW_BIND: return 179;
    case VIEW_LONG_PRESS: case VIEW_SPACE_PAN: case VIEW_HAND: return 158;
    case VIEW_RUBBER_BAND: return 133;
    case VIEW_LIBRARY_OUTSIDE: return 164;
    case VIEW_DRAG: return 166;
    case VIEW_DROP_CHILD_RIGHT: return 168;
    case VIEW_DROP_CHILD_LEFT: return 171;
    case VIEW_DROP_CHILD_ABOVE: return 181;
    case VIEW_DROP_CHILD_BELOW: return 180;
    case VIEW_DROP_SIBLING_RIGHT: return 193;
    case VIEW_DROP_SIBLING_LEFT: return 192;
    case VIEW_DROP_SIBLING_ABOVE: return 191;
    case VIEW_DROP_SIBLING_BELOW: return 190;
    case VIEW_DROP_ATTACH: return 167;
    case VIEW_DRAG_COPY: return 174;
    case VIEW_NEW_LINE: return 178;
    case VIEW_NEW_LINE_TARGET: case VIEW_BRANCH_END: return 183;
    case VIEW_HANDLE: return 182;
    case VIEW_CAPTURE: return 187;
    case VIEW_PEN: return 200;
    case VIEW_HIGHLIGHTER: return 201;
    case VIEW_BRANCH_WIDTH: return 230;
    default: return 0;
    }
}

CLoomworkView::CLoomworkView(CLoomworkDoc* document, CChildFrame* frame, QWidget* parent)
    : QWidget(parent), document_(document), frame_(frame)
{
    // The back buffer covers the window: nothing is erased before painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_InputMethodEnabled);
    setFocusPolicy(Qt::StrongFocus);
    // Hover modes need mouse moves while no button is held, which Qt delivers only with tracking
    // on.
    setMouseTracking(true);
    surface_.SetUpdateHandler([this] { update(); });
    surface_.SetComposer([this] { return ComposeShownPicture(); });
    pictureRest_.setSingleShot(true);
    pictureRest_.setInterval(kPictureRestMs);
    connect(&pictureRest_, &QTimer::timeout, this, [this] {
        // A slide show draws its effects on the picture it keeps.
        if (!Program().g_presentationMode)
            surface_.ReleaseComposed();
    });
    hBar_ = new QScrollBar(Qt::Horizontal, this);
    vBar_ = new QScrollBar(Qt::Vertical, this);
    for (QScrollBar* bar : {hBar_, vBar_}) {
        bar->setFocusPolicy(Qt::NoFocus); // the keys stay the map's
        bar->installEventFilter(this);
        bar->hide();
    }
    // The bar reports its new absolute value, which is turned into a distance from the stored
    // position: at 120, a drag to 150 scrolls by 30. scrollX_ must still hold the old position
    // here; SetScrollPos updates it later on this road.
    connect(hBar_, &QScrollBar::valueChanged, this, [this](int value) { OnScrollBy(value - scrollX_, 0); });
    connect(vBar_, &QScrollBar::valueChanged, this, [this](int value) { OnScrollBy(0, value - scrollY_); });
    barCorner_ = new QWidget(this);
    // The corner covers the square where the two bars meet. It has to fill itself, since the view
    // is opaque to Qt and gets no background erased.
    barCorner_->setAutoFillBackground(true);
    barCorner_->hide();
    RegisterCommands();
    // Whether there is something to paste changes with the clipboard, whoever fills it.
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        connect(clipboard, &QClipboard::dataChanged, this, [this] {
            // Each view listens to the clipboard, but the command state belongs to the map in
            // front, so only the active child's view refreshes it.
            CMainFrame* main = MainFrameOf();
            if (main && frame_ && main->ActiveChild() == frame_)
                UpdateCommandState();
        });
}

bool CLoomworkView::eventFilter(QObject* watched, QEvent* event)
{
    // Pressing a scroll bar ends a text edit in progress, as a click beside the editor does.
    if (event->type() == QEvent::MouseButtonPress && (watched == hBar_ || watched == vBar_) && document_)
        document_->sheet.CommitTextEditing();
    // The press is passed on, so the bar still handles it once the edit has been committed.
    return QWidget::eventFilter(watched, event);
}

CLoomworkView::~CLoomworkView()
{
    // The sheet outlives the view only while its document closes; it lets go of the view's tool-box shape.
    if (document_ && toolboxItem_ && document_->sheet.draggedLibraryItem == toolboxItem_.get())
        document_->sheet.CancelLibraryDrag();
    // The shell's pointers to this view are plain ones and would dangle. With no buffer owner
    // left, SharedBackBuffer paints what is still pending white instead of asking a destroyed view
    // to draw it.
    AppState& shell = Shell();
    if (shell.g_activeMapView == this)
        shell.g_activeMapView = nullptr;
    if (shell.g_lastActivatedView == this)
        shell.g_lastActivatedView = nullptr;
    if (shell.backBufferOwner == this)
        shell.backBufferOwner = nullptr;
    if (document_)
        document_->RemoveView(this);
    // The panes show the map that is active now, or nothing.
    if (CMainFrame* main = MainFrameOf())
        QMetaObject::invokeMethod(main, [main = QPointer<CMainFrame>(main)] {
            // This runs from the event queue, after the destructor has returned, so the refresh no
            // longer meets a half-destroyed view.
            if (main)
                main->RefreshPanes();
        }, Qt::QueuedConnection);
}

std::optional<QString> CLoomworkView::ChooseFile(const tw::FileChoice& choice)
{
    return tw::Modal().ChooseFile(this, choice);
}

InPlaceEditWindow* CLoomworkView::CreateLabelEditWindow(CLabelEdit& editor, int32_t id)
{
    return new CLabelEditWindow(editor, this, id);
}

std::unique_ptr<TipPopup> CLoomworkView::CreateTipPopup()
{
    auto tip = std::make_unique<CTipWnd>();
    tip->CreatePopup(this);
    return tip;
}

DocumentFileData* CLoomworkView::GetDocumentFile()
{
    return document_ ? &document_->file : nullptr;
}

// One buffer serves all map views and is drawn lazily: backBufferPending holds the parts not drawn
// yet. They are completed here before the buffer is handed out, so callers need not know about the
// region. The result is null while no buffer exists.
QImage* CLoomworkView::SharedBackBuffer()
{
    AppState& shell = Shell();
    QImage* buffer = shell.g_backBuffer.get();
    // Whoever reads the buffer sees all of it drawn; what no view drew is white.
    if (buffer && !shell.backBufferPending.isEmpty()) {
        if (shell.backBufferOwner) {
            shell.backBufferOwner->RenderPending(*buffer, buffer->rect());
        } else {
            QPainter painter(buffer);
            for (const QRect& piece : std::as_const(shell.backBufferPending))
                painter.fillRect(piece, Qt::white);
            shell.backBufferPending = {};
        }
    }
    return buffer;
}

// Image, owner and pending region go together, since the last two describe the image.
// OnInitialUpdate makes a new buffer when it finds none.
void CLoomworkView::ReleaseSharedBackBuffer()
{
    AppState& shell = Shell();
    shell.g_backBuffer.reset();
    shell.backBufferOwner = nullptr;
    shell.backBufferPending = {};
}

// Sets up the view for its document by one of two roads. A map with a path whose sheet already has
// a view is scrolled to the centre of its content; any other gets the default canvas, has this
// view attached to its sheet and opens at the middle of the canvas. The shared buffer is made
// afterwards if it is missing, and the first rendering comes last, when position and buffer are
// both settled.
void CLoomworkView::OnInitialUpdate()
{
    if (!document_)
        return;
    CMapSheet& sheet = document_->sheet;
    // The resolution has to be known first, as the text format record of a new map is initialised
    // with it below.
    UpdateScreenDpi();
    if (!document_->GetPathName().isEmpty() && sheet.view) {
        // A read map opens on its content.
        const tw::Rect content = sheet.GetContentBounds({});
        tw::Rect client = GetClientRect();
        ClientRectToMap(client);
        // The centres differ in map units, while scrolling counts zoomed pixels: a content centre
        // 200 units to the right is 100 pixels away at 50% zoom.
        const int32_t dx = tw::MulDiv(content.CenterPoint().x - client.CenterPoint().x, zoom_, 100);
        const int32_t dy = tw::MulDiv(content.CenterPoint().y - client.CenterPoint().y, zoom_, 100);
        // SetScrollPos only moves the position and the bars, whereas ScrollByDelta also stores the
        // visible centre; here neither of them draws.
        if (Program().g_presentationMode)
            SetScrollPos(scrollX_ + dx, scrollY_ + dy);
        else
            ScrollByDelta(dx, dy, 0);
    } else {
        canvas_ = {CMapSheet::kDefaultCanvasWidth, CMapSheet::kDefaultCanvasHeight};
        InitTextFormatRecord(document_->file.style.nodeFormat, screenDpi_);
        // A map made from a template keeps the topics it was read with.
        sheet.AttachView(this, sheet.topics.GetSize() == 0 ? 0 : 1, 1);
        const tw::Rect client = GetClientRect();
        SetScrollPos((canvas_.cx - client.Width()) >> 1, (canvas_.cy - client.Height()) >> 1);
    }
    if (document_->readOnly)
        document_->SetTitle(document_->GetPathName() + tw::LoadResourceString(kReadOnlyTitleSuffix).value_or(QString()));
    // Only the lowest bit of the field counts here; when it is set, this view gives up free
    // moving.
    if (document_->file.header.moveLocked & 1)
        freeMoveAllowed_ = 0;
    frame_->SetMapView(this);
    slideShow_.Attach(this);
    AppState& shell = Shell();
    if (!shell.g_backBuffer) {
        // Its memory is taken up only where it is drawn.
        shell.g_backBuffer = std::make_unique<QImage>(kBufferWidth, kBufferHeight, QImage::Format_RGB32);
        // A new QImage has undefined pixels, so all of it is marked as still to be drawn.
        shell.backBufferPending = QRegion(shell.g_backBuffer->rect());
    }
    initialUpdateDone_ = true;
    // The commands' state follows the map the view now shows.
    UpdateCommandState();
    RenderAsShown(kRepaintWindow);
    // The first zoom needs a place to hold on to, which is the centre stored here.
    StoreVisibleCentre();
}

// The active view is recorded on every call, but panes, zoom box and rendering are refreshed only
// when another view was activated last. Coming back to the same view therefore costs next to
// nothing.
void CLoomworkView::OnActivateView()
{
    AppState& shell = Shell();
    shell.g_activeMapView = this;
    if (!document_ || shell.g_lastActivatedView == this)
        return;
    if (CMainFrame* main = MainFrameOf())
        main->SetCurrentSheet(&document_->sheet);
    ShowZoomInBox(zoom_);
    UpdateCommandState();
    RenderAsShown(kRepaintWindow);
    shell.g_lastActivatedView = this;
    if (CMainFrame* main = MainFrameOf())
        main->ShowInOverview(&document_->sheet);
}

// ---- Conversions -------------------------------------------------------------------------------

void CLoomworkView::ZoomPoint(tw::Point& p) const
{
    p = {tw::MulDiv(p.x, zoom_, 100), tw::MulDiv(p.y, zoom_, 100)};
}

// Map units are whole numbers, so above 100% several pixels share one unit. A pixel converted to
// the map and back may therefore land on a neighbouring pixel.
void CLoomworkView::UnzoomPoint(tw::Point& p) const
{
    p = {tw::MulDiv(p.x, 100, zoom_), tw::MulDiv(p.y, 100, zoom_)};
}

void CLoomworkView::ZoomRect(tw::Rect& r) const
{
    r = {tw::MulDiv(r.left, zoom_, 100), tw::MulDiv(r.top, zoom_, 100), tw::MulDiv(r.right, zoom_, 100),
         tw::MulDiv(r.bottom, zoom_, 100)};
}

void CLoomworkView::UnzoomRect(tw::Rect& r) const
{
    r = {tw::MulDiv(r.left, 100, zoom_), tw::MulDiv(r.top, 100, zoom_), tw::MulDiv(r.right, 100, zoom_),
         tw::MulDiv(r.bottom, 100, zoom_)};
}

// Scroll positions count zoomed pixels, so they are added before unzooming, and MapPointToClient
// takes them off after zooming. At 200% and a horizontal position of 300, client x 100 is map x
// (100 + 300) / 2 = 200, and back again 200 * 2 - 300 = 100.
void CLoomworkView::ClientPointToMap(tw::Point& p) const
{
    p = {p.x + GetHScrollPos(), p.y + GetVScrollPos()};
    UnzoomPoint(p);
}

void CLoomworkView::MapPointToClient(tw::Point& p) const
{
    ZoomPoint(p);
    p = {p.x - GetHScrollPos(), p.y - GetVScrollPos()};
}

void CLoomworkView::MapRectToClient(tw::Rect& r) const
{
    ZoomRect(r);
    r.Offset(-GetHScrollPos(), -GetVScrollPos());
}

void CLoomworkView::ScreenPointToClient(tw::Point& p) const
{
    const QPoint local = mapFromGlobal(QPoint(p.x, p.y));
    p = {local.x(), local.y()};
}

void CLoomworkView::ClientRectToMap(tw::Rect& r) const
{
    r.Offset(GetHScrollPos(), GetVScrollPos());
    UnzoomRect(r);
}

tw::Rect CLoomworkView::GetClientRect() const
{
    // The bars stand inside the window along its right and bottom edges, outside the client area.
    const ScrollBarNeeds bars = NeededScrollBars();
    const int32_t extent = ScrollBarExtent();
    // The floor of 0 keeps the rectangle from turning inside out when the window is narrower than
    // a bar.
    return {0, 0, std::max(width() - (bars.vertical ? extent : 0), 0),
            std::max(height() - (bars.horizontal ? extent : 0), 0)};
}

// The whole rectangle has to be in view; one that just touches the client area's edges still
// counts.
bool CLoomworkView::IsMapRectVisible(const tw::Rect& r) const
{
    tw::Rect visible = GetClientRect();
    ClientRectToMap(visible);
    return r.left >= visible.left && r.top >= visible.top && r.right <= visible.right && r.bottom <= visible.bottom;
}

// ---- Scroll state -------------------------------------------------------------------------------

int32_t CLoomworkView::ScrollBarExtent() const
{
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

// Measures against the window's own width() and height(). GetClientRect calls this method to learn
// which bars take space, so asking it here would recurse without end.
CLoomworkView::ScrollBarNeeds CLoomworkView::NeededScrollBars() const
{
    const int32_t zoomedWidth = tw::MulDiv(canvas_.cx, zoom_, 100);
    const int32_t zoomedHeight = tw::MulDiv(canvas_.cy, zoom_, 100);
    const int32_t extent = ScrollBarExtent();
    // With a bar extent of 17, a zoomed canvas of 1000 by 590 in a window of 900 by 600 first
    // needs only the horizontal bar. That leaves 583 pixels of height, less than 590, so the
    // vertical bar is needed as well.
    ScrollBarNeeds needs{zoomedWidth > width(), zoomedHeight > height()};
    // One bar narrows the other axis, which may then need its bar too.
    if (needs.horizontal && !needs.vertical)
        needs.vertical = zoomedHeight > height() - extent;
    if (needs.vertical && !needs.horizontal)
        needs.horizontal = zoomedWidth > width() - extent;
    return needs;
}

bool CLoomworkView::HasHBar() const
{
    return NeededScrollBars().horizontal;
}

bool CLoomworkView::HasVBar() const
{
    return NeededScrollBars().vertical;
}

int32_t CLoomworkView::GetScrollLimitX() const
{
    // A canvas 2000 units wide is 3000 pixels at 150%; in a client area 800 wide the last position
    // is 2200. A canvas that fits gives 0, which pins the axis at its start.
    return std::max(tw::MulDiv(canvas_.cx, zoom_, 100) - GetClientRect().Width(), 0);
}

int32_t CLoomworkView::GetScrollLimitY() const
{
    return std::max(tw::MulDiv(canvas_.cy, zoom_, 100) - GetClientRect().Height(), 0);
}

int32_t CLoomworkView::ScrollPageSize(bool horizontal) const
{
    // A page is a tenth of the zoomed canvas and a line a tenth of a page: 200 and 20 pixels for
    // 2000 units at 100%. The floor of 1 keeps a tiny canvas scrollable.
    return std::max(tw::MulDiv(horizontal ? canvas_.cx : canvas_.cy, zoom_, 100) / 10, 1);
}

int32_t CLoomworkView::ScrollLineSize(bool horizontal) const
{
    return std::max(ScrollPageSize(horizontal) / 10, 1);
}

// Every change of position in this code passes through here to be clamped and shown on the bars.
// It neither repaints nor stores the visible centre; callers that need either do it afterwards, as
// ScrollByDelta does.
void CLoomworkView::SetScrollPos(int32_t x, int32_t y)
{
    scrollX_ = std::clamp(x, 0, GetScrollLimitX());
    scrollY_ = std::clamp(y, 0, GetScrollLimitY());
    SyncScrollBars();
}

void CLoomworkView::SyncScrollBars()
{
    const ScrollBarNeeds needs = NeededScrollBars();
    const tw::Rect client = GetClientRect();
    const int32_t extent = ScrollBarExtent();
    // The program moves the bars; only a user's move of them scrolls.
    const QSignalBlocker quietH(hBar_);
    // Without the blockers, setRange and setValue could emit valueChanged, which would come back
    // through OnScrollBy in the middle of this update.
    const QSignalBlocker quietV(vBar_);
    hBar_->setGeometry(0, client.bottom, client.Width(), extent);
    // The range is set before the value, because a scroll bar clamps a value to the range it has
    // at that moment.
    hBar_->setRange(0, GetScrollLimitX());
    hBar_->setPageStep(client.Width());
    hBar_->setSingleStep(ScrollLineSize(true));
    hBar_->setValue(scrollX_);
    hBar_->setVisible(needs.horizontal);
    vBar_->setGeometry(client.right, 0, extent, client.Height());
    vBar_->setRange(0, GetScrollLimitY());
    vBar_->setPageStep(client.Height());
    vBar_->setSingleStep(ScrollLineSize(false));
    vBar_->setValue(scrollY_);
    vBar_->setVisible(needs.vertical);
    barCorner_->setGeometry(client.right, client.bottom, extent, extent);
    barCorner_->setVisible(needs.horizontal && needs.vertical);
}

void CLoomworkView::OnScrollBy(int32_t dx, int32_t dy)
{
    ScrollByDelta(dx, dy, 1);
    if (!document_)
        return;
    // The map moved under a resting pointer: its hover mode and indicator tip follow what is there now.
    tw::Point under = GetCursorClientPos();
    ClientPointToMap(under);
    document_->sheet.ObjectAtPoint(ModifierFlags(QGuiApplication::keyboardModifiers(), QGuiApplication::mouseButtons()),
                                   under);
}

// Keeps the map point at the middle of the window for ApplyZoomStep to return to. An axis without
// a bar keeps its older value: there the middle follows from the canvas fitting the window, not
// from where the map was scrolled. Zooming out until everything fits and then in again thus finds
// the former place.
void CLoomworkView::StoreVisibleCentre()
{
    tw::Point centre = GetClientRect().CenterPoint();
    ClientPointToMap(centre);
    if (HasHBar())
        visibleCentre_.x = centre.x;
    if (HasVBar())
        visibleCentre_.y = centre.y;
}

void CLoomworkView::SetCanvasSize(int32_t width, int32_t height)
{
    canvas_ = {width, height};
    // The same position is set again because the scroll range depends on the canvas: a smaller
    // canvas may pull it back, and the bars need their new ranges.
    SetScrollPos(scrollX_, scrollY_);
}

void CLoomworkView::UpdateScreenDpi()
{
    screenDpi_ = logicalDpiY();
}

// ---- Zoom ---------------------------------------------------------------------------------------

void CLoomworkView::ApplyZoomStep(int32_t percent, bool onlyExistingBars)
{
    // The new zoom goes in first: the conversion, the scroll limits and the need for bars below
    // all read zoom_.
    zoom_ = percent;
    tw::Point centre = GetClientRect().CenterPoint();
    ClientPointToMap(centre);
    // Brings the stored centre back to the middle. With a client width of 800, position 400 and
    // stored centre 800, going from 100% to 200% makes the middle map x 400; the new position is
    // 400 + (800 - 400) * 2 = 1200, whose middle is (1200 + 400) / 2 = 800 again.
    const int32_t x = scrollX_ + tw::MulDiv(visibleCentre_.x - centre.x, zoom_, 100);
    const int32_t y = scrollY_ + tw::MulDiv(visibleCentre_.y - centre.y, zoom_, 100);
    // A place outside the scroll range keeps that axis where it was.
    if (x >= 0 && x <= GetScrollLimitX() && (!onlyExistingBars || HasHBar()))
        scrollX_ = x;
    if (y >= 0 && y <= GetScrollLimitY() && (!onlyExistingBars || HasVBar()))
        scrollY_ = y;
    // An axis that kept its old position may now lie beyond the new range, so both are clamped
    // once more and the bars brought into step.
    SetScrollPos(scrollX_, scrollY_);
}

// An unchanged zoom returns at once and paints nothing, whatever the repaint argument says. A
// caller that also changes the scroll position has to draw by itself.
void CLoomworkView::SetZoom(int32_t percent, int32_t repaint, int32_t animated)
{
    percent = std::clamp(percent, kMinZoom, kMaxZoom);
    if (percent == zoom_)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!animated) {
        ApplyZoomStep(percent, false);
        if (repaint)
            UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
    } else {
        // Each step covers half of what is left, and the fraction is kept in a double while zoom_
        // takes the whole part. From 100 to 200 the steps are 150, 175, 187, 193, 196 and 198;
        // then half the rest is under 1 and the target is taken directly, which ends the loop.
        double current = zoom_;
        while (zoom_ != percent) {
            const double half = (percent - current) * 0.5;
            if (int32_t(half) == 0)
                current = percent;
            else
                current += half;
            ApplyZoomStep(int32_t(current), true);
            if (repaint)
                UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
        }
    }
    ShowZoomInBox(zoom_);
    ResetPasteCascade();
    QApplication::restoreOverrideCursor();
}

// Writes the bare number, without the percent sign ShowZoomInBox adds, and leaves the box alone
// when it already shows that number.
void CLoomworkView::UpdateZoomBox()
{
    CPHViewToolBar* bar = ViewToolBar();
    const QString text = QString::number(zoom_);
    if (bar && bar->ZoomBox() && bar->ZoomBox()->currentText().trimmed() != text)
        bar->SetZoomText(text);
}

// Spaces are dropped anywhere and one percent sign at the end is allowed, so "1 50 %" gives 150.
// An empty text, a lone "%", "12.5" and "-5" give nothing. The range is not checked here.
std::optional<int32_t> CLoomworkView::ParseZoomBoxText(const QString& text)
{
    QString digits;
    for (const QChar c : text)
        if (!c.isSpace())
            digits += c;
    if (digits.size() > 1 && digits.back() == QLatin1Char('%'))
        digits.chop(1);
    if (digits.isEmpty() ||
        !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }))
        return std::nullopt;
    // More digits than a number holds ask for more than the largest zoom, which SetZoom clamps to.
    bool fits = false;
    // The text holds only digits by now, so a failed conversion can only mean overflow and is
    // answered with the largest number.
    const qlonglong value = digits.toLongLong(&fits);
    return fits && value <= INT32_MAX ? int32_t(value) : INT32_MAX;
}

void CLoomworkView::ApplyZoomBox()
{
    CPHViewToolBar* bar = ViewToolBar();
    if (!bar || !bar->ZoomBox())
        return;
    if (const std::optional<int32_t> percent = ParseZoomBoxText(bar->ZoomBox()->currentText()))
        SetZoom(*percent, 1, 0);
    else
        ShowZoomInBox(zoom_); // the edit is dropped, as Esc drops it
}

// Chooses the largest whole zoom, up to kMaxZoom, at which the content and a margin of 30 map
// units fit, then centres the content. In capture mode the rubber band's size is the one to fit
// into, though the content is still centred in the window.
void CLoomworkView::FitToWindow()
{
    if (!document_)
        return;
    tw::Rect content = document_->sheet.GetContentBounds({});
    content.Inflate(30, 30);
    const tw::Rect client = GetClientRect();
    tw::Size target{client.Width(), client.Height()};
    if (mode_ == VIEW_CAPTURE) {
        const tw::Rect capture = document_->sheet.rubberBand.GetRect();
        target = {capture.Width(), capture.Height()};
    }
    // Content of 1000 by 400 in a space of 800 by 600 would allow 80% and 150%; the smaller wins.
    // An empty extent sets no limit of its own, which also avoids dividing by zero. Cutting off
    // the fraction later keeps the content from growing past the space.
    const double zx = content.Width() > 0 ? double(target.cx) / content.Width() * 100.0 : kMaxZoom;
    const double zy = content.Height() > 0 ? double(target.cy) / content.Height() * 100.0 : kMaxZoom;
    SetZoom(int32_t(std::min({zx, zy, double(kMaxZoom)})), 0, 0);
    ZoomRect(content);
    const tw::Point centre = content.CenterPoint();
    // The client area is measured again because the new zoom may have added or removed a bar.
    const tw::Rect fitted = GetClientRect();
    SetScrollPos(centre.x - (fitted.Width() >> 1), centre.y - (fitted.Height() >> 1));
    StoreVisibleCentre();
    // SetZoom was told not to repaint, so the map is drawn once, with zoom and position both
    // final.
    UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
}

// ---- Scrolling ----------------------------------------------------------------------------------

bool CLoomworkView::ScrollByDelta(int32_t dx, int32_t dy, int32_t repaint)
{
    // False means that nothing was attempted. True does not promise movement: a scroll against the
    // end of the range is clamped in SetScrollPos and still returns true.
    if (!document_ || !document_->sheet.view || (dx == 0 && dy == 0))
        return false;
    SetScrollPos(scrollX_ + dx, scrollY_ + dy);
    StoreVisibleCentre();
    if (repaint)
        OnDraw();
    ResetPasteCascade();
    return true;
}

// Scrolls only when the rectangle is nearer than kRevealMargin to an edge or beyond it, and then
// aims for kRevealExtra of space, so that the next small move does not scroll again. When both
// sides of an axis are too near, the left or top one wins. False means nothing was scrolled or
// drawn, which leaves the repaint to the caller.
bool CLoomworkView::EnsureRectVisible(const tw::Rect& r)
{
    tw::Rect visible = GetClientRect();
    ClientRectToMap(visible);
    bool edge = false;
    int32_t dx = 0;
    int32_t dy = 0;
    if (r.left - kRevealMargin < visible.left) {
        dx = tw::MulDiv(r.left - visible.left - kRevealExtra, zoom_, 100);
        edge = true;
    } else if (r.right + kRevealMargin > visible.right) {
        // At 100%, a right edge at 795 in a view ending at 800 is too near; the distance is 795 -
        // 800 + 30 = 25, which RoundRevealDelta leaves at 25.
        dx = tw::MulDiv(r.right - visible.right + kRevealExtra, zoom_, 100);
        edge = true;
    }
    if (r.top - kRevealMargin < visible.top) {
        dy = tw::MulDiv(r.top - visible.top - kRevealExtra, zoom_, 100);
        edge = true;
    } else if (r.bottom + kRevealMargin > visible.bottom) {
        dy = tw::MulDiv(r.bottom - visible.bottom + kRevealExtra, zoom_, 100);
        edge = true;
    }
    if (!edge)
        return false;
    ScrollByDelta(RoundRevealDelta(dx), RoundRevealDelta(dy), 1);
    return true;
}

// The target is a scroll position in zoomed pixels, unlike the map point AnimateScrollTo takes. It
// is clamped first so that the steps are measured to a place that can be reached.
void CLoomworkView::ScrollToPoint(int32_t x, int32_t y, int32_t animated)
{
    x = std::clamp(x, 0, GetScrollLimitX());
    y = std::clamp(y, 0, GetScrollLimitY());
    if (!animated) {
        SetScrollPos(x, y);
        StoreVisibleCentre();
        OnDraw();
        return;
    }
    // From 0 to 100 a step is 14 and seven of them make 98, so the position first jumps to 2.
    const int32_t stepX = (x - scrollX_) / 7;
    const int32_t stepY = (y - scrollY_) / 7;
    // What seven equal steps leave over is taken at once, so the last step ends on the target.
    SetScrollPos(x - stepX * 7, y - stepY * 7);
    QPointer<CLoomworkView> alive(this);
    for (int i = 0; i < 7 && alive; ++i)
        ScrollByDelta(stepX, stepY, 1);
}

void CLoomworkView::WaitForStepPace()
{
    // The step began at stepTick_; the next one may start once it has lasted its time. Input goes on
    // being handled meanwhile.
    const qint64 elapsed = QDateTime::currentMSecsSinceEpoch() - stepTick_;
    // A step that took 12 ms waits another 18, and one of 45 ms does not wait. If the system clock
    // is set back meanwhile, elapsed turns negative, and the upper limit keeps the wait short.
    const qint64 wait = std::clamp<qint64>(kPaceMs - elapsed, 0, kPaceLimitMs);
    if (wait == 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(int(wait), &loop, &QEventLoop::quit);
    // Any event may be handled in this loop, even one that destroys the view, so the caller has to
    // check that the view still exists before touching it.
    loop.exec();
}

// Changes the zoom and brings mapPoint to the top left corner of the window, as far as the scroll
// range lets it. The zoom itself is never animated here, only the way to the point.
void CLoomworkView::AnimateScrollTo(int32_t percent, tw::Point mapPoint, int32_t animated)
{
    if (!document_ || !document_->sheet.view)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!animated) {
        SetZoom(percent, 1, 0);
        tw::Point target = mapPoint;
        ZoomPoint(target);
        SetScrollPos(target.x, target.y);
        StoreVisibleCentre();
        if (scrollX_ != 0 || scrollY_ != 0)
            OnDraw();
        QApplication::restoreOverrideCursor();
        return;
    }
    if (percent != zoom_)
        SetZoom(percent, 1, 0);
    QPointer<CLoomworkView> alive(this);
    for (int32_t n = 10; n >= 1 && alive; --n) {
        tw::Point topLeft{scrollX_, scrollY_};
        UnzoomPoint(topLeft);
        // The distance is measured anew in each round and divided by the rounds left, so what the
        // division drops is spread over later steps. At 100%, 95 pixels go as five steps of 9 and
        // five of 10, and the last round takes all that remains.
        const int32_t dx = tw::MulDiv(mapPoint.x - topLeft.x, zoom_, 100);
        const int32_t dy = tw::MulDiv(mapPoint.y - topLeft.y, zoom_, 100);
        if (dx == 0 && dy == 0)
            break;
        stepTick_ = QDateTime::currentMSecsSinceEpoch();
        WaitForStepPace();
        if (alive)
            ScrollByDelta(dx / n, dy / n, 1);
    }
    // Override cursors form a stack, so the one set above is taken off even when the view was
    // destroyed on the way; the call uses no member of the view.
    QApplication::restoreOverrideCursor();
}

void CLoomworkView::SelectAndReveal(CMapObject* object, int32_t centre)
{
    if (!document_ || !object)
        return;
    CMapSheet& sheet = document_->sheet;
    // The old selection is cleared first, so the object ends up as the only one selected.
    sheet.ClearSelection();
    object->Select(1, 0, 0);
    sheet.selection.Add(object);
    UpdateCommandState();
    tw::Rect r = object->rect;
    MapRectToClient(r);
    const tw::Rect client = GetClientRect();
    const bool nearEdge = r.left < kRevealMargin || r.top < kRevealMargin ||
                          r.right > client.right - kRevealMargin || r.bottom > client.bottom - kRevealMargin;
    if (!nearEdge) {
        OnDraw();
        return;
    }
    // The margin above was counted in pixels, EnsureRectVisible counts in map units. At 50% an
    // object 7 pixels from the edge is near it here but 14 units away there; nothing scrolls then,
    // and the new selection still has to be drawn.
    if (centre)
        CentreSelection();
    else if (!EnsureRectVisible(object->rect))
        OnDraw();
}

void CLoomworkView::AdvancePasteOffset(int32_t, int32_t height)
{
    // The flag lets the offset advance once for each pending paste, however often this is called.
    if (!pastePending_)
        return;
    pastePending_ = 0;
    // The next one goes 10 map units below this one; near the bottom a new column starts.
    const tw::Rect client = GetClientRect();
    // The cascade is kept in window pixels, hence the zoomed height. In a client area of 800 by
    // 600 at 100%, a height of 60 moves y from 500 to 570; 620 is past the bottom, so y returns to
    // 50 and x goes from 50 to 150. A column too near the right edge starts over at 50.
    pasteCascade_.y += tw::MulDiv(height + 10, zoom_, 100);
    if (pasteCascade_.y + 50 > client.bottom) {
        pasteCascade_.y = 50;
        pasteCascade_.x = pasteCascade_.x + 150 > client.right ? 50 : pasteCascade_.x + 100;
    }
}

// ---- Services for the sheet ---------------------------------------------------------------------

int32_t CLoomworkView::SetMode(int32_t mode)
{
    // Returns 1 only when the mode changes. Going from VIEW_HAND to VIEW_SPACE_PAN remembers
    // VIEW_HAND, and leaving VIEW_SPACE_PAN does not overwrite it, so previousMode_ still names
    // the mode to return to.
    if (mode == mode_)
        return 0;
    SetClassCursor(CursorForMode(mode));
    // Transient modes never become the mode to go back to.
    if (mode_ != VIEW_OVER_HYPERLINK && mode_ != VIEW_OVER_NOTE && mode_ != VIEW_OVER_SCHEDULE && mode_ != VIEW_SPACE_PAN)
        previousMode_ = mode_;
    mode_ = mode;
    return 1;
}

void CLoomworkView::SetClassCursor(uint32_t cursorId)
{
    CMainFrame* main = MainFrameOf();
    // Without a main window, with the id 0 or with an id that yields no cursor, the view drops its
    // own cursor and shows the one it inherits from its parent.
    if (const QCursor* cursor = main && cursorId ? main->CursorById(cursorId) : nullptr)
        setCursor(*cursor);
    else
        unsetCursor();
}

// The command runs from the event queue, after the present handler has returned, which suits
// commands that may close the window the handler belongs to. SendCommand runs it before returning.
void CLoomworkView::PostFrameCommand(uint32_t command)
{
    QMetaObject::invokeMethod(
        frame_, [frame = QPointer<CChildFrame>(frame_), command] {
            if (frame)
                frame->RunCommand(command);
        },
        Qt::QueuedConnection);
}

void CLoomworkView::UpdateCommandState()
{
    // The sheet works out the state of its selection and hands it back through SetCommandState; the
    // bars then show what the update handlers make of it.
    if (document_)
        document_->sheet.UpdateCommandState();
    UpdateZoomBox();
    if (CMainFrame* main = MainFrameOf())
        main->Actions().UpdateAll();
}

void CLoomworkView::SetModifiedFlag()
{
    if (document_)
        document_->SetModifiedFlag(true);
}

void CLoomworkView::SendCommand(uint32_t command)
{
    if (frame_)
        frame_->RunCommand(command);
}

int32_t CLoomworkView::GetTextLineHeight(int32_t fontHeight) const
{
    return LabelLineHeight(fontHeight);
}

void CLoomworkView::ReportUndoFailure()
{
    AppMessageBox(QString::fromLatin1(kUndoFailureText), tw::MB_ICONERROR);
}

// Each id has a timer of its own, so starting or stopping one leaves the others running. An id not
// listed does nothing here and in KillViewTimer, and counts as inactive in IsViewTimerActive.
void CLoomworkView::SetViewTimer(int32_t id, int32_t milliseconds)
{
    if (id == kEdgeTimer)
        edgeTimer_.start(milliseconds, this);
    else if (id == kLongPressTimer)
        longPressTimer_.start(milliseconds, this);
    else if (id == kPresentationTimer)
        presentationTimer_.start(milliseconds, this);
}

void CLoomworkView::KillViewTimer(int32_t id)
{
    if (id == kEdgeTimer)
        edgeTimer_.stop();
    else if (id == kLongPressTimer)
        longPressTimer_.stop();
    else if (id == kPresentationTimer)
        presentationTimer_.stop();
}

bool CLoomworkView::IsViewTimerActive(int32_t id) const
{
    if (id == kEdgeTimer)
        return edgeTimer_.isActive();
    if (id == kLongPressTimer)
        return longPressTimer_.isActive();
    return id == kPresentationTimer && presentationTimer_.isActive();
}

tw::Point CLoomworkView::GetCursorClientPos() const
{
    const QPoint p = mapFromGlobal(QCursor::pos());
    return {p.x(), p.y()};
}

QString CLoomworkView::GetDocumentTitle() const
{
    return document_ ? document_->GetTitle() : QString();
}

QString CLoomworkView::GetDocumentPath() const
{
    return document_ ? document_->GetPathName() : QString();
}

std::string CLoomworkView::GetIconName(int32_t icon) const
{
    // Icons count from 1 and the name table from 0, so icon 1 reads entry 0; numbers outside the
    // table give an empty name.
    if (icon < 1 || icon > IconNames::kCount)
        return {};
    return Shell().g_iconNames.Name(icon - 1);
}

// True tells that the map was opened, whether or not a slide show started. The show is started
// only in another view that is still at step 0, so a link back to this map or to one already being
// presented does not restart it.
bool CLoomworkView::OpenLinkedMap(const QString& path)
{
    CMainFrame* main = MainFrameOf();
    CLoomworkDoc* opened = main ? main->OpenMap(path) : nullptr;
    if (!opened)
        return false;
    // A map opened from a link while a presentation runs is presented too.
    if (CLoomworkView* other = Program().g_presentationMode ? opened->FindMapView() : nullptr;
        other && other != this && other->SlideShow().CurrentStep() == 0)
        other->SlideShow().Start();
    return true;
}

bool CLoomworkView::OpenWithDesktop(const QUrl& url)
{
    // The namespace is needed: the bare name would find this method again and recurse.
    return tw::OpenWithDesktop(url);
}

void CLoomworkView::ExportImage(const QString& path, int32_t format, const tw::Rect& clientRect)
{
    if (document_)
        document_->ExportImage(path, format, clientRect);
}

void CLoomworkView::UpdateAllViews()
{
    if (!document_)
        return;
    // The calling view is left out and sees to its own drawing. The others are only scheduled for
    // a repaint, which Qt does later from the event loop.
    for (CLoomworkView* view : document_->Views())
        if (view != this)
            view->update();
}
