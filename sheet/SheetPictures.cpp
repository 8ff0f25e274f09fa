// Pictures and icons: a picture file put into the selected topics or into a new free topic, a library
// icon toggled on the selected topics, body pictures taken away. Each change is one undo step.
#include "sheet/MapSheet.h"

#include "model/IndicatorIcon.h"
#include "model/LibraryItem.h"
#include "model/LoadedPart.h"
#include "model/MapViewServices.h"
#include "model/MetafilePart.h"
#include "model/PicturePart.h"
#include "model/TextLabel.h"
#include "model/Topic.h"
#include "sheet/EditRecords.h"

#include <algorithm>
#include <memory>
#include <new>

namespace {

// A metafile dropped or inserted as a new topic is made no larger than this, keeping its proportions.
constexpr int32_t kMaxMetafileWidth = 800;
constexpr int32_t kMaxMetafileHeight = 600;
constexpr int32_t kIconSize = 24;

// The largest size within the bounds that keeps the proportions of width by height, in thousandths.
tw::Size FitWithin(int32_t width, int32_t height)
{
    // A size already within both limits comes back unchanged, so small metafiles are never
    // enlarged.
    if (width <= kMaxMetafileWidth && height <= kMaxMetafileHeight)
        return {width, height};
    // The smaller of the two factors is taken, because it is the one that brings both sides within
    // their limits. 1600 by 1000 gives 500 for the width and 600 for the height; 500 is used and
    // the result is 800 by 500.
    const int32_t factor = std::min(tw::MulDiv(kMaxMetafileWidth, 1000, width), tw::MulDiv(kMaxMetafileHeight, 1000, height));
    return {tw::MulDiv(width, factor, 1000), tw::MulDiv(height, factor, 1000)};
}

// Selection entries are untyped, so the kind is checked before the cast to a topic. Null entries,
// lines and groups all give null, which lets the callers skip them with one test.
CTopic* AsPlainTopic(void* entry)
{
    auto* object = static_cast<CMapObject*>(entry);
    if (!object || object->kind != KIND_TOPIC)
        return nullptr;
    auto* topic = static_cast<CTopic*>(object);
    return topic->IsGroup() ? nullptr : topic;
}

} // namespace

int32_t CMapSheet::InsertPictureFile(const QString& path, tw::Point at)
{
    const bool topicSelected = std::any_of(selection.begin(), selection.end(), [](void* entry) {
        return entry && static_cast<CMapObject*>(entry)->kind == KIND_TOPIC;
    });
    if (topicSelected)
        return PutPictureIntoSelection(path);

    // The point (-1, -1) stands for "no position given". The view's paste position is in client
    // coordinates and has to be converted before it is used as the topic's corner; without a view
    // the topic goes to the origin.
    if (at == tw::Point{-1, -1}) {
        at = view ? view->GetPastePosition() : tw::Point{};
        if (view)
            view->ClientPointToMap(at);
    }
    auto* topic = new (std::nothrow) CTopic(view, this);
    if (!topic)
        return 0;
    // Loading the file and making the label come before any list or undo step is touched. If
    // either fails, deleting the still unlisted topic is enough to leave the map as it was.
    std::unique_ptr<CMapObject> body = LoadPictureFile(view, topic, path);
    CTextLabel* label = body ? topic->CreateDefaultLabel() : nullptr;
    if (!label) {
        delete topic;
        return 0;
    }
    tw::Size size = body->GetSize();
    if (body->kind == KIND_METAFILE)
        size = FitWithin(size.cx, size.cy);
    const tw::Rect r{at.x, at.y, at.x + size.cx, at.y + size.cy};
    body->SetRect(r.left, r.top, r.right, r.bottom);

    auto* step = new CUndoStep;
    // The old selection must go into the step before ClearSelection empties it; the new one is
    // recorded further down, once the topic is selected.
    RecordSelection(step, 1, nullptr, nullptr);
    ClearSelection();
    // The part list takes over the body here, so the smart pointer must give it up or it would be
    // freed twice.
    topic->parts.Add(body.release());
    topic->SetRectAndTracker(r.left, r.top, r.right, r.bottom);
    topic->SetBaseRect(r.left, r.top, r.right, r.bottom);
    topic->parts.Add(label);
    topic->CommitMove(1, 0);
    topic->Select(1, 0, 0);
    topics.Add(topic);
    selection.Add(topic);
    topLevel.Add(topic);
    topic->AppendCreateRecord(step, {});
    RecordSelection(step, 0, nullptr, topic);
    if (view) {
        view->SetPasteCascadePending(1);
        view->AdvancePasteOffset(topic->rect.Width(), topic->rect.Height());
    }
    // The step is passed along so that a larger canvas belongs to the same undo as the new topic.
    // It therefore has to run before the step is pushed.
    GrowCanvas(topic->rect.left, topic->rect.top, topic->rect.right, topic->rect.bottom, step);
    PushUndoStep(step);
    return 1;
}

int32_t CMapSheet::PutPictureIntoSelection(const QString& path)
{
    // The file is tried once before any topic changes: what it holds decides the body's kind.
    const std::unique_ptr<CMapObject> sample = LoadPictureFile(view, nullptr, path);
    if (!sample)
        return 0;
    const FileLibraryItem item(path, sample->kind);
    auto* step = new CUndoStep;
    RecordSelection(step, 0, nullptr, nullptr);
    // The loop runs over a copy, so a change to the selection while a body is replaced cannot
    // upset the iteration.
    const std::vector<void*> selected(selection.begin(), selection.end());
    for (void* entry : selected)
        if (CTopic* topic = AsPlainTopic(entry))
            topic->SetBodyFromLibraryItem(&item, step);
    PushUndoStep(step);
    return 1;
}

void CMapSheet::ApplyLibraryItem(const LibraryItem* item, int32_t iconNumber)
{
    if (!item || iconNumber == 0)
        return;
    auto* step = new CUndoStep;
    tw::Rect bounds;
    bool first = true;
    RecordSelection(step, 0, nullptr, nullptr);
    const std::vector<void*> selected(selection.begin(), selection.end());
    for (void* entry : selected) {
        CTopic* topic = AsPlainTopic(entry);
        if (!topic)
            continue;
        // The toggle is decided topic by topic. With A showing the icon and B not, one call takes
        // it from A and gives it to B.
        if (topic->GetIconFlag(iconNumber) == 1) {
            topic->SetIconFlag(iconNumber, 0);
            topic->RemoveIcon(iconNumber, step);
        } else {
            std::unique_ptr<CIndicatorIcon> icon;
            if (item->GetKind() == KIND_METAFILE)
                icon = LoadedPart<CIndicatorIcon>(view, topic, item->GetPath());
            // This leaves the loop but not the method: changes already made to earlier topics
            // still reach the undo step below.
            if (!icon)
                break; // only metafile items make icons
            icon->SetRect(0, 0, kIconSize, kIconSize);
            icon->kind = KIND_ICON_INDICATOR;
            icon->value = int16_t(iconNumber);
            topic->SetIconFlag(iconNumber, 1);
            topic->AddIcon(icon.release(), step);
        }
        if (first)
            bounds = topic->rect;
        else
            bounds.Union(bounds, topic->rect);
        first = false;
    }
    // If first is still true, no topic was changed and bounds holds nothing to grow the canvas by.
    if (!first)
        GrowCanvas(bounds.left, bounds.top, bounds.right, bounds.bottom, step);
    PushUndoStep(step);
}

// The step belongs to the caller, who also has to push it. Groups are not left out here, unlike in
// the methods that use AsPlainTopic.
void CMapSheet::RemovePictures(CUndoStep* step)
{
    for (void* entry : selection) {
        auto* object = static_cast<CMapObject*>(entry);
        if (!object || object->kind != KIND_TOPIC)
            continue;
        auto* topic = static_cast<CTopic*>(object);
        CMapObject* body = topic->GetBodyPart();
        if (!body)
            continue;
        topic->parts.Remove(body);
        // Without a step nobody can bring the picture back, so it is freed at once. With one, the
        // removed body is handed to the record instead and must not be deleted here.
        if (!step) {
            body->ReleaseContent();
            delete body;
            continue;
        }
        auto* record = new PicturePartRecord;
        record->topicIndex = topic->GetListIndex();
        record->part = body;
        step->Append(record);
    }
}
