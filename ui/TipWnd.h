#pragma once
// The program's own tooltip: a small popup near the pointer that shows a text once the pointer has
// rested over a hot rectangle of its host window for the delay, and goes when the pointer leaves it.
// The hosts decide what is hot; the tip waits, measures, places, paints and watches the pointer.
#include "sheet/TipPopup.h"

#include <QBasicTimer>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <string_view>

class CTipWnd;

// The popup window of a tip.
class CTipWindow : public QWidget {
public:
    CTipWindow(CTipWnd& tip, QWidget* host);

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    CTipWnd& tip_;
};

class CTipWnd : public TipPopup {
public:
    static constexpr int32_t kDelayMs = 200;
    static constexpr int32_t kPollMs = 100;
    static constexpr int32_t kMaxWidth = 300;
    static constexpr int32_t kMaxLines = 10;

    CTipWnd() = default;
    CTipWnd(const CTipWnd&) = delete;
    CTipWnd& operator=(const CTipWnd&) = delete;
    ~CTipWnd() override;

    // Creates the hidden popup for the host window; 0 for a null host.
    int32_t CreatePopup(QWidget* hostWindow);
    bool Exists() const override { return !window_.isNull(); }
    // The text (CP949), tabs made blanks.
    void SetText(std::string_view value) override;
    // Arms the tip for a hot rectangle of the host (client pixels); the same rectangle again does not
    // restart the delay.
    void ArmForRect(const tw::Rect& r) override;
    void HideTip() override;

    // What the timers do: the delay ran out (1), the pointer is watched (2).
    void OnDelayElapsed();
    void OnPoll();
    // Measures the text and places the tip below the anchor within the work area.
    void ComputeWindowRect();
    void Paint(QPainter& painter, const QRect& client) const;

    QWidget* GetWindow() const { return window_.data(); }
    bool IsShown() const { return shown_ != 0; }
    tw::Rect GetHotRect() const { return hotRect_; }
    tw::Rect GetWindowRect() const { return windowRect_; }
    int32_t GetCutLineHeight() const { return cutLineHeight_; }
    int32_t GetLineHeight() const { return lineHeight_; }
    const QString& GetText() const { return text_; }
    // Where the pointer was when the tip showed (screen pixels); set before measuring to place a tip.
    void SetAnchor(tw::Point p) { anchor_ = p; }

private:
    friend class CTipWindow;
    QFont TipFont() const;
    // The pointer, in the host's client pixels, lies in the hot rectangle.
    bool PointerInHotRect() const;

    QPointer<QWidget> host_;
    int32_t delay_ = kDelayMs;
    tw::Point anchor_;
    tw::Rect hotRect_;
    tw::Rect windowRect_;
    int32_t shown_ = 0;
    int32_t cutLineHeight_ = -1;
    int32_t lineHeight_ = 0;
    QString text_;
    QPointer<CTipWindow> window_;
    QBasicTimer delayTimer_;
    QBasicTimer pollTimer_;
};
