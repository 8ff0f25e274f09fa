#pragma once
// The small pair of arrows that steps a number up and down, usually beside the edit that shows it
// (its buddy). The number lives in the buddy's text when there is one, so typing and stepping agree.
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

class QLineEdit;
class QToolButton;

namespace tw {

class UpDownControl : public QWidget {
    Q_OBJECT
public:
    // After holding an arrow for that many seconds, each step moves by that much.
    struct Acceleration {
        int32_t seconds;
        int32_t step;
    };
    // Decides a step itself in place of the usual clamped one: the position and the change asked for.
    using DeltaHandler = std::function<void(int32_t position, int32_t delta)>;

    explicit UpDownControl(QWidget* parent = nullptr);

    void SetRange(int32_t lower, int32_t upper);
    int32_t Lower() const { return lower_; }
    int32_t Upper() const { return upper_; }
    // The buddy's number when it holds one, kept within the range; else the last position set.
    int32_t Position() const;
    // Kept within the range and shown in the buddy.
    void SetPosition(int32_t position);
    // The edit that shows the number; its Up and Down keys step too.
    void SetBuddy(QLineEdit* buddy);
    QLineEdit* Buddy() const { return buddy_; }
    void SetAcceleration(std::vector<Acceleration> steps) { acceleration_ = std::move(steps); }
    void SetDeltaHandler(DeltaHandler handler) { deltaHandler_ = std::move(handler); }

    // One step up (1) or down (-1), as large as the acceleration gives for an arrow held that long.
    void Step(int32_t direction, int64_t heldMs = 0);
    // The step for an arrow held that long: 1 until the first acceleration's time.
    static int32_t AcceleratedStep(const std::vector<Acceleration>& steps, int64_t heldMs);

signals:
    void PositionChanged(int32_t position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* up_;
    QToolButton* down_;
    QLineEdit* buddy_ = nullptr;
    int32_t lower_ = 0;
    int32_t upper_ = 100;
    int32_t position_ = 0;
    std::vector<Acceleration> acceleration_;
    DeltaHandler deltaHandler_;
    qint64 pressedAt_ = 0;
};

} // namespace tw
