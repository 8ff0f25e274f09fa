#pragma once
// What the format dialogs and the format property sheet's pages share: the letters that click their
// picture and picker buttons, the picture buttons cut from the module's icon strips, the codes the
// line and shape pickers stand for, and the branch line's own thickness written as one undo record.
#include "platform/ResourceDialog.h"

#include <QObject>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class CBranchLine;
class CUndoStep;
class QPushButton;

namespace formatfields {

// The icon strips of the resource module: 24 by 24 pictures side by side.
inline constexpr uint32_t kLayoutAndBendIcons = 198; // the nine layout styles, then the three bends
inline constexpr uint32_t kArrowIcons = 188;         // start and end arrowheads
inline constexpr uint32_t kPositionIcons = 172;      // the sides of attached objects, then the turns
inline constexpr int kFirstBendIcon = 9;

// A letter and the button it clicks.
struct LetterButton {
    Qt::Key key;
    uint32_t control;
};

// Wherever the focus lies in the host, a typed letter of the table (with or without Alt) clicks its
// button when the button is enabled, and is eaten either way, so no box takes it as text.
class LetterKeys : public QObject {
public:
    LetterKeys(const tw::ResourceHost& host, QWidget& window, std::span<const LetterButton> letters);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const tw::ResourceHost& host_;
    std::vector<LetterButton> letters_;
};

// Makes the built button of that id a picture button showing the strip's icon: a radio of its group
// (exclusive) or a toggle. Null when the host has no such button.
QPushButton* MakePictureButton(const tw::ResourceHost& host, uint32_t id, uint32_t strip, int index, bool exclusive);

// The thickness code of a thickness picker's cell (0, 1, 2, 4, 8, 16) and the cell of a code (-1 none).
int32_t ThicknessOfCell(int32_t cell);
int32_t CellOfThickness(int32_t thickness);
// The bend buttons in order (right angle, straight, curved) and the line shapes they stand for.
inline constexpr std::array<uint32_t, 3> kBendButtons = {1141, 1149, 1140};
int32_t ShapeOfBend(int32_t bendIndex);
// The bend index of a line shape; -1 for a shape no button offers.
int32_t BendOfShape(int32_t lineShape);
// Arrowheads: 0 none, 1 at the end point only, 2 at the start point only, 3 both.
int32_t ArrowsOf(bool start, bool end);
inline bool HasStartArrow(int32_t arrows)
{
    return (arrows & 2) != 0;
}
inline bool HasEndArrow(int32_t arrows)
{
    return (arrows & 1) != 0;
}
// The index of the first checked button among ids; -1 when none is.
int32_t FirstChecked(const tw::ResourceHost& host, std::span<const uint32_t> ids);

// The branch line's own thickness at its start and in its middle (0-49 each).
inline constexpr int32_t kMaxCustomThickness = 49;
int32_t CustomStartOf(const CBranchLine& line);
int32_t CustomMiddleOf(const CBranchLine& line);
// Gives the line the values asked for that differ from its own: one width record with both values
// before, so a single undo restores both; the canvas grows to hold the line. False when nothing changed.
bool SetCustomThickness(CBranchLine& line, std::optional<int32_t> start, std::optional<int32_t> middle,
                        CUndoStep* step);

// Reads a number as "%d" does: blanks, an optional sign and the digits up to the first other
// character; nothing when no digit leads.
std::optional<int32_t> ScanInt(const QString& text);

} // namespace formatfields
