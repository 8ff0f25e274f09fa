// The map view's arrange commands: drawing order, groups, alignment, attached sides and the layout
// directions. Each is one call into the sheet, which records the undo step.
#include "app/LoomworkView.h"

#include "app/LoomworkDoc.h"
#include "model/CommandIds.h"
#include "model/Topic.h"

#include <array>
#include <utility>

namespace {

using namespace CommandStateBits;
constexpr bool kAllBits = false;

constexpr std::array<std::pair<uint32_t, int32_t>, 4> kZOrderCommands = {{
    {ID_BRING_TO_FRONT, CMapSheet::ZORDER_TO_FRONT},
    {ID_SEND_TO_BACK, CMapSheet::ZORDER_TO_BACK},
    {ID_BRING_FORWARD, CMapSheet::ZORDER_FORWARD},
    {ID_SEND_BACKWARD, CMapSheet::ZORDER_BACKWARD},
}};

// The bar customisation's horizontal and vertical alignment buttons centre the objects on their axis.
constexpr std::array<std::pair<uint32_t, int32_t>, 4> kHorizontalAlignCommands = {{
    {ID_ALIGN_OBJECTS_LEFT, CMapSheet::ALIGN_START},
    {ID_ALIGN_OBJECTS_CENTRE, CMapSheet::ALIGN_CENTRE},
    {ID_ALIGN_OBJECTS_RIGHT, CMapSheet::ALIGN_END},
    {ID_ALIGN_HORIZONTAL_BUTTON, CMapSheet::ALIGN_CENTRE},
}};

constexpr std::array<std::pair<uint32_t, int32_t>, 4> kVerticalAlignCommands = {{
    {ID_ALIGN_OBJECTS_TOP, CMapSheet::ALIGN_START},
    {ID_ALIGN_OBJECTS_MIDDLE, CMapSheet::ALIGN_CENTRE},
    {ID_ALIGN_OBJECTS_BOTTOM, CMapSheet::ALIGN_END},
    {ID_ALIGN_VERTICAL_BUTTON, CMapSheet::ALIGN_CENTRE},
}};

// The menu names each side by the anchor code of that side of the host.
constexpr std::array<std::pair<uint32_t, int32_t>, 5> kAttachedSideCommands = {{
    {ID_ATTACHED_RIGHT, ANCHOR_RIGHT},
    {ID_ATTACHED_LEFT, ANCHOR_LEFT},
    {ID_ATTACHED_TOP, ANCHOR_TOP},
    {ID_ATTACHED_BOTTOM, ANCHOR_BOTTOM},
    {ID_ATTACHED_CENTRE, CMapSheet::kCentreMenuCode},
}};

constexpr std::array<std::pair<uint32_t, uint8_t>, 9> kLayoutCommands = {{
    {ID_LAYOUT_RADIAL, LAYOUT_RADIAL},
    {ID_LAYOUT_RIGHT, LAYOUT_RIGHT},
    {ID_LAYOUT_LEFT, LAYOUT_LEFT},
    {ID_LAYOUT_RIGHT_HIERARCHY, LAYOUT_RIGHT_HIERARCHY},
    {ID_LAYOUT_LEFT_HIERARCHY, LAYOUT_LEFT_HIERARCHY},
    {ID_LAYOUT_RIGHT_TREE, LAYOUT_RIGHT_TREE},
    {ID_LAYOUT_LEFT_TREE, LAYOUT_LEFT_TREE},
    {ID_LAYOUT_DOWN, LAYOUT_DOWN},
    {ID_LAYOUT_UP, LAYOUT_UP},
}};

constexpr int32_t kRecordStep = 1;
constexpr int32_t kDissolveGroups = 0;

} // namespace

void CLoomworkView::RegisterArrangeCommands()
{
    auto sheet = [this]() -> CMapSheet& { return document_->sheet; };
    auto rerender = [this] { UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow); };

    for (const auto& [id, order] : kZOrderCommands)
        OnGatedCommand(id, kZOrder, kAllBits, [sheet, order = order] { sheet().ChangeZOrder(order); });
    OnGatedCommand(ID_GROUP, kGroup, kAllBits, [this, sheet] {
        sheet().GroupSelection(CMapSheet::kFormGroup);
        // The new group is the selection: it can be taken apart at once.
        commandState_.bits = (commandState_.bits & ~kGroup) | kUngroup;
    });
    OnGatedCommand(ID_UNGROUP, kUngroup, kAllBits, [sheet] { sheet().GroupSelection(kDissolveGroups); });
    for (const auto& [id, mode] : kHorizontalAlignCommands)
        OnGatedCommand(id, kAlign, kAllBits, [sheet, rerender, mode = mode] {
            sheet().AlignHorizontally(mode);
            rerender();
        });
    for (const auto& [id, mode] : kVerticalAlignCommands)
        OnGatedCommand(id, kAlign, kAllBits, [sheet, rerender, mode = mode] {
            sheet().AlignVertically(mode);
            rerender();
        });
    for (const auto& [id, code] : kAttachedSideCommands)
        OnGatedCommand(id, kDetach, kAllBits, [sheet, rerender, code = code] {
            if (sheet().SetAttachedObjectSide(code, nullptr) == 1)
                rerender();
        });
    for (const auto& [id, style] : kLayoutCommands)
        OnGatedCommand(id, kTopics, kAllBits, [sheet, style = style] { sheet().SetLayoutStyle(style, kRecordStep); });
    // The spacing keys change nothing of the map; they only render it again.
    for (uint32_t id : {ID_SPACING_UP, ID_SPACING_DOWN, ID_SPACING_RIGHT, ID_SPACING_LEFT})
        OnCommand(id, rerender);
}
