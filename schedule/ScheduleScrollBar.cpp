/*
 * Translates slider actions into scroll requests and requests into new positions, and passes
 * pointer movement over a bar to its parent. The two functions keep no state: the caller supplies
 * the position and its limits and applies the result.
 */
#include "schedule/ScheduleScrollBar.h"

#include <algorithm>

#include <QCoreApplication>
#include <QMouseEvent>

CScheduleScrollBar::CScheduleScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent)
{
    // Movement without a pressed button reaches the bar only when it asks for it.
    setMouseTracking(true);
}

void CScheduleScrollBar::mouseMoveEvent(QMouseEvent* event)
{
    if (QWidget* owner = parentWidget()) {
        const QPointF at = mapTo(owner, event->position());
        // The event queue owns the new event and delivers it after this handler has returned, with
        // the position in the parent's coordinates.
        QCoreApplication::postEvent(owner, new QMouseEvent(QEvent::MouseMove, at, mapToGlobal(event->position()),
                                                           event->button(), event->buttons(), event->modifiers()));
    }
    QScrollBar::mouseMoveEvent(event);
}

ScrollRequest RequestOfAction(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        return SB_LINEUP;
    case QAbstractSlider::SliderSingleStepAdd:
        return SB_LINEDOWN;
    case QAbstractSlider::SliderPageStepSub:
        return SB_PAGEUP;
    case QAbstractSlider::SliderPageStepAdd:
        return SB_PAGEDOWN;
    case QAbstractSlider::SliderToMinimum:
        return SB_TOP;
    case QAbstractSlider::SliderToMaximum:
        return SB_BOTTOM;
    case QAbstractSlider::SliderMove:
        return SB_THUMBTRACK;
    default:
        return SB_ENDSCROLL;
    }
}

// Expects last to be 0 or more, since the clamp needs its lower bound not above the upper one.
// With last 10 and page 4, a page down from 8 gives min(10, 12) = 10 and a page up from 2 gives
// max(0, -2) = 0.
int32_t ScrolledPosition(int32_t request, int32_t position, int32_t last, int32_t page, int32_t thumb)
{
    switch (request) {
    case SB_LINEUP: return std::max(0, position - 1);
    case SB_LINEDOWN: return std::min(last, position + 1);
    case SB_PAGEUP: return std::max(0, position - page);
    case SB_PAGEDOWN: return std::min(last, position + page);
    case SB_TOP: return 0;
    case SB_BOTTOM: return last;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: return std::clamp(thumb, 0, last);
    default: return position;
    }
}
