#pragma once
// The line-style picker of the dialogs: a button showing a sample of the chosen thickness, fill
// pattern, pen or dash style, whose popup offers one row per choice. A choice stores its index in the
// button and notifies the dialog, as a click does. The sample painters also serve the pattern bitmaps.
#include "platform/DrawingTypes.h"
#include "platform/Geometry.h"
#include "ui/PickerBar.h"
#include "ui/PickerButton.h"

#include <QImage>

#include <array>
#include <vector>

namespace tw {
class DeviceContext;
}

// What a picker offers; any kind not listed here offers the dash styles.
enum SampleKind : int32_t { SAMPLE_THICKNESS = 0, SAMPLE_DASH = 1, SAMPLE_PATTERN = 2, SAMPLE_PEN = 4 };
// The thicknesses offered, by index.
inline constexpr std::array<int32_t, 6> kThicknessValues = {0, 1, 2, 4, 8, 16};
inline constexpr std::array<int32_t, 5> kDashStyles = {tw::PS_SOLID, tw::PS_DASH, tw::PS_DOT, tw::PS_DASHDOT,
                                                      tw::PS_DASHDOTDOT};
inline constexpr int kPatternCount = 8;
inline constexpr int kPenChoices = 3; // none, solid, dotted

// The sample painters, in the window-text colour, about the rectangle's middle line.
void DrawThicknessSample(tw::DeviceContext& dc, const tw::Rect& r, int32_t thickness);
void DrawDashSample(tw::DeviceContext& dc, const tw::Rect& r, int32_t penStyle);
void DrawPenSample(tw::DeviceContext& dc, const tw::Rect& r, int32_t index);
void FillWithPattern(tw::DeviceContext& dc, const tw::Rect& r, int32_t pattern);
// Replaces the bitmap by the 8 x 8 tile of the pattern in the colour on white; 0 without a bitmap.
int MakePatternBitmap(int32_t pattern, QImage* bitmap, tw::ColorRef color);
// The sample of a row of that kind with that value.
void DrawSample(tw::DeviceContext& dc, const tw::Rect& r, int32_t rowKind, int32_t value);

// One row of the popup: its kind and the value it offers.
struct CICustomButton {
    int32_t rowKind = SAMPLE_DASH;
    int32_t value = 0;
    bool highlighted = false;
    QRect rect;
};

class CHCustomButton;

class CHCustomBar : public CPickerBar {
    Q_OBJECT
public:
    static constexpr int kMargin = 4;
    static constexpr int kRowHeight = 18;

    CHCustomBar(int32_t sampleKind, int32_t selectedIndex, CHCustomButton* owner, QWidget* parent = nullptr);

    void Rebuild();
    QSize CalcSize() const;
    const std::vector<CICustomButton>& Rows() const { return rows_; }
    bool OnSendCommand(int index) override;
    // The index a row's value is stored as: its place among the thicknesses or dash styles, or the value.
    static int32_t IndexOfRow(const CICustomButton& row);

    QSize sizeHint() const override { return CalcSize(); }

protected:
    int CellCount() const override { return int(rows_.size()); }
    QRect CellRect(int index) const override { return rows_.at(size_t(index)).rect; }
    bool IsChoosable(int) const override { return true; }
    void paintEvent(QPaintEvent* event) override;

private:
    int32_t sampleKind_;
    int32_t selectedIndex_;
    CHCustomButton* owner_;
    std::vector<CICustomButton> rows_;
};

class CHCustomButton : public CPickerButton {
    Q_OBJECT
public:
    explicit CHCustomButton(int32_t sampleKind, QWidget* parent = nullptr);

    void SetSampleKind(int32_t kind);
    // Shows an index without telling the dialog.
    void SetSelection(int32_t index);
    // Stores the index and tells the dialog, even when it is the current one.
    void UpdateSelection(int32_t index);
    void ShowPopup() override;

    int32_t sampleKind;
    int32_t selectedIndex = -1;

protected:
    void paintEvent(QPaintEvent* event) override;
};
