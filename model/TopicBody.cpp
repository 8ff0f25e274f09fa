// The parts that come and go on a topic: its body part (node shape, picture, metafile or OLE item), the
// user icons and the hyperlink and note indicators of its row, and the widening each brings.
#include "model/IndicatorIcon.h"
#include "model/LibraryItem.h"
#include "model/LoadedPart.h"
#include "model/NodeSchedule.h"
#include "model/PicturePart.h"
#include "model/ProgramState.h"
#include "model/TextLabel.h"
#include "model/Topic.h"
#include "shapes/NodeShape.h"
#include "sheet/EditRecords.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>

namespace {

// An indicator picture of the installation's Icons folder; none before the folder is known, so that
// nothing is looked up relative to the working folder.
QString IndicatorPicture(const char* name)
{
    const QString& folder = Program().g_installDir;
    if (folder.isEmpty())
        return {};
    return folder + QStringLiteral("Icons/") + QLatin1String(name);
}

} // namespace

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
    case KIND_METAFILE: {
        const auto* source = dynamic_cast<const CMetafilePart*>(prototype);
        if (!source || !source->metafile)
            return 0; // an empty part would be a body that shows nothing and is not saved
        auto* metafile = new (std::nothrow) CMetafilePart(view, this);
        if (!metafile)
            return 0;
        // The copy takes the orientation with the metafile; composing it once more would turn it twice.
        metafile->CopyFrom(*source);
        made = metafile;
        break;
    }
    default: // OLE items are not made by this program
        return 0;
    }
    InstallBodyPart(made, step);
    return 1;
}

int32_t CTopicBase::SetBodyFromLibraryItem(const LibraryItem* item, CUndoStep* step)
{
    if (!item)
        return 0;
    std::unique_ptr<CMapObject> made;
    switch (item->GetKind()) {
    case KIND_NODE_SHAPE:
        return ReplaceBodyPart(item->GetPrototypeShape(), step);
    case KIND_PICTURE:
        made = LoadedPart<CPicturePart>(view, this, item->GetPath());
        break;
    case KIND_METAFILE:
        made = LoadedPart<CMetafilePart>(view, this, item->GetPath());
        break;
    default:
        return 0;
    }
    if (!made)
        return 0;
    InstallBodyPart(made.release(), step);
    return 1;
}

int32_t CTopicBase::IconInsertPosition() const
{
    const auto* topic = kind == KIND_TOPIC ? dynamic_cast<const CTopic*>(this) : nullptr;
    const bool rightOfParent = topic && topic->GetSideOfParent() == ANCHOR_RIGHT;
    bool atEnd = false;
    switch (Program().g_iconPosition) {
    case 1: // right of the text
        atEnd = true;
        break;
    case 2: // on the side facing the parent
        atEnd = topic && !rightOfParent;
        break;
    case 3: // on the side away from the parent
        atEnd = !topic || rightOfParent;
        break;
    default: // left of the text
        break;
    }
    if (atEnd)
        return parts.GetSize();
    if (const CTextLabel* label = GetLabel())
        return parts.Find(label);
    for (uint16_t bodyKind : {KIND_METAFILE, KIND_PICTURE, KIND_OLE_ITEM, KIND_NODE_SHAPE})
        if (const CMapObject* body = FindPart(bodyKind))
            return parts.Find(body) + 1;
    return 0;
}

int32_t CTopicBase::AddIcon(CIndicatorIcon* icon, CUndoStep* step)
{
    if (!icon)
        return -1;
    if (const int32_t present = parts.Find(icon); present >= 0)
        return present; // already worn: neither the row nor the width changes
    parts.InsertUnique(IconInsertPosition(), icon);
    const int32_t position = parts.Find(icon);
    if (step) {
        if (auto* record = new (std::nothrow) IconPartRecord(UNDO_PART_ADDED)) {
            record->topicIndex = GetListIndex();
            record->part = icon;
            record->position = position;
            step->Append(record);
        }
    }
    WidenBy(kIconWidening, step, false);
    return position;
}

int32_t CTopicBase::RemoveIcon(int32_t iconNumber, CUndoStep* step)
{
    CIndicatorIcon* icon = nullptr;
    int32_t position = 0;
    for (; position < parts.GetSize(); ++position) {
        auto* part = parts.ItemAt<CMapObject>(position);
        if (part && part->kind == KIND_ICON_INDICATOR) {
            auto* candidate = dynamic_cast<CIndicatorIcon*>(part);
            if (candidate && candidate->value == iconNumber) {
                icon = candidate;
                break;
            }
        }
    }
    if (!icon)
        return -1;
    parts.RemoveAt(position);
    auto* record = step ? new (std::nothrow) IconPartRecord(UNDO_PART_REMOVED) : nullptr;
    if (record) {
        record->topicIndex = GetListIndex();
        record->part = icon;
        record->position = position;
        step->Append(record);
    } else {
        // No record takes the icon: nothing could bring it back, so it goes now.
        icon->ReleaseContent();
        delete icon;
    }
    WidenBy(-kIconWidening, step, false);
    return position;
}

void CTopicBase::InsertIndicator(CIndicatorIcon* indicator, int32_t index)
{
    indicator->SetRect(0, 0, kIndicatorSize, kIndicatorSize);
    parts.InsertUnique(index, indicator);
    WidenBy(kIndicatorWidening, nullptr, true);
}

int32_t CTopicBase::UpdateHyperlinkIndicator()
{
    const auto count = int32_t(links.size());
    if (count == 0) {
        RemovePartsOfKind(KIND_HYPERLINK_INDICATOR);
        return 0;
    }
    if (const auto* current = dynamic_cast<const CIndicatorIcon*>(FindPart(KIND_HYPERLINK_INDICATOR))) {
        const int32_t made = current->value;
        if ((made == 1 && count == 1) || (made > 1 && count > 1))
            return 0;
    }
    // The new picture is loaded before the old indicator goes, so that a picture that does not load
    // leaves the topic as it was.
    auto indicator = LoadedPart<CIndicatorIcon>(view, this, IndicatorPicture(count == 1 ? "Hyper.emf" : "DHyper.emf"));
    if (!indicator)
        return 0;
    RemovePartsOfKind(KIND_HYPERLINK_INDICATOR);
    indicator->kind = KIND_HYPERLINK_INDICATOR;
    indicator->value = int16_t(std::min(count, int32_t(INT16_MAX)));
    const CTextLabel* label = GetLabel();
    InsertIndicator(indicator.release(), label ? parts.Find(label) + 1 : parts.GetSize());
    return 1;
}

int32_t CTopicBase::UpdateNoteIndicator()
{
    if (note.empty()) {
        RemovePartsOfKind(KIND_NOTE_INDICATOR);
        return 0;
    }
    if (FindPart(KIND_NOTE_INDICATOR))
        return 0;
    auto indicator = LoadedPart<CIndicatorIcon>(view, this, IndicatorPicture("note.emf"));
    if (!indicator)
        return 0;
    indicator->kind = KIND_NOTE_INDICATOR;
    const CMapObject* before = FindPart(KIND_HYPERLINK_INDICATOR);
    if (!before)
        before = GetLabel();
    InsertIndicator(indicator.release(), before ? parts.Find(before) + 1 : parts.GetSize());
    return 1;
}

int32_t CTopicBase::AddScheduleIndicator()
{
    if (FindPart(KIND_SCHEDULE))
        return 0;
    auto schedule = LoadedPart<CNodeSchedule>(view, this, IndicatorPicture("schedule.emf"));
    if (!schedule)
        return 0;
    schedule->kind = KIND_SCHEDULE;
    const CMapObject* before = nullptr;
    for (uint16_t indicatorKind : {KIND_HYPERLINK_INDICATOR, KIND_NOTE_INDICATOR})
        if (const CMapObject* indicator = FindPart(indicatorKind); indicator && (!before || parts.Find(indicator) > parts.Find(before)))
            before = indicator;
    if (!before)
        before = GetLabel();
    InsertIndicator(schedule.release(), before ? parts.Find(before) + 1 : parts.GetSize());
    return 1;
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
