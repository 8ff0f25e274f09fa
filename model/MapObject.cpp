/*
 * Gives map objects their default geometry, and containers the upkeep of what is attached to them.
 * An object has a current and a base rectangle: moving and copying treat both, while resizing and
 * temporary drawing touch only the current one. A container walks its attached list to show,
 * measure, select, write or destroy the objects in it. Showing and measuring go on below a topic
 * through its virtual subtree methods, and below a relationship line by recursion, since a line is
 * itself a container. Attached topics die with their container; a line, which can hang on two
 * objects, only forgets that end.
 */
#include "model/MapObject.h"

#include "model/MapViewServices.h"
#include "platform/BinaryStream.h"
#include "sheet/MapSheet.h"

#include <algorithm>

CMapObject::~CMapObject()
{
    view = nullptr;
    owner = nullptr;
}

tw::Point CMapObject::GetAnchorPoint(int32_t side) const
{
    // Half the width is truncated before it is added to the left edge: edges 10 and 15 give 10 + 5
    // / 2 = 12.
    const int32_t midX = rect.left + (rect.right - rect.left) / 2;
    const int32_t midY = rect.top + (rect.bottom - rect.top) / 2;
    switch (side) {
    case SIDE_RIGHT:
        return {rect.right, midY};
    case SIDE_LEFT:
        return {rect.left, midY};
    case SIDE_TOP:
        return {midX, rect.top};
    case SIDE_BOTTOM:
        return {midX, rect.bottom};
    default:
        // Any other code asks for no particular edge: the centre.
        return {midX, midY};
    }
}

void CMapObject::UnionBounds(tw::Rect& bounds) const
{
    // A rectangle with no edge above zero, such as an all-zero one, adds nothing to the bounds.
    if (rect.left <= 0 && rect.top <= 0 && rect.right <= 0 && rect.bottom <= 0)
        return;
    bounds.Union(bounds, rect);
}

void CMapObject::MoveBy(int32_t& dx, int32_t& dy)
{
    rect.Offset(dx, dy);
    baseRect.Offset(dx, dy);
}

int32_t CMapObject::IsInsideRect(const tw::Rect& r) const
{
    return visible && rect.left >= r.left && rect.top >= r.top && rect.right <= r.right &&
                   rect.bottom <= r.bottom
               ? 1
               : 0;
}

void CMapObject::CopyGeometry(const CMapObject& other)
{
    // The kind is copied along with the rectangles, so code that branches on it then treats this
    // object like the other.
    kind = other.kind;
    rect = other.rect;
    baseRect = other.baseRect;
}

int32_t CMapObject::SetSize(int32_t width, int32_t height)
{
    rect.right = rect.left + width;
    rect.bottom = rect.top + height;
    return 1;
}

int32_t CMapObject::GetSizeOut(int32_t& width, int32_t& height) const
{
    width = rect.right - rect.left;
    height = rect.bottom - rect.top;
    return 1;
}

void CMapObject::DrawAt(tw::DeviceContext& dc, int32_t x, int32_t y, int32_t width, int32_t height)
{
    const tw::Rect saved = rect;
    // Draw gets the same x and y as its scroll position, which is what brings the borrowed
    // rectangle's corner to (0, 0).
    rect = {x, y, x + width, y + height};
    Draw(dc, x, y);
    rect = saved;
}

QScreen* CMapObject::GetOwnerScreen() const
{
    return view ? view->GetScreen() : nullptr;
}

void CMapObject::SetBaseRect(int32_t l, int32_t t, int32_t r, int32_t b)
{
    baseRect = {l, t, r, b};
    if (kind != KIND_PLAIN && kind != KIND_GROUP && kind != KIND_TOPIC)
        return;
    CObjectList* parts = GetPartList();
    if (!parts)
        return;
    // A part's base becomes its own current rectangle, not the one passed in, and the call goes on
    // into the parts it carries itself.
    for (int32_t i = 0; i < parts->GetSize(); ++i)
        if (auto* part = parts->ItemAt<CMapObject>(i))
            part->SetBaseRect(part->rect.left, part->rect.top, part->rect.right, part->rect.bottom);
}

CMapContainer::~CMapContainer()
{
    // Each object is taken off the end of the list and told first that it no longer hangs here, so that
    // a topic going with it does not search this list for itself on its way out.
    while (!attached.IsEmpty()) {
        const int32_t last = attached.GetUpperBound();
        auto* object = attached.ItemAt<CMapObject>(last);
        attached.RemoveAt(last);
        if (!object)
            continue;
        object->ForgetEnd(this);
        if (object->kind == KIND_TOPIC) {
            // Both sheet lists must drop the topic before it is deleted, or they would keep a
            // dangling pointer.
            if (CMapSheet* sheet = object->GetSheet()) {
                sheet->topics.Remove(object);
                sheet->topLevel.Remove(object);
            }
            delete object;
        }
    }
}

void CMapContainer::SetSavedListIndex(int32_t value, int32_t entry)
{
    if (entry >= 0 && entry < kSavedIndexCount)
        savedIndex[entry] = value;
}

int32_t CMapContainer::GetSavedListIndex(int32_t entry) const
{
    // Entries run from 0 to 5; another entry reads as -1, while one that was never set reads as 0.
    return entry >= 0 && entry < kSavedIndexCount ? savedIndex[entry] : -1;
}

void CMapContainer::SetAttachedVisible(int32_t flag)
{
    for (int32_t i = 0; i < attached.GetSize(); ++i) {
        auto* object = attached.ItemAt<CMapObject>(i);
        if (!object)
            continue;
        if (object->kind == KIND_RELATION_LINE) {
            // A line is shown while both of its ends are: one end coming back into sight does not show
            // a line whose other end is still hidden.
            const std::array<CMapObject*, 2> ends = object->GetLineEnds();
            // The ends' own visible fields are read here, so they must be up to date before the
            // call. A missing end does not hide the line.
            const bool endsShown = std::none_of(ends.begin(), ends.end(), [](const CMapObject* end) {
                return end && !end->visible;
            });
            object->visible = flag && endsShown ? 1 : 0;
            // The line's own result is passed on, not flag: with flag 1 and the far end hidden,
            // what hangs on the line is hidden too.
            static_cast<CMapContainer*>(object)->SetAttachedVisible(object->visible);
            continue;
        }
        object->visible = flag;
        if (object->kind == KIND_TOPIC)
            object->SetSubtreeVisible(flag);
    }
}

void CMapContainer::UnionAttachedBounds(tw::Rect& bounds) const
{
    for (int32_t i = 0; i < attached.GetSize(); ++i) {
        auto* object = attached.ItemAt<CMapObject>(i);
        if (!object || !object->visible)
            continue;
        // A hidden object was skipped above with everything that hangs on it; kinds other than
        // these two add nothing.
        if (object->kind == KIND_TOPIC) {
            object->UnionOwnBounds(bounds);
            object->UnionVisibleSubtree(bounds);
        } else if (object->kind == KIND_RELATION_LINE) {
            object->UnionBounds(bounds);
            static_cast<const CMapContainer*>(object)->UnionAttachedBounds(bounds);
        }
    }
}

CMapObject* CMapContainer::ChildTopicAt(tw::Point p) const
{
    for (int32_t i = attached.GetSize() - 1; i >= 0; --i) {
        auto* object = attached.ItemAt<CMapObject>(i);
        if (object && object->kind == KIND_TOPIC && object->HitTest(p))
            return object;
    }
    return nullptr;
}

void CMapContainer::SelectAttachedInRect(const tw::Rect& r, CObjectList& selection, int32_t& any)
{
    for (void* entry : attached) {
        auto* object = static_cast<CMapObject*>(entry);
        // Passing over selected objects keeps them from entering the selection twice, as
        // SelectInto adds without looking.
        if (object && !object->IsSelected() && object->IsInsideRect(r))
            SelectInto(*object, selection, any);
    }
}

void SelectInto(CMapObject& object, CObjectList& selection, int32_t& any)
{
    object.Select(1, 0, 0);
    selection.Add(&object);
    any = 1;
}

std::optional<int32_t> CMapContainer::WriteAttachedTrees(tw::BinaryWriter& out, CObjectList& linesWritten)
{
    int32_t count = 0;
    for (void* entry : attached) {
        auto* object = static_cast<CMapObject*>(entry);
        if (!object)
            continue;
        if (object->kind == KIND_TOPIC) {
            if (!out.WriteI16(int16_t(KIND_TOPIC)) || !object->WriteTree(out, linesWritten))
                return std::nullopt;
        } else {
            // A skipped line is not counted, so the result matches the trees written by this call:
            // two topics and one line written earlier give 2.
            if (linesWritten.Find(object) >= 0)
                continue;
            if (!object->WriteTree(out, linesWritten))
                return std::nullopt;
        }
        ++count;
    }
    return count;
}
