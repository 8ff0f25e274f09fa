// Topics that show an embedded object of another program, sized to their item's display size when the
// object reports a new extent.
#include "sheet/MapSheet.h"

#include "model/MapViewServices.h"
#include "model/OleItemObject.h"
#include "model/Topic.h"
#include "sheet/UndoStep.h"

#include <cstdlib>

namespace {

// The size of an item that has none of its own.
constexpr int32_t kDefaultItemSide = 80;

COleItemObject* OleItemOf(const CMapObject* object)
{
    if (!object || object->kind != KIND_TOPIC)
        return nullptr;
    return static_cast<COleItemObject*>(static_cast<const CTopic*>(object)->FindPart(KIND_OLE_ITEM));
}

} // namespace

int32_t CMapSheet::UpdateOleItemExtent(const CLoomworkCntrItem* item)
{
    CTopic* topic = nullptr;
    COleItemObject* part = nullptr;
    for (int32_t i = 0; i < topLevel.GetSize() && !topic; ++i) {
        COleItemObject* candidate = OleItemOf(topLevel.ItemAt<CMapObject>(i));
        if (candidate && candidate->clientItem.get() == item) {
            topic = topLevel.ItemAt<CTopic>(i);
            part = candidate;
        }
    }
    if (!topic || !item)
        return 1;
    const tw::Rect old = topic->rect;
    const tw::Size size = item->GetDisplaySize();
    tw::Rect r{old.left, old.top, old.left + size.cx, old.top + std::abs(size.cy)};
    if (r.right == 0 && r.bottom == 0)
        r = {r.left, r.top, r.left + kDefaultItemSide, r.top + kDefaultItemSide};
    if (r.left == 0 && r.top == 0 && view) {
        tw::Point at = view->GetPastePosition();
        view->ClientPointToMap(at);
        r.Offset(at.x, at.y);
    }
    topic->SetRectAndTracker(r.left, r.top, r.right, r.bottom);
    part->SetRect(r.left, r.top, r.right, r.bottom);
    if (!old.IsEmpty() && view)
        view->UpdateBackBuffer(old, kBufferStaysInPlace, kRepaintWindow);
    // The new size itself is not recorded: undo gives back the selection and the canvas only.
    auto* step = new CUndoStep;
    RecordSelection(step, 0, nullptr, nullptr);
    GrowCanvas(topic->rect.left, topic->rect.top, topic->rect.right, topic->rect.bottom, step);
    PushUndoStep(step);
    return 1;
}
