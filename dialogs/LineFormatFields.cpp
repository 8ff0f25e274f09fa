/*
 * Carries format values between map objects and dialog controls by way of members, each field with
 * a state that decides whether it is loaded and written. The exchange methods read an object into
 * the members when the step is null, and otherwise write the fields marked for it under that step.
 * Attaching puts the buttons in place, fills them from the members and connects handlers that
 * store each choice and mark its field. So loading must come before attaching. The custom
 * thickness boxes only mark their fields; their numbers come back through the data exchange.
 */
#include "dialogs/LineFormatFields.h"

#include "dialogs/FormatFields.h"
#include "dialogs/GradientDlg.h"
#include "model/BranchLine.h"
#include "model/RelationLine.h"
#include "model/Topic.h"
#include "model/TopicProperties.h"
#include "platform/DialogBuilder.h"
#include "platform/ResourceStrings.h"
#include "platform/UpDownControl.h"
#include "shapes/NodeShape.h"
#include "ui/LineStylePicker.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr uint32_t kTransparentString = 117;
constexpr uint32_t kGradientString = 62044;
// The first element of a gradient block holds this when there is no gradient.
constexpr int kFillModeOff = 0;

// The line's colour as the dialogs show it: RGB with red in the low byte.
tw::ColorRef RgbOf(uint32_t argb)
{
    // 0xFF102030 has red 0x10, green 0x20 and blue 0x30 and becomes 0x302010. The alpha byte is
    // lost here, so visibility has to be taken from the original value.
    return tw::MakeColorRef(uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb));
}

bool IsInvisible(uint32_t argb)
{
    // Only alpha zero counts as hidden; a line with alpha 0x80 is still a visible one.
    return (argb >> 24) == 0;
}

// Shows a picker's cell, the first one when the value matched none.
void ShowCell(CHCustomButton& picker, int32_t kind, int32_t cell)
{
    picker.SetSampleKind(kind);
    // Only the display falls back to the first cell. The caller's member keeps its negative value
    // until the user picks a cell.
    picker.SetSelection(cell < 0 ? 0 : cell);
}

} // namespace

void CShapeFormatFields::ExchangeShape(CTopic& topic, const CNodeShape& shape, CUndoStep* step)
{
    if (!step) {
        if (tw::IsFieldLoaded(states[OUTLINE_COLOR]))
            outlineColor = shape.lineColor;
        if (tw::IsFieldLoaded(states[FILL])) {
            // A shape without a fill leaves fillColor and fillStyle as they were, so the button
            // still has a colour and a gradient to start from.
            fillNone = shape.fillStyle == kFillNone;
            if (!fillNone && shape.gradient[0] != kFillModeOff) {
                fillStyle = shape.gradient;
            } else if (!fillNone) {
                // Clearing the first element is enough to turn the gradient off, and it keeps one
                // loaded from an earlier shape from winning over this colour.
                fillStyle[0] = kFillModeOff;
                fillColor = shape.fillColor;
            }
        }
        // The member holds the picker's cell, not a width, so the width is translated here and
        // back again when written.
        if (tw::IsFieldLoaded(states[THICKNESS]))
            thicknessCell = formatfields::CellOfThickness(shape.lineWidth);
        return;
    }
    if (tw::IsFieldWritten(states[OUTLINE_COLOR]))
        topic.SetFormatProperty(TOPIC_PROP_OUTLINE_COLOR, &outlineColor, step, 0);
    if (tw::IsFieldWritten(states[FILL])) {
        const int32_t on = 1;
        // Exactly one of the three properties is written. No fill is tested first, because the
        // gradient and colour members keep their older values when the user chooses it; the
        // gradient comes next, because fillColor may be left over in the same way.
        if (fillNone)
            topic.SetFormatProperty(TOPIC_PROP_NO_FILL, &on, step, 0);
        else if (fillStyle[0] != kFillModeOff)
            topic.SetFormatProperty(TOPIC_PROP_GRADIENT, fillStyle.data(), step, 0);
        else
            topic.SetFormatProperty(TOPIC_PROP_FILL_COLOR, &fillColor, step, 0);
    }
    if (tw::IsFieldWritten(states[THICKNESS])) {
        const int32_t thickness = formatfields::ThicknessOfCell(thicknessCell);
        topic.SetFormatProperty(TOPIC_PROP_OUTLINE_WIDTH, &thickness, step, 0);
    }
}

bool CShapeFormatFields::Attach(tw::ResourceHost& host, QWidget& window, bool offersNoFill)
{
    outline_ = static_cast<CFillColorButton*>(tw::ReplaceControl(&window, kOutlineButton, new CFillColorButton));
    fill_ = static_cast<CFillColorButton*>(tw::ReplaceControl(&window, kFillButton, new CFillColorButton));
    thickness_ = static_cast<CHCustomButton*>(
        tw::ReplaceControl(&window, kThicknessButton, new CHCustomButton(SAMPLE_THICKNESS)));
    // Leaves before anything is filled or connected, so a missing control gives no half-working
    // set of buttons.
    if (!outline_ || !fill_ || !thickness_)
        return false;
    tw::SetControlState(outline_, states[OUTLINE_COLOR]);
    tw::SetControlState(fill_, states[FILL]);
    tw::SetControlState(thickness_, states[THICKNESS]);
    outline_->SetColor(outlineColor);
    fill_->SetColor(fillColor);
    if (offersNoFill)
        fill_->EnableTransparentButton(tw::ResourceText(kTransparentString), fillNone, true);
    fill_->EnableGradientButton(tw::ResourceText(kGradientString), fillStyle, true);
    ShowCell(*thickness_, SAMPLE_THICKNESS, thicknessCell);
    // The window is the context of the connections, so Qt drops them when it is destroyed. The
    // handlers use this object's members, which must therefore stay in place as long as the window
    // can send clicks.
    QObject::connect(outline_, &QAbstractButton::clicked, &window, [this] {
        outlineColor = outline_->color;
        states[OUTLINE_COLOR] = tw::FIELD_APPLY;
    });
    QObject::connect(fill_, &QAbstractButton::clicked, &window, [this] {
        // Marked before the early return below, since choosing no fill is a change as well.
        states[FILL] = tw::FIELD_APPLY;
        fillNone = fill_->transparentChosen;
        if (fillNone)
            return;
        if (fill_->gradient[0] != kFillModeOff) {
            fillStyle = fill_->gradient;
        } else {
            fillStyle[0] = kFillModeOff;
            fillColor = fill_->color;
        }
    });
    QObject::connect(thickness_, &QAbstractButton::clicked, &window, [this] {
        thicknessCell = thickness_->selectedIndex;
        states[THICKNESS] = tw::FIELD_APPLY;
    });
    return true;
}

// Serves both line classes, which share the member names used here. As a template defined in this
// source file, it can be called only from the methods here.
template <class Line>
void CLineFormatFields::LoadCommon(const Line& line)
{
    if (tw::IsFieldLoaded(states[COLOR])) {
        invisible = IsInvisible(line.color);
        color = RgbOf(line.color);
    }
    // A dash style outside the known list becomes -1, which is never written back, so such a line
    // keeps its style until the user picks another.
    if (tw::IsFieldLoaded(states[TYPE]))
        typeCell = line.dashStyle < kDashStyles.size() ? int32_t(line.dashStyle) : -1;
    if (tw::IsFieldLoaded(states[THICKNESS]))
        thicknessCell = formatfields::CellOfThickness(line.lineWidth);
    // One arrow mode holds both ends, so both are read as soon as either field asks for it.
    if (tw::IsFieldLoaded(states[START_ARROW]) || tw::IsFieldLoaded(states[END_ARROW])) {
        startArrow = formatfields::HasStartArrow(line.arrowMode);
        endArrow = formatfields::HasEndArrow(line.arrowMode);
    }
    // A shape that matches no bend button leaves the index at its former value, which is 0 at the
    // start.
    if (tw::IsFieldLoaded(states[BEND]))
        if (const int32_t bend = formatfields::BendOfShape(line.lineShape); bend >= 0)
            bendIndex = bend;
}

// For a line with only a start arrowhead, when just the end field is written and endArrow is true,
// the start comes from the line and the end from the dialog, so the result has both.
int32_t CLineFormatFields::ArrowsFor(int32_t current) const
{
    // Each end keeps its own arrowhead unless the user set that end's.
    const bool start = tw::IsFieldWritten(states[START_ARROW]) ? startArrow : formatfields::HasStartArrow(current);
    const bool end = tw::IsFieldWritten(states[END_ARROW]) ? endArrow : formatfields::HasEndArrow(current);
    return formatfields::ArrowsOf(start, end);
}

template <class Line>
void CLineFormatFields::WriteCommon(Line& line, int32_t arrowCode, CUndoStep* step)
{
    if (tw::IsFieldWritten(states[COLOR])) {
        const bool lineInvisible = IsInvisible(line.color);
        // A change of visibility writes the colour even when its RGB is the same. A hidden
        // 0x00102030 shown again in the same colour would otherwise be skipped by the comparison
        // below, which does not see alpha. When hiding, alpha 0 follows the colour as a second
        // property.
        if (controls_.offersInvisible && invisible != lineInvisible) {
            line.SetFormatProperty(LINE_PROP_COLOR, &color, step, 0);
            const int32_t hidden = 0;
            if (invisible)
                line.SetFormatProperty(LINE_PROP_ALPHA, &hidden, step, 0);
        } else if (color != RgbOf(line.color)) {
            line.SetFormatProperty(LINE_PROP_COLOR, &color, step, 0);
        }
    }
    // A negative cell means that no known type was loaded or picked, so there is nothing to write.
    if (tw::IsFieldWritten(states[TYPE]) && typeCell >= 0)
        line.SetFormatProperty(LINE_PROP_DASH_STYLE, &typeCell, step, 0);
    if (tw::IsFieldWritten(states[THICKNESS])) {
        const int32_t thickness = formatfields::ThicknessOfCell(thicknessCell);
        line.SetFormatProperty(LINE_PROP_WIDTH, &thickness, step, 0);
    }
    if (tw::IsFieldWritten(states[START_ARROW]) || tw::IsFieldWritten(states[END_ARROW])) {
        // Worked out for each line from its own mode, so lines with different arrowheads can be
        // changed together and keep the end the user left alone.
        const int32_t arrows = ArrowsFor(line.arrowMode);
        line.SetFormatProperty(arrowCode, &arrows, step, 0);
    }
    if (tw::IsFieldWritten(states[BEND])) {
        const int32_t shape = formatfields::ShapeOfBend(bendIndex);
        line.SetFormatProperty(LINE_PROP_SHAPE, &shape, step, 0);
    }
}

void CLineFormatFields::ExchangeBranchLine(CBranchLine& line, CUndoStep* step)
{
    if (!step) {
        LoadCommon(line);
        if (tw::IsFieldLoaded(states[CUSTOM_START]))
            customStart = formatfields::CustomStartOf(line);
        if (tw::IsFieldLoaded(states[CUSTOM_MIDDLE]))
            customMiddle = formatfields::CustomMiddleOf(line);
        return;
    }
    // Branch lines take their arrows under a different property code than relation lines; the rest
    // of the common fields use the same codes.
    WriteCommon(line, LINE_PROP_ARROW_FIRST, step);
    // An empty optional stands for a field that is not to be written, so both thicknesses can go
    // into one call even if only one was changed.
    const auto wanted = [this](Field field, int32_t value) {
        return tw::IsFieldWritten(states[field]) ? std::optional<int32_t>(value) : std::nullopt;
    };
    formatfields::SetCustomThickness(line, wanted(CUSTOM_START, customStart), wanted(CUSTOM_MIDDLE, customMiddle), step);
}

void CLineFormatFields::ExchangeRelationLine(CRelationLine& line, CUndoStep* step)
{
    // The custom thickness fields are neither read nor written for this kind of line.
    if (!step)
        LoadCommon(line);
    else
        WriteCommon(line, LINE_PROP_ARROW, step);
}

void CLineFormatFields::ExchangeTopicLines(CTopic& topic, CUndoStep* step)
{
    if (!step) {
        // The list is tested before its first item is fetched; a null first child is treated like
        // an empty list and the topic's own line is read.
        auto* first = topic.children.IsEmpty() ? nullptr : topic.children.ItemAt<CTopic>(0);
        LoadCommon(first ? first->branchLine : topic.branchLine);
    } else if (!topic.parent) {
        WriteCommon(topic.branchLine, LINE_PROP_ARROW_FIRST, step);
    }
}

bool CLineFormatFields::Attach(tw::ResourceHost& host, QWidget& window, const Controls& controls)
{
    // Kept beyond this call: the bend handler needs the host, while the colour handler and
    // WriteCommon need the flag for hidden lines. Until this has run, that flag is false and
    // writing a colour ignores visibility.
    host_ = &host;
    controls_ = controls;
    color_ = static_cast<CFillColorButton*>(tw::ReplaceControl(&window, controls.color, new CFillColorButton));
    type_ = static_cast<CHCustomButton*>(tw::ReplaceControl(&window, controls.type, new CHCustomButton(SAMPLE_DASH)));
    thickness_ = static_cast<CHCustomButton*>(
        tw::ReplaceControl(&window, controls.thickness, new CHCustomButton(SAMPLE_THICKNESS)));
    QPushButton* startButton = formatfields::MakePictureButton(host, kStartArrowButton, formatfields::kArrowIcons, 0, false);
    QPushButton* endButton = formatfields::MakePictureButton(host, kEndArrowButton, formatfields::kArrowIcons, 1, false);
    auto* startSpin = host.ControlAs<tw::UpDownControl>(kCustomStartSpin);
    auto* middleSpin = host.ControlAs<tw::UpDownControl>(kCustomMiddleSpin);
    auto* startEdit = host.ControlAs<QLineEdit>(kCustomStartEdit);
    auto* middleEdit = host.ControlAs<QLineEdit>(kCustomMiddleEdit);
    std::array<QPushButton*, formatfields::kBendButtons.size()> bends = {};
    for (size_t i = 0; i < bends.size(); ++i)
        bends[i] = formatfields::MakePictureButton(host, formatfields::kBendButtons[i], formatfields::kLayoutAndBendIcons,
                                                   formatfields::kFirstBendIcon + int(i), true);
    // Everything is looked up first and tested once, so the code below can use each pointer
    // without a further check.
    if (!color_ || !type_ || !thickness_ || !startButton || !endButton || !startSpin || !middleSpin || !startEdit ||
        !middleEdit || std::find(bends.begin(), bends.end(), nullptr) != bends.end())
        return false;

    tw::SetControlState(color_, states[COLOR]);
    tw::SetControlState(type_, states[TYPE]);
    tw::SetControlState(thickness_, states[THICKNESS]);
    tw::SetControlState(startButton, states[START_ARROW]);
    tw::SetControlState(endButton, states[END_ARROW]);
    for (QPushButton* bend : bends)
        tw::SetControlState(bend, states[BEND]);
    // Without this flag the boxes are left as they are, but their handlers below still mark the
    // fields as changed.
    if (controls.showsCustomState) {
        tw::SetControlState(startEdit, states[CUSTOM_START]);
        tw::SetControlState(middleEdit, states[CUSTOM_MIDDLE]);
        tw::SetControlState(startSpin, states[CUSTOM_START]);
        tw::SetControlState(middleSpin, states[CUSTOM_MIDDLE]);
    }

    color_->SetColor(color);
    if (controls.offersInvisible)
        color_->EnableTransparentButton(tw::ResourceText(kTransparentString), invisible, true);
    ShowCell(*type_, SAMPLE_DASH, typeCell);
    ShowCell(*thickness_, SAMPLE_THICKNESS, thicknessCell);
    // The clamp keeps the index inside the array whatever the member holds: with four buttons, -1
    // would check the first and 9 the last.
    bends[size_t(std::clamp(bendIndex, 0, int32_t(bends.size()) - 1))]->setChecked(true);
    startButton->setChecked(startArrow);
    endButton->setChecked(endArrow);
    for (tw::UpDownControl* spin : {startSpin, middleSpin})
        spin->SetRange(0, formatfields::kMaxCustomThickness);
    startSpin->SetPosition(customStart);
    middleSpin->SetPosition(customMiddle);

    // The handlers come last: what the opening put into the controls is no change of the user's.
    QObject::connect(color_, &QAbstractButton::clicked, &window, [this] {
        // Choosing the hidden cell leaves the colour member alone, so the former RGB is what gets
        // written together with alpha 0.
        invisible = controls_.offersInvisible && color_->transparentChosen;
        if (!invisible)
            color = color_->color;
        states[COLOR] = tw::FIELD_APPLY;
    });
    QObject::connect(type_, &QAbstractButton::clicked, &window, [this] {
        typeCell = type_->selectedIndex;
        states[TYPE] = tw::FIELD_APPLY;
    });
    QObject::connect(thickness_, &QAbstractButton::clicked, &window, [this] {
        thicknessCell = thickness_->selectedIndex;
        states[THICKNESS] = tw::FIELD_APPLY;
    });
    // Qt sends textChanged for text set by code as well as for typing, so connecting it before the
    // positions are set could mark untouched fields. The handler stores no number; that waits for
    // DoDataExchange.
    QObject::connect(startEdit, &QLineEdit::textChanged, &window, [this] { states[CUSTOM_START] = tw::FIELD_APPLY; });
    QObject::connect(middleEdit, &QLineEdit::textChanged, &window, [this] { states[CUSTOM_MIDDLE] = tw::FIELD_APPLY; });
    QObject::connect(startButton, &QAbstractButton::clicked, &window, [this](bool checked) {
        startArrow = checked;
        states[START_ARROW] = tw::FIELD_APPLY;
    });
    QObject::connect(endButton, &QAbstractButton::clicked, &window, [this](bool checked) {
        endArrow = checked;
        states[END_ARROW] = tw::FIELD_APPLY;
    });
    for (QPushButton* bend : bends)
        QObject::connect(bend, &QAbstractButton::clicked, &window, [this] {
            // All bend buttons share this handler, so it looks up which one is checked. The index
            // follows the order of kBendButtons, as do the icons and the check mark set above.
            bendIndex = formatfields::FirstChecked(*host_, formatfields::kBendButtons);
            states[BEND] = tw::FIELD_APPLY;
        });
    return true;
}

void CLineFormatFields::DoDataExchange(tw::DataExchange& dx)
{
    // The boxes must be read back here before ExchangeBranchLine writes, or the fields would be
    // marked as changed while the members still held the old numbers. The limits match the range
    // given to the spin controls.
    dx.Int(kCustomStartEdit, customStart, 0, formatfields::kMaxCustomThickness);
    dx.Int(kCustomMiddleEdit, customMiddle, 0, formatfields::kMaxCustomThickness);
}
