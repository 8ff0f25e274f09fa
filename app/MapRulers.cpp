/*
 * Frames a map view with two graduated bands and a corner square, and repaints the bands whenever
 * the view repaints. RulerTicks turns zoom, scroll offset and resolution into tick positions; the
 * ruler's paintEvent asks the view for these values each time, so the rulers keep no zoom or
 * scroll state of their own. shown_ holds the main window's flag as last read. SyncWithFlag
 * refreshes it first and then calls Arrange, whose layout depends on it.
 */
#include "app/MapRulers.h"

#include "app/LoomworkApp.h"
#include "app/LoomworkView.h"
#include "app/MainFrame.h"
#include "platform/DrawingTypes.h"
#include "platform/Geometry.h"
#include "platform/SystemColors.h"

#include <QEvent>
#include <QPainter>

namespace {

// At this zoom or less the ticks are 5 mm apart.
constexpr int32_t kCoarseZoom = 50;
constexpr int32_t kCoarseStep = 5;
// The bands' face leaves this much of the window colour along their far edge.
constexpr int32_t kFaceInset = 3;
constexpr int32_t kShadowStrip = 2;

QColor Role(tw::SystemColorRole role)
{
    return tw::ToQColor(tw::SystemColor(role));
}

// False as long as there is no application object or main window, so a frame built that early
// starts without rulers.
bool RulersOn()
{
    return TheApp() && TheApp()->MainFrame() && TheApp()->MainFrame()->RulersFlag() == 1;
}

} // namespace

int32_t RulerUnit(int32_t dpi)
{
    // An inch is 254 tenths of a millimetre, so 10 of them make one millimetre: 254 dpi gives
    // exactly 10 pixels. The result is whole pixels, and the tick spacing inherits its rounding.
    return tw::MulDiv(10, dpi, 254);
}

std::vector<RulerTick> RulerTicks(int32_t length, int32_t thickness, int32_t zoom, int32_t offset, int32_t dpi)
{
    std::vector<RulerTick> ticks;
    const bool coarse = zoom <= kCoarseZoom;
    const int64_t step = int64_t(coarse ? kCoarseStep : 1) * RulerUnit(dpi);
    // With a step or zoom of 0 the positions would never grow, and the loop below could run for
    // ever.
    if (step <= 0 || zoom <= 0)
        return ticks;
    for (int64_t i = 0;; ++i) {
        // Worked out from i each time so that the cut-off fractions do not add up: at zoom 110
        // with a step of 4, tick 5 lies at 22, while adding 4 five times would give 20.
        const int64_t position = i * zoom * step / 100 - offset;
        if (position > length)
            break;
        // Ticks scrolled off the start are skipped but still counted, so the longer ones stay on
        // their multiples.
        if (position < 0)
            continue;
        // For a thickness of 20 the starts are 15, 10 and 0. On the coarse scale i counts steps of
        // 5 mm, so an even i is a whole centimetre.
        int32_t start = thickness * 3 / 4;
        if (coarse ? i % 2 == 0 : i % 5 == 0)
            start = thickness / 2;
        if (!coarse && i % 10 == 0)
            start = 0;
        ticks.push_back({int32_t(position), start});
    }
    return ticks;
}

class CRulerFrame::Ruler : public QWidget {
public:
    Ruler(CLoomworkView* view, bool horizontal, QWidget* parent) : QWidget(parent), view_(view), horizontal_(horizontal) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const int32_t along = horizontal_ ? width() : height();
        const int32_t across = horizontal_ ? height() : width();
        // Drawn as a horizontal band; the vertical ruler swaps the axes.
        if (!horizontal_)
            painter.setTransform(QTransform(0, 1, 1, 0, 0, 0));
        painter.fillRect(0, 0, along, across, Role(tw::SystemColorRole::Window));
        painter.fillRect(0, 0, along, across - kFaceInset, Role(tw::SystemColorRole::ButtonFace));
        painter.fillRect(0, 0, along, kShadowStrip, Role(tw::SystemColorRole::ButtonShadow));
        painter.fillRect(0, 0, kShadowStrip, across, Role(tw::SystemColorRole::ButtonShadow));
        painter.setPen(QPen(Role(tw::SystemColorRole::WindowText), 0));
        painter.drawRect(0, 0, along - 1, across - 1);
        // The -1 moves the ticks one pixel on, so an unscrolled map has its zero tick at pixel 1,
        // not on the band's outline.
        const int32_t offset = (horizontal_ ? view_->GetHScrollPos() : view_->GetVScrollPos()) - 1;
        const int32_t zoom = horizontal_ ? view_->GetZoomX() : view_->GetZoomY();
        for (const RulerTick& tick : RulerTicks(along, across, zoom, offset, view_->GetScreenDpi()))
            painter.drawLine(tick.position, tick.start, tick.position, across);
    }

private:
    CLoomworkView* view_;
    bool horizontal_;
};

CRulerFrame::CRulerFrame(CLoomworkView* view, QWidget* parent)
    : QWidget(parent), view_(view), horizontal_(new Ruler(view, true, this)), vertical_(new Ruler(view, false, this)),
      corner_(new QWidget(this))
{
    // The frame becomes the view's Qt parent, so Arrange can place it in the frame's own
    // coordinates.
    view_->setParent(this);
    corner_->setAutoFillBackground(true);
    QPalette palette = corner_->palette();
    palette.setColor(QPalette::Window, Role(tw::SystemColorRole::ButtonFace));
    corner_->setPalette(palette);
    // Whatever the view shows anew, the rulers follow.
    view_->installEventFilter(this);
    SyncWithFlag();
}

void CRulerFrame::SyncWithFlag()
{
    shown_ = RulersOn();
    for (QWidget* part : {static_cast<QWidget*>(horizontal_), static_cast<QWidget*>(vertical_), corner_})
        part->setVisible(shown_);
    Arrange();
}

void CRulerFrame::Arrange()
{
    // With rulers shown, a frame of 300 x 200 gives the view 280 x 180 at (20, 20); hidden, the
    // view fills the frame. The bands are placed either way, and the lower bound of 0 covers a
    // frame smaller than a band.
    const int32_t inset = shown_ ? kThickness : 0;
    view_->setGeometry(inset, inset, std::max(width() - inset, 0), std::max(height() - inset, 0));
    horizontal_->setGeometry(kThickness, 0, std::max(width() - kThickness, 0), kThickness);
    vertical_->setGeometry(0, kThickness, kThickness, std::max(height() - kThickness, 0));
    corner_->setGeometry(0, 0, kThickness, kThickness);
}

void CRulerFrame::resizeEvent(QResizeEvent*)
{
    Arrange();
}

void CRulerFrame::showEvent(QShowEvent*)
{
    // Another view may have changed the flag meanwhile.
    if (shown_ != RulersOn())
        SyncWithFlag();
}

bool CRulerFrame::eventFilter(QObject* watched, QEvent* event)
{
    // update() only schedules a repaint, so the rulers are drawn after this event. The view's
    // paint event itself passes on through the base class.
    if (watched == view_ && event->type() == QEvent::Paint && shown_) {
        horizontal_->update();
        vertical_->update();
    }
    return QWidget::eventFilter(watched, event);
}
