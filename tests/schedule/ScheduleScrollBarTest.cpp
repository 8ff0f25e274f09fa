// The Gantt view's scroll bars report pointer movement to the window they sit in.
#include "schedule/ScheduleScrollBar.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <vector>

namespace {

struct Move {
    QPoint at;
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers modifiers;
};

// A window that notes the pointer movement it is told of, with or without a button held, as the
// Gantt view does.
class MoveRecorder : public QWidget {
public:
    MoveRecorder() { setMouseTracking(true); }

    std::vector<Move> moves;

protected:
    void mouseMoveEvent(QMouseEvent* event) override
    {
        moves.push_back({event->position().toPoint(), event->buttons(), event->modifiers()});
    }
};

void MoveOver(QWidget* bar, QPoint at, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    QMouseEvent move(QEvent::MouseMove, at, bar->mapToGlobal(at), Qt::NoButton, buttons, modifiers);
    QApplication::sendEvent(bar, &move);
    QCoreApplication::processEvents();
}

TEST(ScheduleScrollBar, MovementOverTheBarReachesTheWindowInItsCoordinates)
{
    MoveRecorder window;
    window.resize(400, 300);
    auto* horizontal = new CScheduleScrollBar(Qt::Horizontal, &window);
    horizontal->setGeometry(0, 280, 380, 20);
    auto* vertical = new CScheduleScrollBar(Qt::Vertical, &window);
    vertical->setGeometry(380, 0, 20, 280);

    MoveOver(horizontal, {35, 6}, Qt::LeftButton, Qt::ShiftModifier);
    MoveOver(vertical, {4, 100}, Qt::NoButton, Qt::ControlModifier);
    ASSERT_EQ(window.moves.size(), 2u);
    EXPECT_EQ(window.moves[0].at, QPoint(35, 286));
    EXPECT_EQ(window.moves[0].buttons, Qt::LeftButton);
    EXPECT_EQ(window.moves[0].modifiers, Qt::ShiftModifier);
    EXPECT_EQ(window.moves[1].at, QPoint(384, 100));
    EXPECT_EQ(window.moves[1].buttons, Qt::NoButton);
    EXPECT_EQ(window.moves[1].modifiers, Qt::ControlModifier);
    // Without a button pressed the bar is told of movement at all only when it tracks the mouse.
    EXPECT_TRUE(horizontal->hasMouseTracking());
}

} // namespace
