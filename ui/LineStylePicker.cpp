/*
 * Paints samples of line thicknesses, dash styles, pens and fill patterns, and lets the user pick
 * one from a popup of rows. ValuesOfKind turns a sample kind into its list of values, which
 * supplies both the popup's rows and the button's face. A chosen row travels back through
 * IndexOfRow as an index, which the button stores and announces. Popup and button both draw
 * through PaintSample, so a choice looks alike in either place.
 */
#include "ui/LineStylePicker.h"

#include "platform/DeviceContext.h"
#include "platform/SystemColors.h"
#include "schedule/ScheduleDrawing.h"

#include <QPainter>

#include <algorithm>

namespace {

tw::ColorRef WindowTextColor()
{
    return tw::SystemColor(tw::SystemColorRole::WindowText);
}

// Halves the height in integers: top 2 and bottom 17 give 2 + 7 = 9.
int32_t MiddleLine(const tw::Rect& r)
{
    return r.top + (r.bottom - r.top) / 2;
}

// The values a picker of that kind offers, and the kind of its rows.
std::vector<int32_t> ValuesOfKind(int32_t kind)
{
    switch (kind) {
    case SAMPLE_THICKNESS:
        return {kThicknessValues.begin(), kThicknessValues.end()};
    case SAMPLE_PATTERN:
    case SAMPLE_PEN: {
        // A pattern's or pen's value is its own index, so the list just counts: 0 to 7 for
        // patterns, 0 to 2 for pens.
        std::vector<int32_t> values(size_t(kind == SAMPLE_PATTERN ? kPatternCount : kPenChoices));
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = int32_t(i);
        return values;
    }
    default:
        return {kDashStyles.begin(), kDashStyles.end()};
    }
}

int32_t RowKindOf(int32_t kind)
{
    // Folds an unlisted kind into SAMPLE_DASH, in step with the default case of ValuesOfKind, so
    // that dash values are also drawn and looked up as dashes.
    return kind == SAMPLE_THICKNESS || kind == SAMPLE_PATTERN || kind == SAMPLE_PEN ? kind : SAMPLE_DASH;
}

// The value a button of that kind shows for an index; none outside its choices.
std::optional<int32_t> ValueAtIndex(int32_t kind, int32_t index)
{
    const std::vector<int32_t> values = ValuesOfKind(kind);
    // A button starts at index -1, so the negative test must come before the cast to size_t. For
    // thicknesses, index 4 gives 8 and index 6 gives none.
    if (index < 0 || index >= int32_t(values.size()))
        return std::nullopt;
    return values[size_t(index)];
}

template <size_t N>
int32_t PositionIn(const std::array<int32_t, N>& values, int32_t value)
{
    const auto* found = std::find(values.begin(), values.end(), value);
    return found == values.end() ? -1 : int32_t(found - values.begin());
}

} // namespace

void DrawThicknessSample(tw::DeviceContext& dc, const tw::Rect& r, int32_t thickness)
{
    const int32_t c = MiddleLine(r);
    if (thickness == 0) {
        dc.MoveTo(r.left, c);
        dc.LineTo(r.right, c);
        return;
    }
    // Half-heights above and below the middle line; 16 is drawn 14 pixels thick.
    struct Band {
        int32_t value, above, below;
    };
    // A band reaches from c - above to c + below: with c = 10, thickness 4 fills from 8 to 12. A
    // thickness missing from the table draws nothing.
    constexpr std::array<Band, 5> kBands = {{{1, 1, 0}, {2, 1, 1}, {4, 2, 2}, {8, 4, 4}, {16, 7, 7}}};
    for (const Band& band : kBands)
        if (band.value == thickness)
            dc.FillSolidRect({r.left, c - band.above, r.right, c + band.below}, WindowTextColor());
}

void DrawDashSample(tw::DeviceContext& dc, const tw::Rect& r, int32_t penStyle)
{
    const int32_t c = MiddleLine(r);
    // The pen has width 0, so strokes at c - 1, c and c + 1 together give the sample its body. The
    // caller's pen is selected again afterwards.
    const tw::LogPen old = dc.SelectPen({penStyle, 0, WindowTextColor()});
    for (int32_t y = c - 1; y <= c + 1; ++y) {
        dc.MoveTo(r.left, y);
        dc.LineTo(r.right, y);
    }
    dc.SelectPen(old);
}

void DrawPenSample(tw::DeviceContext& dc, const tw::Rect& r, int32_t index)
{
    // Index 0 leaves the rectangle untouched; 1 is odd and draws solid, 2 draws dotted.
    if (index == 0)
        return;
    DrawDashSample(dc, r, index % 2 == 1 ? tw::PS_SOLID : tw::PS_DOT);
}

int MakePatternBitmap(int32_t pattern, QImage* bitmap, tw::ColorRef color)
{
    if (!bitmap)
        return 0;
    *bitmap = SchedulePatternTile(pattern, color);
    return 1;
}

void FillWithPattern(tw::DeviceContext& dc, const tw::Rect& r, int32_t pattern)
{
    QImage tile;
    MakePatternBitmap(pattern, &tile, 0);
    if (tile.isNull())
        return;
    // The rectangle is converted to device pixels and the transform dropped, so the tile repeats
    // at its own pixel size instead of being scaled with the drawing. The save and restore keep
    // the caller's transform.
    const tw::Rect device = dc.LPtoDP(r);
    QPainter& painter = dc.Painter();
    painter.save();
    painter.resetTransform();
    painter.fillRect(QRect(device.left, device.top, device.Width(), device.Height()), QBrush(tile));
    painter.restore();
}

void DrawSample(tw::DeviceContext& dc, const tw::Rect& r, int32_t rowKind, int32_t value)
{
    switch (rowKind) {
    case SAMPLE_THICKNESS:
        DrawThicknessSample(dc, r, value);
        break;
    case SAMPLE_PATTERN:
        FillWithPattern(dc, r, value);
        break;
    case SAMPLE_PEN:
        DrawPenSample(dc, r, value);
        break;
    default:
        DrawDashSample(dc, r, value);
        break;
    }
}

namespace {

// Paints a sample into the widget's painter through a picture of the rectangle's size.
void PaintSample(QPainter& painter, const QRect& where, int32_t rowKind, int32_t value)
{
    // A very small button leaves no room inside its frames, and an image of empty size cannot be
    // painted on.
    if (where.isEmpty())
        return;
    QImage picture(where.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        // The inner block ends the device context before the finished picture is drawn. The
        // transparent start lets a row's highlight show around the lines.
        tw::DeviceContext dc(&picture);
        DrawSample(dc, {0, 0, where.width(), where.height()}, rowKind, value);
    }
    painter.drawImage(where.topLeft(), picture);
}

} // namespace

CHCustomBar::CHCustomBar(int32_t sampleKind, int32_t selectedIndex, CHCustomButton* owner, QWidget* parent)
    : CPickerBar(parent), sampleKind_(sampleKind), selectedIndex_(selectedIndex), owner_(owner)
{
    Rebuild();
}

void CHCustomBar::Rebuild()
{
    rows_.clear();
    const std::vector<int32_t> values = ValuesOfKind(sampleKind_);
    const QSize size = CalcSize();
    for (size_t i = 0; i < values.size(); ++i) {
        CICustomButton row;
        row.rowKind = RowKindOf(sampleKind_);
        row.value = values[i];
        row.highlighted = int32_t(i) == selectedIndex_;
        // Rows are kRowHeight - 2 = 16 pixels apart and equally high, so row 2 starts at 4 + 2 *
        // 16 = 36.
        row.rect = QRect(kMargin, kMargin + int(i) * (kRowHeight - 2), size.width() - 2 * kMargin, kRowHeight - 2);
        rows_.push_back(row);
    }
    setFixedSize(size);
    update();
}

QSize CHCustomBar::CalcSize() const
{
    const int rows = int(ValuesOfKind(sampleKind_).size());
    // The popup is as wide as its button plus the margins. Six thicknesses need a height of 6 * 16
    // + 2 * 4 = 104.
    const int width = owner_ ? owner_->width() : 100;
    return {width + 2 * kMargin, rows * (kRowHeight - 2) + 2 * kMargin};
}

int32_t CHCustomBar::IndexOfRow(const CICustomButton& row)
{
    switch (row.rowKind) {
    case SAMPLE_THICKNESS:
        return PositionIn(kThicknessValues, row.value);
    case SAMPLE_PATTERN:
    case SAMPLE_PEN:
        return row.value;
    default:
        return PositionIn(std::array<int32_t, 5>{0, 1, 2, 3, 4}, row.value);
    }
}

bool CHCustomBar::OnSendCommand(int index)
{
    if (index < 0 || index >= int(rows_.size()))
        return false;
    // Index and owner are copied first, so no member of the bar is read after ClosePopup. A click
    // outside the rows has already returned and leaves the popup open.
    const int32_t chosen = IndexOfRow(rows_[size_t(index)]);
    CHCustomButton* owner = owner_;
    ClosePopup();
    if (owner)
        owner->UpdateSelection(chosen);
    return true;
}

void CHCustomBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    for (size_t i = 0; i < rows_.size(); ++i) {
        const CICustomButton& row = rows_[i];
        if (row.highlighted)
            painter.fillRect(row.rect, palette().color(QPalette::Midlight));
        // The selected row gets fill and frame, the hot one only the frame.
        if (row.highlighted || int(i) == HotCell()) {
            painter.setPen(palette().color(QPalette::Highlight));
            painter.drawRect(row.rect.adjusted(0, 0, -1, -1));
        }
        PaintSample(painter, row.rect.adjusted(1, 1, -1, -1), row.rowKind, row.value);
    }
}

CHCustomButton::CHCustomButton(int32_t kind, QWidget* parent) : CPickerButton(parent), sampleKind(kind) {}

void CHCustomButton::SetSampleKind(int32_t kind)
{
    sampleKind = kind;
    update();
}

void CHCustomButton::SetSelection(int32_t index)
{
    selectedIndex = index;
    update();
}

void CHCustomButton::UpdateSelection(int32_t index)
{
    selectedIndex = index;
    // The index is stored and the face repainted before the signal goes out, so a receiver finds
    // both up to date.
    repaint();
    emit clicked(false);
}

void CHCustomButton::ShowPopup()
{
    // The bar is made inside the function passed on, so it takes the kind and index that hold when
    // that function runs.
    TogglePopup([this] { return new CHCustomBar(sampleKind, selectedIndex, this); });
}

void CHCustomButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawFace(painter);
    QRect sample = SamplePart().adjusted(2, 2, -2, -2);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(sample.adjusted(0, 0, -1, -1));
    sample.adjust(2, 2, -2, -2);
    // An index outside the kind's choices shows an empty sample.
    if (const std::optional<int32_t> value = ValueAtIndex(sampleKind, selectedIndex))
        PaintSample(painter, sample, RowKindOf(sampleKind), *value);
    DrawFocus(painter);
}
