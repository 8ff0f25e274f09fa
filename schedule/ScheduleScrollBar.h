#pragma once
// The Gantt view's own scroll bars. They pass pointer movement on to the window they sit in, so that
// dragging a bar and scrolling near an edge go on while the pointer is over a scroll bar.
#include <QScrollBar>

class CScheduleScrollBar : public QScrollBar {
    Q_OBJECT

public:
    explicit CScheduleScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
};
