/*
 * Shows a text tip near the pointer once it has rested in a hot rectangle of a host widget.
 * CreatePopup must come first; ArmForRect then starts a delay, after which the tip is measured,
 * placed and shown, and a second timer watches for the pointer leaving. The logic sits in CTipWnd,
 * while CTipWindow only passes on its paint, timer and mouse events. Hot rectangles are in host
 * coordinates, the anchor and window rectangle in screen coordinates.
 */
#include "ui/TipWnd.h"

#include "platform/ResourceStrings.h"
#include "platform/TextCodec.h"

#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace {

constexpr uint32_t kTipFaceString = 61626;
constexpr int kTipFontPixels = 12;
const QColor kTextTipColour(255, 255, 231);

} // namespace

CTipWindow::CTipWindow(CTipWnd& tip, QWidget* host) : QWidget(host, Qt::ToolTip | Qt::FramelessWindowHint), tip_(tip)
{
    // The tip must not take the focus from the window the user is working in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setMouseTracking(true);
    resize(0, 0);
}

void CTipWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    tip_.Paint(painter, rect());
}

// Both timers are started with this window as their receiver, so their events arrive here and are
// told apart by id.
void CTipWindow::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == tip_.delayTimer_.timerId())
        tip_.OnDelayElapsed();
    else if (event->timerId() == tip_.pollTimer_.timerId())
        tip_.OnPoll();
    else
        QWidget::timerEvent(event);
}

void CTipWindow::mouseMoveEvent(QMouseEvent*)
{
    // The pointer on the tip itself hides it.
    tip_.HideTip();
}

CTipWnd::~CTipWnd()
{
    delete window_.data();
}

// Replaces an earlier window. A null host returns 0 and leaves the former host and window in
// place.
int32_t CTipWnd::CreatePopup(QWidget* hostWindow)
{
    if (!hostWindow)
        return 0;
    host_ = hostWindow;
    delete window_.data();
    window_ = new CTipWindow(*this, hostWindow);
    window_->hide();
    return 1;
}

// Neither measures nor repaints: the size is worked out when the delay ends, so the text should be
// set before then.
void CTipWnd::SetText(std::string_view value)
{
    text_ = tw::FromAnsi(value);
    text_.replace(QLatin1Char('\t'), QLatin1Char(' '));
}

void CTipWnd::ArmForRect(const tw::Rect& r)
{
    // Arming the same rectangle again does nothing, so calls repeated on every mouse move do not
    // restart the delay.
    if (window_.isNull() || r == hotRect_)
        return;
    // Must precede the assignment below, because HideTip empties hotRect_.
    if (shown_)
        HideTip();
    hotRect_ = r;
    delayTimer_.start(delay_, window_.data());
}

void CTipWnd::HideTip()
{
    if (window_.isNull())
        return;
    delayTimer_.stop();
    pollTimer_.stop();
    // Kept for the host's repaint, as the rectangle is emptied next; emptying it lets the same
    // rectangle be armed again.
    const tw::Rect former = hotRect_;
    hotRect_.SetEmpty();
    shown_ = 0;
    window_->hide();
    // The host repaints what the tip may have covered.
    if (host_)
        host_->update(QRect(former.left, former.top, former.Width(), former.Height()));
}

bool CTipWnd::PointerInHotRect() const
{
    if (!host_)
        return false;
    const QPoint p = host_->mapFromGlobal(QCursor::pos());
    return hotRect_.Contains({p.x(), p.y()});
}

void CTipWnd::OnDelayElapsed()
{
    // The timer would repeat, so stopping it here makes the delay fire once.
    delayTimer_.stop();
    pollTimer_.stop();
    if (!host_ || !PointerInHotRect())
        return;
    const QPoint pointer = QCursor::pos();
    anchor_ = {pointer.x(), pointer.y()};
    shown_ = 1;
    // Needs anchor_ set above, and leaves windowRect_ and cutLineHeight_ for the window and Paint.
    ComputeWindowRect();
    window_->setGeometry(windowRect_.left, windowRect_.top, windowRect_.Width(), windowRect_.Height());
    window_->show();
    window_->raise();
    window_->update();
    pollTimer_.start(kPollMs, window_.data());
}

void CTipWnd::OnPoll()
{
    if (host_ && !PointerInHotRect())
        HideTip();
}

// Measuring and painting both take the font from here; different fonts would make the text miss
// its rectangle.
QFont CTipWnd::TipFont() const
{
    QFont font(tw::LoadResourceString(kTipFaceString).value_or(QStringLiteral("굴림")));
    font.setPixelSize(kTipFontPixels);
    font.setWeight(QFont::Normal);
    font.setStyleHint(QFont::Serif);
    return font;
}

void CTipWnd::ComputeWindowRect()
{
    const QFontMetrics metrics(TipFont());
    int32_t width = 0;
    int32_t count = 0;
    lineHeight_ = 0;
    for (const QString& line : text_.split(QStringLiteral("\r\n"))) {
        int32_t w = metrics.horizontalAdvance(line);
        if (w > width) {
            // A line wider than the tip wraps over as many lines as it needs.
            if (w > kMaxWidth) {
                // Counts only the extra lines, as ++count below adds the first. Were the limit
                // 300, a width of 650 would add 2 and make 3 lines, and 600 would add 1 and make
                // 2. The tip's width never passes the limit, so every over-wide line gets here.
                count += w % kMaxWidth == 0 ? w / kMaxWidth - 1 : w / kMaxWidth;
                w = kMaxWidth;
            }
            width = w;
        }
        lineHeight_ = std::max(lineHeight_, int32_t(metrics.height()));
        ++count;
    }
    if (count > kMaxLines) {
        // The additional line is room for the row of dots; a cutLineHeight_ of -1 tells Paint that
        // nothing was cut.
        count = kMaxLines + 1;
        cutLineHeight_ = lineHeight_;
    } else {
        cutLineHeight_ = -1;
    }
    tw::Rect r{anchor_.x, anchor_.y + 20, anchor_.x + width, anchor_.y + 20 + lineHeight_ * count};
    // This margin of 2 pixels is the one Paint takes off again before drawing the text.
    r.Inflate(2, 2);

    const QScreen* screen = QGuiApplication::screenAt(QPoint(anchor_.x, anchor_.y));
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const int32_t areaRight = area.x() + area.width();
    const int32_t areaBottom = area.y() + area.height();
    if (r.right > areaRight)
        r.Offset(areaRight - r.right, 0);
    // With the area ending at 1040, the pointer at 1030 and a tip 40 high, the tip spans 1048 to
    // 1088 and is moved up to 1000 to 1040. That covers the pointer, so it moves another 30 up and
    // ends at 1010.
    if (r.bottom > areaBottom) {
        r.Offset(0, areaBottom - r.bottom);
        // Moved up over the pointer, it goes on up to end 20 pixels above it.
        if (r.Contains(anchor_))
            r.Offset(0, anchor_.y - 20 - r.bottom);
    }
    windowRect_ = r;
}

void CTipWnd::Paint(QPainter& painter, const QRect& client) const
{
    painter.fillRect(client, kTextTipColour);
    painter.setPen(Qt::black);
    // An outline is drawn one pixel beyond the rectangle's width and height, so one is taken off
    // to keep it inside the window.
    painter.drawRect(client.adjusted(0, 0, -1, -1));
    if (!shown_)
        return;
    painter.setFont(TipFont());
    QRect area = client.adjusted(2, 2, -2, -2);
    if (cutLineHeight_ >= 0) {
        // QRect's bottom() is the last row inside, hence the + 1. With rows 2 to 61 and a line of
        // 12 the dots take 50 to 61 and the text ends at 49.
        const QRect last(area.left(), area.bottom() + 1 - cutLineHeight_, area.width(), cutLineHeight_);
        area.setBottom(area.bottom() - cutLineHeight_);
        painter.drawText(last, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("........"));
    }
    QString shownText = text_;
    shownText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    painter.save();
    // Keeps the lines that do not fit from running into the row of dots.
    painter.setClipRect(area);
    painter.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, shownText);
    painter.restore();
}
