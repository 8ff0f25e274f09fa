/*
 * Two arrow buttons and the buddy's Up and Down keys all lead to Step, which reads the current
 * number, works out the change and passes it to the delta handler or to SetPosition. The buddy's
 * text takes precedence over the stored position, so a number just typed is the starting point of
 * the next step.
 */
#include "platform/UpDownControl.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

namespace tw {

namespace {

constexpr int kRepeatDelayMs = 400;
constexpr int kRepeatIntervalMs = 60;

} // namespace

UpDownControl::UpDownControl(QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this))
{
    const std::pair<QToolButton*, int32_t> arrows[] = {{up_, 1}, {down_, -1}};
    for (const auto& [button, direction] : arrows) {
        button->setArrowType(direction > 0 ? Qt::UpArrow : Qt::DownArrow);
        button->setAutoRepeat(true);
        button->setAutoRepeatDelay(kRepeatDelayMs);
        button->setAutoRepeatInterval(kRepeatIntervalMs);
        // Clicking an arrow leaves the keyboard focus where it was, for instance in the buddy.
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QToolButton::pressed, this, [this] { pressedAt_ = QDateTime::currentMSecsSinceEpoch(); });
        connect(button, &QToolButton::clicked, this,
                [this, direction = direction] { Step(direction, QDateTime::currentMSecsSinceEpoch() - pressedAt_); });
    }
}

void UpDownControl::SetRange(int32_t lower, int32_t upper)
{
    // Bounds given in reverse order are swapped, since std::clamp needs lower <= upper. Narrowing
    // the range moves the stored position but neither rewrites the buddy's text nor emits the
    // signal.
    lower_ = std::min(lower, upper);
    upper_ = std::max(lower, upper);
    position_ = std::clamp(position_, lower_, upper_);
}

int32_t UpDownControl::Position() const
{
    if (buddy_) {
        bool ok = false;
        const int32_t typed = buddy_->text().trimmed().toInt(&ok);
        // Typed numbers are clamped only in the answer; the text stays as typed. Empty or
        // non-numeric text falls through to the stored position.
        if (ok)
            return std::clamp(typed, lower_, upper_);
    }
    return position_;
}

void UpDownControl::SetPosition(int32_t position)
{
    position_ = std::clamp(position, lower_, upper_);
    if (buddy_)
        buddy_->setText(QString::number(position_));
    // Emitted on every call, even when the clamped position is the same as before.
    emit PositionChanged(position_);
}

void UpDownControl::SetBuddy(QLineEdit* buddy)
{
    if (buddy_)
        buddy_->removeEventFilter(this);
    buddy_ = buddy;
    if (buddy_)
        buddy_->installEventFilter(this);
}

int32_t UpDownControl::AcceleratedStep(const std::vector<Acceleration>& steps, int64_t heldMs)
{
    int32_t step = 1;
    // The last entry whose time has been reached wins, so entries must be in ascending order of
    // seconds. With {2, 5} and {5, 20}, 3000 ms gives 5 and 6000 ms gives 20.
    for (const Acceleration& a : steps)
        if (heldMs >= int64_t(a.seconds) * 1000)
            step = a.step;
    return step;
}

void UpDownControl::Step(int32_t direction, int64_t heldMs)
{
    const int32_t delta = direction * AcceleratedStep(acceleration_, heldMs);
    const int32_t position = Position();
    // A handler gets the unclamped change and must set the position itself; no signal is emitted
    // otherwise. Without one, 98 + 5 in a range up to 100 ends at 100.
    if (deltaHandler_)
        deltaHandler_(position, delta);
    else
        SetPosition(position + delta);
}

bool UpDownControl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == buddy_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? 1 : -1);
            // The key is consumed here, so the edit does not act on it as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void UpDownControl::resizeEvent(QResizeEvent*)
{
    // The lower arrow takes the odd pixel: a height of 21 is split into 10 and 11.
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    down_->setGeometry(0, half, width(), height() - half);
}

} // namespace tw
