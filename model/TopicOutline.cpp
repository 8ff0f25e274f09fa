// Listing a subtree in the outline tree, and marking the topics a layout-style change sends to the
// other side of their parents.
#include "model/OutlineTree.h"
#include "model/Topic.h"
#include "platform/TextCodec.h"
#include "sheet/MapSheet.h"

namespace {

// Builds outline rows from topic texts, and separately walks a subtree to gather selected topics
// and mark those that switch sides under a new layout style. Both walks handle a topic before its
// children. The restyle walk also reaches topics hanging on branch lines, on topics and on
// relation lines, with CollectHanging and CollectForRestyle calling each other.
constexpr size_t kOutlineTextLimit = 30;

} // namespace

// Strips spaces only, not tabs or line breaks; text made up of spaces comes back empty, which
// FillOutline replaces with a number.
std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    const size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::string OutlineText(const std::string& text)
{
    // Measured and cut as UTF-16 units, so the cut does not fall between the bytes of a multibyte
    // character: 30 units pass unchanged, 31 become 30 plus the dots.
    const QString wide = tw::FromAnsi(text);
    if (size_t(wide.size()) <= kOutlineTextLimit)
        return text;
    QString cut = wide.left(qsizetype(kOutlineTextLimit));
    if (cut.endsWith(QLatin1Char('?')))
        cut.chop(1);
    return tw::ToAnsi(cut) + "...";
}

namespace {

bool ChangesSide(uint8_t style, uint8_t side)
{
    switch (style) {
    case LAYOUT_RIGHT:
    case LAYOUT_RIGHT_HIERARCHY:
    case LAYOUT_RIGHT_TREE:
        return side == ANCHOR_LEFT;
    case LAYOUT_LEFT:
    case LAYOUT_LEFT_HIERARCHY:
    case LAYOUT_LEFT_TREE:
        return side == ANCHOR_RIGHT;
    case LAYOUT_DOWN:
        return side == ANCHOR_TOP;
    case LAYOUT_UP:
        return side == ANCHOR_BOTTOM;
    default:
        return false;
    }
}

void CollectHanging(const CObjectList& attached, CObjectList& list, uint8_t style)
{
    for (void* entry : attached) {
        auto* object = static_cast<CMapObject*>(entry);
        if (!object)
            continue;
        if (object->kind == KIND_TOPIC)
            static_cast<CTopic*>(object)->CollectForRestyle(list, style);
        else if (object->kind == KIND_RELATION_LINE)
            CollectHanging(static_cast<CMapContainer*>(object)->attached, list, style);
    }
}

} // namespace

void CTopic::FillOutline(OutlineTree& tree, OutlineTree::Item parentItem)
{
    std::string text = Trimmed(GetText(false));
    if (text.empty()) {
        const int32_t index = GetListIndex();
        // A blank topic without a list index is left out together with its whole subtree; index 0
        // is shown as "1".
        if (index < 0)
            return;
        text = std::to_string(index + 1);
    }
    outlineItem = tree.InsertItem(parentItem, OutlineText(text));
    for (void* entry : children)
        if (auto* child = static_cast<CTopic*>(entry))
            child->FillOutline(tree, outlineItem);
}

void CTopic::CollectForRestyle(CObjectList& list, uint8_t style)
{
    // Inserting at the front puts selected descendants ahead of their ancestors, and the search
    // keeps a topic from being listed twice.
    if (IsSelected() && list.Find(this) < 0)
        list.InsertAt(0, this);
    savedIndex[4] = 0;
    // A topic whose parent is marked gets no mark of its own. This relies on the parent's mark
    // being settled before the recursion below reaches its children.
    if (parent && !parent->savedIndex[4] && ChangesSide(style, GetSideOfParent()))
        savedIndex[4] = 1;
    if (parent)
        CollectHanging(branchLine.attached, list, style);
    CollectHanging(attached, list, style);
    for (void* entry : children)
        if (auto* child = static_cast<CTopic*>(entry))
            child->CollectForRestyle(list, style);
}
