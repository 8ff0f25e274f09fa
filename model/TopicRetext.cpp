// Replacing a topic's text and re-laying the topic and its neighbours around the new size.
#include "model/Topic.h"

#include "model/LayoutRules.h"
#include "model/ProgramState.h"
#include "model/TextLabel.h"
#include "sheet/EditRecords.h"

void CTopic::SetTextAndRelayout(std::string_view text, CUndoStep* step, TextRecord* record)
{
    CTextLabel* label = GetLabel();
    if (!label)
        return;
    tw::Rect before = rect;
    if (record) {
        record->position = parent ? parent->children.Find(this) : -1;
        record->bends = layout::BranchBendsAround(this); // its own children's ends move with it
    }
    if (parent) {
        Program().g_pendingLayout.RemoveAll();
        parent->RememberExtents();
    }
    label->SetText(text);
    label->FitOwner(true);
    label->RecalcLayout(nullptr);
    const LayoutShift change = ResizeAndRelayout(before);
    if (record && depth > 0 && parent) {
        record->shift = change;
        record->deltas = layout::AncestorDeltas(*parent);
    }
    GrowCanvasToTree(step);
}
