// Collapsing and expanding a subtree level by level, showing everything for output and putting it back,
// and the presentation slides of a subtree.
#include "model/LayoutRules.h"
#include "model/Topic.h"
#include "sheet/EditRecords.h"
#include "sheet/MapSheet.h"
#include "sheet/PresentationSlide.h"
#include "sheet/UndoStep.h"

#include <new>

namespace {

// Collapses and expands a topic's subtree one depth at a time, and builds slides from the expanded
// result. A full collapse works up from the deepest visible level and a full expand works down
// from the shallowest collapsed one, each sharing one bend run across its levels. Growth of the
// undo step decides whether a topic is reported as changed, so a null step reports none.
// ExpandAllRemember must run before RestoreExpanded, which reads the flags left in savedIndex[0].
int32_t RecordCount(const CUndoStep* step)
{
    return step ? step->GetSize() : 0;
}

} // namespace

void CTopic::CollapseLevel(CUndoStep* step, int32_t level)
{
    layout::LevelRunBends run(*this);
    CollapseLevel(step, level, &run);
}

void CTopic::CollapseLevel(CUndoStep* step, int32_t level, layout::LevelRunBends* run)
{
    // Here -1 asks for the level just above the deepest visible one: with topics visible down to
    // depth 3 it becomes 2.
    if (level == -1) {
        int32_t deepest = depth;
        GetMaxVisibleDepth(deepest);
        if (deepest <= 0)
            return;
        level = deepest - 1;
    }
    if (level == depth)
        CollapseOwnLevel(step, run);
    else
        CollapseAtDepth(level, step, run);
}

void CTopic::CollapseAll(CUndoStep* step, CObjectList* changed)
{
    const int32_t before = RecordCount(step);
    int32_t deepest = depth;
    GetMaxVisibleDepth(deepest);
    layout::LevelRunBends run(*this);
    // A deepest visible depth of 3 gives 2, 1, 0 and then -1, which makes CollapseLevel measure
    // the visible depth again.
    for (int32_t level = deepest - 1; level >= -1; --level)
        CollapseLevel(step, level, &run);
    if (changed && RecordCount(step) > before)
        changed->Add(this);
}

void CTopic::ExpandAll(CUndoStep* step, CObjectList* changed)
{
    const int32_t before = RecordCount(step);
    int32_t deepest = 0;
    GetMaxDepth(deepest);
    // Starting at the deepest depth leaves the loop below empty when no collapsed topic lowers the
    // value.
    int32_t shallowestCollapsed = deepest;
    GetMinCollapsedDepth(shallowestCollapsed);
    layout::LevelRunBends run(*this);
    for (int32_t level = shallowestCollapsed; level < deepest; ++level)
        ExpandLevel(step, level, &run);
    if (changed && RecordCount(step) > before)
        changed->Add(this);
}

void CTopic::ExpandAllRemember()
{
    // Saved before the expansion, which would otherwise hide that the topic was collapsed.
    savedIndex[0] = expanded;
    if (!expanded)
        ExpandAll(nullptr, nullptr);
    for (void* entry : children)
        if (auto* child = static_cast<CTopic*>(entry))
            child->ExpandAllRemember();
}

void CTopic::RestoreExpanded()
{
    if (!savedIndex[0]) {
        CollapseAll(nullptr, nullptr);
        return;
    }
    // Expanding has to come first, as it would reopen children that the recursion had already
    // collapsed.
    ExpandAll(nullptr, nullptr);
    for (void* entry : children)
        if (auto* child = static_cast<CTopic*>(entry))
            child->RestoreExpanded();
}

void CTopic::AppendSlides(int32_t transition, bool perLevel)
{
    if (children.IsEmpty() || !sheet)
        return;
    auto* slide = new CPresentationSlide;
    slide->object = this;
    slide->slideKind = 1;
    slide->values[0] = perLevel ? 4 : 6;
    // Transitions 1 to 3 are stored as 0 to 2, and anything else as 0.
    slide->values[1] = transition >= 1 && transition <= 3 ? transition - 1 : 0;
    switch (childStyle) {
    case LAYOUT_RIGHT: case LAYOUT_RIGHT_HIERARCHY: case LAYOUT_RIGHT_TREE: slide->values[2] = 2; break;
    case LAYOUT_LEFT: case LAYOUT_LEFT_HIERARCHY: case LAYOUT_LEFT_TREE: slide->values[2] = 1; break;
    case LAYOUT_RADIAL: case LAYOUT_DOWN: slide->values[2] = 4; break;
    default: slide->values[2] = 0; break;
    }
    slide->values[3] = 3;

    tw::Rect shown = rect;
    UnionOwnBounds(shown, false);
    if (perLevel) {
        ExpandLevel(nullptr, -1);
        for (void* entry : children)
            if (auto* child = static_cast<CTopic*>(entry))
                child->UnionOwnBounds(shown, true);
    } else {
        ExpandAll(nullptr, nullptr);
        UnionVisibleSubtree(shown);
    }
    shown.Inflate(80, 80);
    slide->viewRect = shown;
    // Added before the recursion, so a topic's slide precedes those of its children.
    sheet->slides.Add(slide);

    if (perLevel)
        for (void* entry : children)
            if (auto* child = static_cast<CTopic*>(entry); child && !child->children.IsEmpty())
                child->AppendSlides(transition, perLevel);
}
