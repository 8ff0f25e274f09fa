// The sheet's share of the keyboard: moving the selection through the topic tree with the arrow keys,
// Home and End, the next central topic, and in-place editing of the selected topic's text.
#include "sheet/MapSheet.h"

#include "model/BranchLine.h"
#include "model/MapViewServices.h"
#include "model/ProgramState.h"
#include "model/TextLabel.h"
#include "model/Topic.h"
#include "sheet/ObjectKinds.h"

#include <Qt>

namespace {

// Turns a key press into a change of the selection by working out one destination topic from the
// side on which the selected topic hangs. OnKeyDown sends modified keys to NudgeSelection and
// otherwise asks the helpers for a parent, child or sibling, which the view then selects and
// reveals. SelectNextCentralTopic instead cycles through the top-level list and sets the selection
// itself. The last two methods start and end text editing, the end going through the program-wide
// editing label.
enum Side : uint8_t { NAV_ANY = 0, NAV_RIGHT = ANCHOR_RIGHT, NAV_LEFT = ANCHOR_LEFT, NAV_ABOVE = ANCHOR_TOP,
                      NAV_BELOW = ANCHOR_BOTTOM };

tw::Point AnchorOf(const CTopic* topic)
{
    // Siblings are ordered by the first point of their own branch line, not by their rectangles or
    // their place in the child list.
    return topic->branchLine.points[0];
}

// The middle child of an expanded topic; with a side, the middle one of the children on that side.
CTopic* MiddleChild(const CTopic* topic, uint8_t side)
{
    // A collapsed topic counts as childless, so the selection cannot move onto a hidden child.
    if (!topic || !topic->expanded || topic->children.IsEmpty())
        return nullptr;
    const int32_t n = topic->children.GetSize();
    // Integer division picks the earlier of two middle children: four children give index 1, five
    // give index 2.
    if (side == NAV_ANY)
        return topic->ChildAt((n - 1) / 2);
    std::vector<CTopic*> onSide;
    for (int32_t i = 0; i < n; ++i)
        if (CTopic* child = topic->ChildAt(i); child && child->GetSideOfParent() == side)
            onSide.push_back(child);
    // The shift keeps an empty side negative: size 0 gives -1 >> 1 = -1 and so null, whereas -1 /
    // 2 would be 0 and index an empty vector.
    const int32_t k = (int32_t(onSide.size()) - 1) >> 1;
    return k >= 0 ? onSide[size_t(k)] : nullptr;
}

// The sibling on T's side whose anchor coordinate is the nearest before (forward false) or after T's;
// without one the walk carries on to the other side, then to the parent's last or first child.
CTopic* NearestSibling(const CTopic* topic, bool vertical, bool forward)
{
    const CTopic* parent = topic->parent;
    if (!parent)
        return nullptr;
    const uint8_t side = topic->GetSideOfParent();
    const tw::Point own = AnchorOf(topic);
    const int32_t value = vertical ? own.y : own.x;
    const int32_t n = parent->children.GetSize();
    CTopic* best = nullptr;
    // Holds a meaningful value only once best is set, which is why the test below looks at best
    // first.
    int32_t bestValue = 0;
    for (int32_t i = 0; i < n; ++i) {
        CTopic* child = parent->ChildAt(i);
        if (!child || child == topic || child->GetSideOfParent() != side)
            continue;
        const tw::Point p = AnchorOf(child);
        // The comparison with the topic's own value is strict, so a sibling at the same coordinate
        // is passed over. From 40, going forward among siblings at 10, 70 and 90, the 70 wins.
        const int32_t v = vertical ? p.y : p.x;
        // On equal values the later child wins.
        if (forward ? (v > value && (!best || v <= bestValue)) : (v < value && (!best || v >= bestValue))) {
            best = child;
            bestValue = v;
        }
    }
    if (best)
        return best;
    // On the other side the first match in list order is taken, not the nearest. If all siblings
    // share one side, the walk wraps round to the end of the child list, which for an only child
    // is the topic itself.
    if (forward) {
        for (int32_t i = 0; i < n; ++i)
            if (CTopic* child = parent->ChildAt(i); child && child->GetSideOfParent() != side)
                return child;
        return parent->ChildAt(0);
    }
    for (int32_t i = n - 1; i >= 0; --i)
        if (CTopic* child = parent->ChildAt(i); child && child->GetSideOfParent() != side)
            return child;
    return parent->ChildAt(n - 1);
}

CTopic* ParentOr(CTopic* topic, uint8_t sideWithoutParent)
{
    // Without a parent, the key that would lead to it opens the opposite side instead, so a root
    // can still be left in that direction.
    return topic->parent ? topic->parent : MiddleChild(topic, sideWithoutParent);
}

} // namespace

void CMapSheet::OnKeyDown(uint32_t key, uint32_t flags)
{
    if (selection.IsEmpty() || !view)
        return;
    // Tested before the single-selection check below, so nudging also works with several objects
    // selected.
    if (flags & (MK_SHIFT | MK_CONTROL)) {
        NudgeSelection(key, flags);
        return;
    }
    if (selection.GetSize() != 1)
        return;
    auto* object = selection.ItemAt<CMapObject>(0);
    // The selection can hold lines too, so the kind has to be checked before the cast to a topic.
    if (!object || object->kind != KIND_TOPIC)
        return;
    auto* topic = static_cast<CTopic*>(object);
    const uint8_t s = topic->GetSideOfParent();
    CTopic* result = nullptr;
    // Home and End follow the order of the child list and ignore sides. At the end already, or
    // without a parent, nothing is selected anew.
    if (key == Qt::Key_Home || key == Qt::Key_End) {
        if (CTopic* parent = topic->parent) {
            CTopic* end = key == Qt::Key_Home ? parent->ChildAt(0) : parent->ChildAt(parent->children.GetUpperBound());
            if (end != topic)
                result = end;
        }
    } else if (!topic->parent && topic->childStyle == LAYOUT_RADIAL) {
        // A radial root has children to its right and left and no siblings, so the other arrow
        // keys leave the result null.
        if (key == Qt::Key_Right)
            result = MiddleChild(topic, NAV_RIGHT);
        else if (key == Qt::Key_Left)
            result = MiddleChild(topic, NAV_LEFT);
    } else {
        // The arrow pointing back towards the parent goes up the tree, the opposite one goes down,
        // and the two across it walk the siblings. For a topic right of its parent, Left is the
        // parent, Right a child, and Up and Down compare y; above or below the parent, siblings
        // compare x.
        switch (s) {
        case NAV_RIGHT:
            result = key == Qt::Key_Left    ? ParentOr(topic, NAV_LEFT)
                     : key == Qt::Key_Up    ? NearestSibling(topic, true, false)
                     : key == Qt::Key_Right ? MiddleChild(topic, NAV_ANY)
                     : key == Qt::Key_Down  ? NearestSibling(topic, true, true)
                                            : nullptr;
            break;
        case NAV_LEFT:
            result = key == Qt::Key_Left    ? MiddleChild(topic, NAV_ANY)
                     : key == Qt::Key_Up    ? NearestSibling(topic, true, false)
                     : key == Qt::Key_Right ? ParentOr(topic, NAV_RIGHT)
                     : key == Qt::Key_Down  ? NearestSibling(topic, true, true)
                                            : nullptr;
            break;
        case NAV_BELOW:
            result = key == Qt::Key_Left    ? NearestSibling(topic, false, false)
                     : key == Qt::Key_Up    ? ParentOr(topic, NAV_ABOVE)
                     : key == Qt::Key_Right ? NearestSibling(topic, false, true)
                     : key == Qt::Key_Down  ? MiddleChild(topic, NAV_ANY)
                                            : nullptr;
            break;
        case NAV_ABOVE:
            result = key == Qt::Key_Left    ? NearestSibling(topic, false, false)
                     : key == Qt::Key_Up    ? MiddleChild(topic, NAV_ANY)
                     : key == Qt::Key_Right ? NearestSibling(topic, false, true)
                     : key == Qt::Key_Down  ? ParentOr(topic, NAV_BELOW)
                                            : nullptr;
            break;
        default:
            break;
        }
    }
    if (result)
        view->SelectAndReveal(result, 0);
}

void CMapSheet::SelectNextCentralTopic(uint32_t flags)
{
    if (!view || (flags & (MK_SHIFT | MK_CONTROL)))
        return;
    // The object's own selected state and the selection list are kept separately, so both must be
    // set together after the old selection is cleared.
    auto selectOnly = [this](CMapObject* object) {
        ClearSelection();
        object->Select(1, 0, 0);
        selection.Add(object);
        view->UpdateCommandState();
    };
    // Searches the half-open range from..to, so an empty range simply yields null.
    auto firstNotLine = [this](int32_t from, int32_t to) -> CMapObject* {
        for (int32_t i = from; i < to; ++i)
            if (auto* object = topLevel.ItemAt<CMapObject>(i); object && !IsLine(object))
                return object;
        return nullptr;
    };
    if (selection.IsEmpty()) {
        if (CMapObject* first = firstNotLine(0, topLevel.GetSize()))
            selectOnly(first);
        return;
    }
    CMapObject* root = nullptr;
    // The most recently added object that is not a line decides where the search starts, and a
    // topic stands for the root of its tree.
    for (int32_t i = selection.GetUpperBound(); i >= 0 && !root; --i) {
        auto* object = selection.ItemAt<CMapObject>(i);
        if (!object || IsLine(object))
            continue;
        root = object->kind == KIND_TOPIC ? static_cast<CTopic*>(object)->GetRootTopic() : object;
    }
    if (!root) {
        // Only lines are selected: the first object that is not a branch line.
        for (void* entry : topLevel)
            if (auto* object = static_cast<CMapObject*>(entry); object && object->kind != KIND_BRANCH_LINE) {
                selectOnly(object);
                return;
            }
        return;
    }
    // A root that hangs from another object is not in the top-level list; the search starts over.
    const int32_t position = topLevel.Find(root);
    // Searches behind the root first, then from the start up to and including it. With five
    // entries and the root at 2 the order is 3, 4, 0, 1, 2, so a lone root is selected again.
    CMapObject* next = firstNotLine(position + 1, topLevel.GetSize());
    if (!next)
        next = firstNotLine(0, position + 1);
    if (next)
        selectOnly(next);
}

bool CMapSheet::EditSelectedText()
{
    // False means that no editing was started, as happens with several objects selected, a line,
    // or a topic without a label.
    if (!view || selection.GetSize() != 1)
        return false;
    auto* object = selection.ItemAt<CMapObject>(0);
    if (!object || object->kind != KIND_TOPIC)
        return false;
    auto* topic = static_cast<CTopic*>(object);
    CTextLabel* label = topic->GetLabel();
    if (!label)
        return false;
    topic->EditLabel(*label);
    return true;
}

void CMapSheet::CommitTextEditing()
{
    if (CTextLabel* label = Program().g_editingLabel) {
        // Cleared before the commit, so a second call arriving while CommitEdit runs finds no
        // label and does not commit twice.
        Program().g_editingLabel = nullptr;
        label->CommitEdit(1);
    }
}
