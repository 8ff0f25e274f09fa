#pragma once
// The rulers round a map view: a horizontal one along its top and a vertical one along its left side,
// graduated in millimetres of the map at the current zoom. They sit outside the view's client area, so
// they never scroll with the map; whether they show is one flag of the main window for all views.
#include <QWidget>

#include <cstdint>
#include <vector>

class CLoomworkView;

// One tick: where it lies along the band and where across the band it starts (it runs to the far edge).
struct RulerTick {
    int32_t position = 0;
    int32_t start = 0;
    friend bool operator==(const RulerTick&, const RulerTick&) = default;
};

// A millimetre on the screen at the resolution, in pixels.
int32_t RulerUnit(int32_t dpi);
// The ticks of a band of that length and thickness at the zoom, scrolled by the offset: every 5 mm
// at a zoom of 50 % or less, else every millimetre with longer ticks every 5 and 10.
std::vector<RulerTick> RulerTicks(int32_t length, int32_t thickness, int32_t zoom, int32_t offset, int32_t dpi);

// Holds a map view with the rulers at its top and left while the main window's flag is set.
class CRulerFrame : public QWidget {
public:
    static constexpr int32_t kThickness = 20;

    explicit CRulerFrame(CLoomworkView* view, QWidget* parent = nullptr);

    // Shows or hides the rulers as the main window's flag says.
    void SyncWithFlag();
    bool RulersShown() const { return shown_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Ruler;
    void Arrange();

    CLoomworkView* view_;
    Ruler* horizontal_;
    Ruler* vertical_;
    QWidget* corner_;
    bool shown_ = false;
};
