#pragma once
// The Gantt view's own scroll bars. They pass pointer movement on to the window they sit in, so that
// dragging a bar and scrolling near an edge go on while the pointer is over a scroll bar.
#include <QScrollBar>

#include <cstdint>

// What a scroll asks for, as the bars and the wheel of the schedule panes send it.
enum ScrollRequest : int32_t {
    SB_LINEUP = 0, // line left on a horizontal bar
    SB_LINEDOWN = 1,
    SB_PAGEUP = 2,
    SB_PAGEDOWN = 3,
    SB_THUMBPOSITION = 4,
    SB_THUMBTRACK = 5,
    SB_TOP = 6,
    SB_BOTTOM = 7,
    SB_ENDSCROLL = 8,
};
// The request of a slider action (QAbstractSlider::SliderAction); SB_ENDSCROLL for one that moves nothing.
ScrollRequest RequestOfAction(int action);
// Where a request leaves a position that runs from 0 to last, a page being that many steps; a request
// that moves nothing leaves it where it is.
int32_t ScrolledPosition(int32_t request, int32_t position, int32_t last, int32_t page, int32_t thumb);

class CScheduleScrollBar : public QScrollBar {
    Q_OBJECT

public:
    explicit CScheduleScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
};
