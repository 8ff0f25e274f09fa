// The map view's format commands (font, style, alignment, colours, outline, orientation), pictures,
// notes and hyperlinks: each applies to the selection through the sheet and renders the map again.
#include "app/LoomworkView.h"

#include "app/LoomworkApp.h"
#include "app/LoomworkDoc.h"
#include "model/BranchLine.h"
#include "model/CommandIds.h"
#include "model/TopicProperties.h"
#include "platform/DesktopServices.h"
#include "platform/FileChoice.h"
#include "platform/ResourceStrings.h"
#include "platform/TextCodec.h"
#include "sheet/MapSheet.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

using namespace CommandStateBits;

// Binds the view's format commands to property changes on the sheet's selection.
// RegisterFormatCommands gives each command id a handler, which takes its value from a table here,
// from formatChoices_ or from commandState_, and most handlers pass that value's address with a
// property number to ApplyFormat, which writes it to the selection and redraws. commandState_ is
// shared: style and alignment handlers change it before they apply, and the update callbacks read
// it to grey, check or mix the buttons. The picture handlers call the sheet directly and redraw
// themselves.
constexpr uint32_t kDefaultFaceString = 61626;
constexpr uint32_t kPictureFilterString = 61609;
constexpr uint32_t kPictureFailedString = 62042;
constexpr uint32_t kProgramCaptionString = 61603;
constexpr int32_t kDefaultSizeBoxPoints = 16;
// Counts ANSI bytes without the terminating null, not characters: a name of 16 two-byte characters
// takes 32 bytes and is already too long.
constexpr size_t kMaxFaceBytes = 31;
// Alignment states besides 0 to 2: the selected labels differ.
constexpr int32_t kMixedAlignment = 3;
// Follows 0 for off and 1 for on; a negative state means that no text is selected.
constexpr int32_t kMixedStyle = 2;
// The alpha that hides a line while keeping its colour.
constexpr uint8_t kHiddenLineAlpha = 0;

// Each outline-width command and the width in pixels it sets.
constexpr std::array<std::pair<uint32_t, int32_t>, 6> kOutlineWidths = {{{ID_OUTLINE_THINNEST, 0},
                                                                         {ID_OUTLINE_1, 1},
                                                                         {ID_OUTLINE_2, 2},
                                                                         {ID_OUTLINE_4, 4},
                                                                         {ID_OUTLINE_8, 8},
                                                                         {ID_OUTLINE_16, 16}}};
// Each rotate and flip command and the turn it applies.
constexpr std::array<std::pair<uint32_t, uint8_t>, 5> kTurns = {
    {{ID_NO_ROTATION, 0}, {ID_ROTATE_LEFT, 3}, {ID_ROTATE_RIGHT, 1}, {ID_FLIP_HORIZONTAL, 4}, {ID_FLIP_VERTICAL, 6}}};
// The line commands: each sets one line property of the selected lines to its value.
struct LineFormatCommand {
    uint32_t id;
    int32_t property;
    uint16_t value; // the shape is read as 16 bits, the other properties as a byte
};
// The arrow values combine as bits: 1 is the end, 2 the start, and 3 is both.
constexpr std::array<LineFormatCommand, 18> kLineFormats = {{
    {ID_LINE_SHAPE_CURVE, LINE_PROP_SHAPE, LINE_CURVE},
    {ID_LINE_SHAPE_STRAIGHT, LINE_PROP_SHAPE, LINE_STRAIGHT},
    {ID_LINE_SHAPE_ELBOW, LINE_PROP_SHAPE, LINE_ELBOW},
    {ID_LINE_SOLID, LINE_PROP_DASH_STYLE, 0},
    {ID_LINE_DASH, LINE_PROP_DASH_STYLE, 1},
    {ID_LINE_DOT, LINE_PROP_DASH_STYLE, 2},
    {ID_LINE_DASH_DOT, LINE_PROP_DASH_STYLE, 3},
    {ID_LINE_DASH_DOT_DOT, LINE_PROP_DASH_STYLE, 4},
    {ID_LINE_THINNEST, LINE_PROP_WIDTH, 0},
    {ID_LINE_WIDTH_1, LINE_PROP_WIDTH, 1},
    {ID_LINE_WIDTH_2, LINE_PROP_WIDTH, 2},
    {ID_LINE_WIDTH_4, LINE_PROP_WIDTH, 4},
    {ID_LINE_WIDTH_8, LINE_PROP_WIDTH, 8},
    {ID_LINE_WIDTH_16, LINE_PROP_WIDTH, 16},
    {ID_ARROW_NONE, LINE_PROP_ARROW_FIRST, 0},
    {ID_ARROW_START, LINE_PROP_ARROW_FIRST, 2},
    {ID_ARROW_END, LINE_PROP_ARROW_FIRST, 1},
    {ID_ARROW_BOTH, LINE_PROP_ARROW_FIRST, 3},
}};
// The same numbers are kept in commandState_.alignment, so a button is checked by comparing the
// two directly.
constexpr std::array<std::pair<uint32_t, int32_t>, 3> kAlignments = {
    {{ID_ALIGN_LEFT, 0}, {ID_ALIGN_CENTRE, 1}, {ID_ALIGN_RIGHT, 2}}};

// A style button is greyed while no text is selected, and shows on, off or mixed as the labels are.
void UpdateStyleButton(tw::CommandUpdate& update, int32_t state)
{
    update.Enable(state >= 0);
    // Mixed has to be tested first: as a plain check, state 2 would look the same as off.
    if (state == kMixedStyle)
        update.SetMixed();
    else
        update.SetCheck(state == 1);
}

} // namespace

// Accepts digits only, so an empty text, "-5" or "10.5" gives the default of 16 rather than a
// partly read number.
int32_t CLoomworkView::ParseSizeBoxText(const QString& text)
{
    const bool digits = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
    if (!digits)
        return kDefaultSizeBoxPoints;
    bool read = false;
    const qlonglong value = text.toLongLong(&read);
    // A run of digits too long for 64 bits fails to convert and gives the maximum size. Other
    // values are clamped while still 64 bits wide, so the cast cannot wrap.
    return read ? int32_t(std::clamp<qlonglong>(value, kMinPointSize, kMaxPointSize)) : kMaxPointSize;
}

// The value is untyped: the property decides how it is read, so the caller must point to an object
// of the type that property expects. The callers pass addresses of locals and captures, which live
// only until the handler returns.
void CLoomworkView::ApplyFormat(int32_t property, const void* value)
{
    if (!document_)
        return;
    document_->sheet.SetSelectionProperty(property, value);
    UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
}

// The state is a reference into commandState_, so the button's next update shows the new value. 1
// becomes 0, while 0 and the mixed 2 both become 1: a mixed selection is first made uniformly on.
void CLoomworkView::ToggleTextStyle(int32_t& state, int32_t property)
{
    state = state == 1 ? 0 : 1;
    const int32_t value = state;
    ApplyFormat(property, &value);
}

void CLoomworkView::InsertPictureFromFile()
{
    tw::FileChoice choice;
    choice.filter = tw::LoadResourceString(kPictureFilterString).value_or(QString());
    // A cancelled choice comes back empty and leaves the map as it is.
    if (const std::optional<QString> path = ChooseFile(choice))
        InsertPictureFile(*path);
}

// Uses document_ without a test, so a caller must make sure that there is one. The result tells
// whether a picture went in.
bool CLoomworkView::InsertPictureFile(const QString& path)
{
    const int32_t inserted = document_->sheet.InsertPictureFile(path, {-1, -1});
    // Redraws before the failure message, because the message box is modal and the map stays
    // visible behind it.
    UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
    if (!inserted)
        tw::Modal().MessageBox(this, tw::LoadResourceString(kPictureFailedString).value_or(QString()),
                               tw::LoadResourceString(kProgramCaptionString).value_or(QString()), tw::MB_ICONWARNING);
    return inserted != 0;
}

bool CLoomworkView::InsertDroppedPicture(const QString& path)
{
    if (!document_)
        return false;
    // With the selection cleared, the sheet inserts a dropped picture with nothing selected,
    // whereas the menu command leaves the selection as it was.
    document_->sheet.ClearSelection();
    return InsertPictureFile(path);
}

// Registration touches no document: the handlers capture the view and look document_ up when they
// run. The view must therefore outlive its handlers.
void CLoomworkView::RegisterFormatCommands()
{
    constexpr bool all = false;
    // Fetches the sheet at each call, so handlers holding a copy of this lambda follow the view's
    // current document.
    auto sheet = [this]() -> CMapSheet& { return document_->sheet; };

    // Text format.
    OnGatedCommand(ID_FONT_FACE, kTopics, all, [this] {
        QString face = formatChoices_.faceText;
        if (face.isEmpty())
            face = tw::LoadResourceString(kDefaultFaceString).value_or(QString());
        const std::string bytes = tw::ToAnsi(face);
        // A name over the limit is dropped whole, not cut short, and the selection keeps its face.
        if (bytes.size() <= kMaxFaceBytes)
            ApplyFormat(TOPIC_PROP_FACE, bytes.c_str());
    });
    OnGatedCommand(ID_FONT_SIZE, kTopics, all, [this] {
        const int32_t points = ParseSizeBoxText(formatChoices_.sizeText);
        ApplyFormat(TOPIC_PROP_SIZE, &points);
    });
    OnGatedCommand(ID_TEXT_COLOR, kTopics, all, [this] {
        const auto color = int32_t(formatChoices_.textColor);
        ApplyFormat(TOPIC_PROP_TEXT_COLOR, &color);
    });
    // Pointers to members let one loop serve the four buttons, each with its own field of
    // commandState_.
    const std::array<std::tuple<uint32_t, int32_t CommandState::*, int32_t>, 4> styles = {{
        {ID_BOLD, &CommandState::bold, TOPIC_PROP_BOLD},
        {ID_ITALIC, &CommandState::italic, TOPIC_PROP_ITALIC},
        {ID_UNDERLINE, &CommandState::underline, TOPIC_PROP_UNDERLINE},
        {ID_STRIKE_OUT, &CommandState::strikeOut, TOPIC_PROP_STRIKE_OUT},
    }};
    for (const auto& [id, member, property] : styles) {
        // The member and property are copied into the lambda, since the array they come from ends
        // with this function.
        OnCommand(id, [this, member = member, property = property] {
            // Repeats the button's own condition, so a command that arrives some other way also
            // does nothing while no text is selected.
            if (commandState_.*member >= 0)
                ToggleTextStyle(commandState_.*member, property);
        });
        OnUpdate(id, [this, member = member](tw::CommandUpdate& update) {
            UpdateStyleButton(update, document_ ? commandState_.*member : -1);
        });
    }
    for (const auto& [id, alignment] : kAlignments) {
        OnCommand(id, [this, alignment = alignment] {
            commandState_.alignment = alignment;
            ApplyFormat(TOPIC_PROP_ALIGNMENT, &alignment);
        });
        OnUpdate(id, [this, alignment = alignment](tw::CommandUpdate& update) {
            const int32_t state = document_ ? commandState_.alignment : -1;
            // Enables 0 to 3, where 3 is mixed; -1, used when there is no document, greys the
            // button.
            update.Enable(state >= 0 && state <= kMixedAlignment);
            if (state == kMixedAlignment)
                update.SetMixed();
            else
                update.SetCheck(state == alignment);
        });
    }
    for (const auto& [id, property] : {std::pair{ID_FONT_LARGER, TOPIC_PROP_SIZE_UP}, std::pair{ID_FONT_SMALLER, TOPIC_PROP_SIZE_DOWN}}) {
        // The direction lies in the property number itself; the pointer merely refers to that same
        // number.
        OnCommand(id, [this, property = property] { ApplyFormat(property, &property); });
        // The bold state serves as the test for selected text, being negative when there is none.
        OnUpdate(id, [this](tw::CommandUpdate& update) { update.Enable(document_ && commandState_.bold >= 0); });
    }

    // Shape format.
    OnGatedCommand(ID_OUTLINE_COLOR, kShapeColours, all, [this] {
        const auto color = int32_t(formatChoices_.outlineColor);
        ApplyFormat(TOPIC_PROP_OUTLINE_COLOR, &color);
    });
    OnGatedCommand(ID_FILL_COLOR, kShapeColours, all, [this] {
        const FormatChoices& choices = formatChoices_;
        // The first match wins: transparent, then a gradient if the first fill element is not
        // zero, then the plain colour. A stale gradient or colour therefore has no effect on a
        // transparent choice.
        if (choices.fillTransparent) {
            const int32_t transparent = 1;
            ApplyFormat(TOPIC_PROP_NO_FILL, &transparent);
        } else if (choices.fill[0] != 0) {
            ApplyFormat(TOPIC_PROP_GRADIENT, choices.fill.data());
        } else {
            const auto color = int32_t(choices.fillColor);
            ApplyFormat(TOPIC_PROP_FILL_COLOR, &color);
        }
    });
    // Line colour: a transparent choice hides the selected lines, any colour shows them in it.
    OnGatedCommand(ID_LINE_COLOR, kLineColour, all, [this] {
        if (formatChoices_.lineTransparent) {
            ApplyFormat(LINE_PROP_ALPHA, &kHiddenLineAlpha);
        } else {
            const auto color = int32_t(formatChoices_.lineColor);
            ApplyFormat(LINE_PROP_COLOR, &color);
        }
    });
    OnGatedCommand(ID_LINE_COLOR_NONE, kLineColour, all, [this] { ApplyFormat(LINE_PROP_ALPHA, &kHiddenLineAlpha); });
    // The entry is copied into the handler and its value passed by address. A property read as a
    // byte gets the low byte, which little-endian machines store first: width 16 lies in memory as
    // 16, 0.
    for (const LineFormatCommand& format : kLineFormats)
        OnGatedCommand(format.id, kLineColour, all, [this, format] { ApplyFormat(format.property, &format.value); });
    for (const auto& [id, width] : kOutlineWidths)
        OnGatedCommand(id, kShapeColours, all, [this, width = width] { ApplyFormat(TOPIC_PROP_OUTLINE_WIDTH, &width); });
    for (const auto& [id, turn] : kTurns)
        OnGatedCommand(id, kRotate, all, [this, turn = turn] { ApplyFormat(TOPIC_PROP_ORIENTATION, &turn); });

    // Pictures and notes.
    OnGatedCommand(ID_INSERT_PICTURE, kDocument, all, [this] { InsertPictureFromFile(); });
    OnGatedCommand(ID_DELETE_BACKGROUND_PICTURE, kBackground, all, [this, sheet] {
        auto* step = new CUndoStep;
        // The selection is recorded before the pictures go, and the step is pushed only once the
        // removal has been written into it. The step is not deleted here.
        sheet().RecordSelection(step, 0, nullptr, nullptr);
        sheet().RemovePictures(step);
        sheet().PushUndoStep(step);
        // Clears the bit at once, so the command state no longer reports a background picture
        // before its next full update.
        commandState_.bits &= ~kBackground;
        UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
    });
    OnGatedCommand(ID_DELETE_NOTES, kDeleteNotes, all, [sheet] { sheet().DeleteNotes(); });

    // Hyperlinks of the selected topic.
    for (uint32_t id = ID_FOLLOW_LINK_FIRST; id <= ID_FOLLOW_LINK_LAST; ++id)
        OnCommand(id, [sheet, id] { sheet().FollowHyperlink(id, nullptr); });
    // Passes the first id of the range, so it follows the same link as that range's first command.
    OnCommand(ID_FOLLOW_FIRST_LINK, [sheet] { sheet().FollowHyperlink(ID_FOLLOW_LINK_FIRST, nullptr); });
}
