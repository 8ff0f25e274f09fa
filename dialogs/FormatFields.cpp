/*
 * Helpers for format dialogs: letter keys that press buttons, picture buttons cut from icon
 * strips, and conversions between control positions and the values of a branch line. The table
 * lookups come in pairs, one turning an index into a value and the other finding the index again,
 * with -1 for a value not in the table. SetCustomThickness changes the map itself and can record
 * the old state in an undo step first.
 */
#include "dialogs/FormatFields.h"

#include "model/BranchLine.h"
#include "model/Topic.h"
#include "platform/ResourceModule.h"
#include "sheet/BranchRecords.h"
#include "sheet/MapSheet.h"
#include "ui/LineStylePicker.h"
#include "ui/PickerButton.h"

#include <QKeyEvent>
#include <QPushButton>

#include <algorithm>
#include <new>

namespace formatfields {

namespace {

constexpr int kIconSide = 24;
// The band-width bytes of a branch line: the middle's, then the start's.
constexpr int kMiddleTaper = 2;
constexpr int kStartTaper = 3;
// The line shape of each bend button.
constexpr std::array<int32_t, 3> kBendShapes = {LINE_ELBOW, LINE_STRAIGHT, LINE_CURVE};

} // namespace

// As a child of the window, the object is deleted with it. The filter sits on the children too,
// because a key event goes to the focused widget first.
LetterKeys::LetterKeys(const tw::ResourceHost& host, QWidget& window, std::span<const LetterButton> letters)
    : QObject(&window), host_(host), letters_(letters.begin(), letters.end())
{
    window.installEventFilter(this);
    for (QWidget* child : window.findChildren<QWidget*>())
        child->installEventFilter(this);
}

bool LetterKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Alt+X and plain X are handled; X with Ctrl or Shift goes on to the widget, since returning
    // false leaves the event alone.
    if (key->modifiers() & ~(Qt::AltModifier | Qt::KeypadModifier))
        return false;
    const auto found = std::find_if(letters_.begin(), letters_.end(),
                                    [key](const LetterButton& letter) { return letter.key == key->key(); });
    if (found == letters_.end())
        return false;
    // Taking the shortcut request keeps Alt and the letter away from the label mnemonics; the press
    // that follows does the click.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    // A picker's letter opens its picker, as a click on it does; other buttons are clicked.
    if (auto* picker = host_.ControlAs<CPickerButton>(found->control); picker && picker->isEnabled())
        picker->ShowPopup();
    else if (auto* button = host_.ControlAs<QAbstractButton>(found->control); button && button->isEnabled())
        button->click();
    return true;
}

namespace {

// The picture of that index in an icon strip; null when the module has no such strip.
QIcon StripIcon(uint32_t strip, int index)
{
    const tw::ResourceModule* module = tw::ResourcesInUse();
    const QImage pictures = module ? module->Image(TwImageBitmap, strip) : QImage();
    // Index 2 covers pixels 48 to 71, so the strip must be at least 72 wide; a shorter one gives
    // an empty icon.
    if (pictures.isNull() || (index + 1) * kIconSide > pictures.width())
        return {};
    return QIcon(QPixmap::fromImage(pictures.copy(index * kIconSide, 0, kIconSide, kIconSide)));
}

} // namespace

QPushButton* MakePictureButton(const tw::ResourceHost& host, uint32_t id, uint32_t strip, int index, bool exclusive)
{
    auto* button = host.ControlAs<QPushButton>(id);
    if (!button)
        return nullptr;
    button->setText(QString());
    button->setIcon(StripIcon(strip, index));
    button->setIconSize(QSize(kIconSide, kIconSide));
    button->setCheckable(true);
    button->setAutoExclusive(exclusive);
    // Push buttons in a dialog are auto-default, so Enter could otherwise press a picture button.
    button->setAutoDefault(false);
    return button;
}

// A cell outside the table gives 0, so the -1 of CellOfThickness comes back as 0 and not as the
// original thickness.
int32_t ThicknessOfCell(int32_t cell)
{
    return cell >= 0 && size_t(cell) < kThicknessValues.size() ? kThicknessValues[size_t(cell)] : 0;
}

int32_t CellOfThickness(int32_t thickness)
{
    const auto* found = std::find(kThicknessValues.begin(), kThicknessValues.end(), thickness);
    return found == kThicknessValues.end() ? -1 : int32_t(found - kThicknessValues.begin());
}

// Index 1 gives LINE_STRAIGHT. An index outside the table falls back to LINE_ELBOW, so the -1 that
// BendOfShape returns for an unknown shape turns into an elbow unless the caller tests for it.
int32_t ShapeOfBend(int32_t bendIndex)
{
    return bendIndex >= 0 && size_t(bendIndex) < kBendShapes.size() ? kBendShapes[size_t(bendIndex)] : LINE_ELBOW;
}

int32_t BendOfShape(int32_t lineShape)
{
    const auto* found = std::find(kBendShapes.begin(), kBendShapes.end(), lineShape);
    return found == kBendShapes.end() ? -1 : int32_t(found - kBendShapes.begin());
}

// Two bits: start alone is 2, end alone is 1, both are 3, neither is 0.
int32_t ArrowsOf(bool start, bool end)
{
    return (start ? 2 : 0) | (end ? 1 : 0);
}

// Ids whose control is missing are passed over but still counted, so the result is an index into
// ids, or -1 when nothing is checked.
int32_t FirstChecked(const tw::ResourceHost& host, std::span<const uint32_t> ids)
{
    for (size_t i = 0; i < ids.size(); ++i)
        if (auto* button = host.ControlAs<QAbstractButton>(ids[i]); button && button->isChecked())
            return int32_t(i);
    return -1;
}

int32_t CustomStartOf(const CBranchLine& line)
{
    return line.taper[kStartTaper];
}

int32_t CustomMiddleOf(const CBranchLine& line)
{
    return line.taper[kMiddleTaper];
}

// An absent value keeps that width. True means a width changed; equal widths or a root's line give
// false with nothing recorded.
bool SetCustomThickness(CBranchLine& line, std::optional<int32_t> start, std::optional<int32_t> middle,
                        CUndoStep* step)
{
    // Clamping comes before the cast, which would otherwise wrap: 256 would become 0.
    const auto wanted = [](std::optional<int32_t> value, int32_t current) {
        return value ? uint8_t(std::clamp(*value, 0, kMaxCustomThickness)) : uint8_t(current);
    };
    const uint8_t newStart = wanted(start, CustomStartOf(line));
    const uint8_t newMiddle = wanted(middle, CustomMiddleOf(line));
    if (newStart == CustomStartOf(line) && newMiddle == CustomMiddleOf(line))
        return false;
    // A root's line is never drawn, and its records could not name it.
    if (!line.topic || !line.topic->parent)
        return false;
    CMapSheet* sheet = line.topic->sheet;
    const int32_t topicIndex = line.GetListIndex();
    if (step && sheet && topicIndex >= 0) {
        // The record has to take the old widths before taper is written below. It holds the middle
        // first and the start second.
        if (auto* record = new (std::nothrow) BranchPointRecord) {
            record->topicIndex = topicIndex;
            record->pointIndex = uint16_t(CBranchLine::kWidthHandle);
            record->values[0] = CustomMiddleOf(line);
            record->values[1] = CustomStartOf(line);
            std::copy(std::begin(line.ratios), std::end(line.ratios), record->ratios);
            step->Append(record);
        }
    }
    line.taper[kStartTaper] = newStart;
    line.taper[kMiddleTaper] = newMiddle;
    line.RebuildPath();
    if (step && sheet) {
        tw::Rect bounds = line.GetRect();
        line.UnionWithPoints(bounds);
        sheet->GrowCanvas(bounds.left, bounds.top, bounds.right, bounds.bottom, step);
    }
    return true;
}

// Reads the leading number and ignores what follows: "12pt" gives 12 and "-5" gives -5. "abc", a
// lone "+" and numbers too large for int32_t give no value.
std::optional<int32_t> ScanInt(const QString& text)
{
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    if (end < trimmed.size() && (trimmed[end] == QLatin1Char('-') || trimmed[end] == QLatin1Char('+')))
        ++end;
    const qsizetype digits = end;
    // isDigit also accepts the digits of other scripts; the 0x80 limit keeps the scan to ASCII.
    while (end < trimmed.size() && trimmed[end].isDigit() && trimmed[end].unicode() < 0x80)
        ++end;
    if (end == digits)
        return std::nullopt;
    bool ok = false;
    const int32_t value = trimmed.left(end).toInt(&ok);
    return ok ? std::optional<int32_t>(value) : std::nullopt;
}

} // namespace formatfields
