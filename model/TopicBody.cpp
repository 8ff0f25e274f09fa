// The body part of a topic (node shape, picture, metafile or OLE item) and the widening that adding or
// removing a part of the row brings.
#include "model/LibraryItem.h"
#include "model/PicturePart.h"
#include "model/Topic.h"
#include "shapes/NodeShape.h"
#include "sheet/EditRecords.h"

#include <memory>
#include <new>

CMapObject* CTopicBase::GetBodyPart() const
{
    for (void* entry : parts) {
        auto* part = static_cast<CMapObject*>(entry);
        if (part && IsBodyKind(part->kind))
            return part;
    }
    return nullptr;
}

void CTopicBase::InstallBodyPart(CMapObject* part, CUndoStep* step)
{
    CMapObject* previous = GetBodyPart();
    if (previous)
        parts.Remove(previous);
    part->SetRect(rect.left, rect.top, rect.right, rect.bottom);
    part->SetBaseRect(rect.left, rect.top, rect.right, rect.bottom);
    parts.InsertUnique(0, part);
    if (step) {
        if (auto* record = new (std::nothrow) PicturePartRecord) {
            record->topicIndex = GetListIndex();
            record->part = previous;
            step->Append(record);
            return;
        }
    }
    if (previous) {
        previous->ReleaseContent();
        delete previous;
    }
}

int32_t CTopicBase::ReplaceBodyPart(CMapObject* prototype, CUndoStep* step)
{
    if (!prototype)
        return 0;
    CMapObject* previous = GetBodyPart();
    if (prototype->kind == KIND_NODE_SHAPE) {
        auto* shape = static_cast<CNodeShape*>(prototype);
        if (previous && previous->kind == KIND_NODE_SHAPE) {
            // The new outline keeps the look of the old one; a hatch does not carry over.
            const auto* old = static_cast<const CNodeShape*>(previous);
            shape->owner = this;
            shape->lineStyle = old->lineStyle;
            shape->lineWidth = old->lineWidth;
            shape->lineColor = old->lineColor;
            shape->fillColor = old->fillColor;
            shape->fillStyle = kFillSolid;
            shape->gradient[0] = 0;
            if (old->gradient[0] != 0)
                shape->gradient = old->gradient;
            shape->LayoutRect(rect);
            shape->CommitMove(1, 0);
            shape->ComposeOrientation(old->GetOrientation());
        }
        shape->LayoutRect(rect);
        shape->CommitMove(1, 0);
    }

    CMapObject* made = nullptr;
    switch (prototype->kind) {
    case KIND_PICTURE: {
        const auto* source = static_cast<const CPicturePart*>(prototype);
        auto* picture = new (std::nothrow) CPicturePart(view, this);
        if (!picture)
            return 0;
        picture->CopyFrom(*source);
        // The copy took the orientation already when the source had a picture; composing it once
        // more would turn the picture twice.
        picture->SetOrientation(source->GetOrientation());
        made = picture;
        break;
    }
    case KIND_NODE_SHAPE: {
        const auto* source = static_cast<const CNodeShape*>(prototype);
        CNodeShape* shape = CreateShape(source->shapeKind);
        if (!shape)
            return 0;
        const tw::Point adjust = shape->GetAdjustPoint(0);
        shape->CopyValues(*source);
        shape->SetAdjustPoint(0, adjust.x, adjust.y);
        shape->ResetAdjustPoint(shape->GetRect());
        shape->ComposeOrientation(source->GetOrientation());
        made = shape;
        break;
    }
    default: // metafile parts and OLE items are not made by this program
        return 0;
    }
    InstallBodyPart(made, step);
    return 1;
}

int32_t CTopicBase::SetBodyFromLibraryItem(const LibraryItem* item, CUndoStep* step)
{
    if (!item)
        return 0;
    switch (item->GetKind()) {
    case KIND_NODE_SHAPE:
        return ReplaceBodyPart(item->GetPrototypeShape(), step);
    case KIND_PICTURE: {
        auto picture = std::unique_ptr<CPicturePart>(new (std::nothrow) CPicturePart(view, this));
        if (!picture || !picture->LoadFromFile(item->GetPath()))
            return 0;
        InstallBodyPart(picture.release(), step);
        return 1;
    }
    default: // metafile items are not made by this program
        return 0;
    }
}

void CTopicBase::RemovePartsOfKind(uint16_t partKind)
{
    CMapObject* part = FindPart(partKind);
    if (!part)
        return;
    DeletePart(part);
    WidenStep(-kIndicatorWidening, nullptr);
}

void CTopicBase::WidenBy(int32_t dx, CUndoStep* step, bool force)
{
    if (!step && !force) {
        LayoutRect(rect);
        return;
    }
    WidenStep(dx, step);
}

void CTopicBase::WidenStep(int32_t dx, CUndoStep* step)
{
    auto* topic = dynamic_cast<CTopic*>(this);
    if (topic && topic->parent)
        topic->parent->BeginLayoutChange();
    newRect = rect;
    newRect.right += dx;
    if (topic)
        topic->ResizeToTracked(step);
    else
        CommitMove(1, 0); // a topic base outside the tree has no layout to follow it: it takes the rectangle
    SetBaseRect(rect.left, rect.top, rect.right, rect.bottom);
}
