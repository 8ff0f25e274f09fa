// Adding topics: a child or sibling typed in place, a free topic linked to an object, several children
// from a list of texts, a topic from foreign clipboard text, and objects pasted from the program's own
// clipboard records.
#include "sheet/MapSheet.h"

#include "model/LabelFormat.h"
#include "model/LayoutRules.h"
#include "model/MetafilePart.h"
#include "model/PicturePart.h"
#include "model/MapViewServices.h"
#include "model/ProgramState.h"
#include "model/RelationLine.h"
#include "model/TextLabel.h"
#include "model/Topic.h"
#include "platform/EnhancedMetafile.h"
#include "sheet/EditRecords.h"
#include "sheet/StyleRecord.h"
#include "sheet/UndoStep.h"

#include <algorithm>
#include <memory>
#include <new>
#include <span>
#include <vector>

namespace {

// The one selected object when exactly one is selected.
CMapObject* OnlySelected(const CObjectList& selection)
{
    return selection.GetSize() == 1 ? selection.ItemAt<CMapObject>(0) : nullptr;
}

CTopic* OnlySelectedTopic(const CObjectList& selection)
{
    CMapObject* only = OnlySelected(selection);
    return only && only->kind == KIND_TOPIC ? static_cast<CTopic*>(only) : nullptr;
}

// Gives the entries the places in the list that they hold between them, in the sequence's order (an
// entry named twice keeps its first place in it).
void PutInSequence(CObjectList& list, const std::vector<CMapObject*>& sequence)
{
    std::vector<CMapObject*> entries;
    std::vector<int32_t> places;
    ObjectSet seen;
    for (CMapObject* entry : sequence) {
        if (!seen.insert(entry).second)
            continue;
        entries.push_back(entry);
        places.push_back(list.Find(entry));
    }
    std::sort(places.begin(), places.end());
    for (size_t i = 0; i < entries.size(); ++i)
        list.SetAt(places[i], entries[i]);
}

// Pasted topics and lines stand in their lists in the order they were read. The paste records their
// creations in the order it places them on the map, and undo takes them out from the last, redo puts
// them back from the first at the indexes the records hold: each must stand after all those recorded
// before it. So they take that order in their lists too, each topic followed by its subtree.
void ListInPlacingOrder(CMapSheet& sheet, const std::vector<CMapObject*>& ordered)
{
    std::vector<CMapObject*> topics, lines;
    for (CMapObject* object : ordered) {
        if (object->kind == KIND_RELATION_LINE) {
            lines.push_back(object);
        } else if (object->kind == KIND_TOPIC) {
            std::vector<int32_t> indexes{object->GetListIndex()};
            static_cast<CTopic*>(object)->ListSubtreeIndices(indexes);
            for (int32_t index : indexes)
                topics.push_back(sheet.topics.ItemAt<CMapObject>(index));
        }
    }
    PutInSequence(sheet.topics, topics);
    PutInSequence(sheet.lines, lines);
}

// A new step that holds the records of a new topic until its first text is committed.
CUndoStep* StartPendingStep()
{
    // A step still pending belongs to a topic whose edit never ended; it cannot be pushed any more.
    CMapSheet::DiscardPendingStep();
    auto* step = new CUndoStep;
    Program().g_pendingUndoStep = step;
    return step;
}

// The point size of the document's default text format at the view's resolution.
int32_t DefaultPointSize(MapViewServices* view)
{
    const CStyleRecord* style = layout::DocumentStyle(view);
    CLabelFormat defaults;
    if (style)
        defaults.FromFileBlock(style->nodeFormat.text);
    const int32_t dpi = view ? view->GetScreenDpi() : 72;
    return -tw::MulDiv(defaults.font.height, 72, dpi);
}

// A picture or metafile from another program as a topic's body, sized as it comes; a metafile larger
// than 800 by 600 is scaled down to fit, keeping its proportions. Null when the data holds no picture.
std::unique_ptr<CMapObject> PastedPicture(CTopic& topic, int32_t format, std::string_view data, const QImage* bitmap)
{
    constexpr int32_t kMaxWidth = 800;
    constexpr int32_t kMaxHeight = 600;
    if (format == CMapSheet::PASTE_BITMAP) {
        auto picture = std::make_unique<CPicturePart>(topic.view, &topic);
        return bitmap && picture->SetFromHBitmap(*bitmap) ? std::move(picture) : nullptr;
    }
    if (format != CMapSheet::PASTE_METAFILE && format != CMapSheet::PASTE_OLD_METAFILE)
        return nullptr;
    const auto bits = std::span(reinterpret_cast<const uint8_t*>(data.data()), data.size());
    const std::unique_ptr<tw::EnhancedMetafile> pasted = tw::EnhancedMetafile::FromBytes(bits);
    auto metafile = std::make_unique<CMetafilePart>(topic.view, &topic);
    if (!pasted || !metafile->SetFromHEnhMetaFile(*pasted))
        return nullptr;
    int32_t width = metafile->metafile->Width();
    int32_t height = metafile->metafile->Height();
    if (width <= 0 || height <= 0)
        return nullptr;
    if (width > kMaxWidth || height > kMaxHeight) {
        // In thousandths, in integers.
        const int32_t factor = std::min(kMaxWidth * 1000 / width, kMaxHeight * 1000 / height);
        width = int32_t(int64_t(width) * factor / 1000);
        height = int32_t(int64_t(height) * factor / 1000);
    }
    metafile->SetRect(0, 0, width, height);
    return metafile;
}

} // namespace

int32_t CMapSheet::InsertTopic(int32_t child)
{
    // A map whose every topic was deleted starts again from a topic typed in the middle of the view.
    if (child && topics.IsEmpty() && view) {
        tw::Rect visible = view->GetClientRect();
        view->ClientRectToMap(visible);
        return StartFreeTopic(visible.CenterPoint());
    }
    CTopic* selected = OnlySelectedTopic(selection);
    if (!selected)
        return 0;
    CTopic* reference = child ? selected : selected->parent;
    if (!reference)
        return 0;

    CUndoStep* step = StartPendingStep();
    RecordSelection(step, 1, nullptr, nullptr);
    if (!reference->expanded)
        reference->ExpandLevel(step, -1);
    auto* topic = new CTopic(view, this);
    topics.Add(topic);
    if (!reference->AddNewChildAndEdit(topic)) {
        // Without its label the topic cannot take text: it goes as a topic left without text does.
        DeleteTopic(topic);
        return 0;
    }
    if (view)
        view->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
    return 1;
}

int32_t CMapSheet::StartFreeTopic(tw::Point at)
{
    auto* topic = new (std::nothrow) CTopic(view, this);
    CTextLabel* label = topic ? topic->CreateDefaultLabel() : nullptr;
    if (!label) {
        delete topic;
        return 0;
    }
    topic->parts.Add(label);
    topic->SetRectAndTracker(at.x, at.y, at.x, at.y);
    topics.Add(topic);
    topLevel.Add(topic);
    if (label->BeginEdit(at.x, at.y))
        return 1;
    topics.RemoveAt(topics.Find(topic));
    topLevel.RemoveAt(topLevel.Find(topic));
    delete topic;
    return 0;
}

int32_t CMapSheet::InsertLinkedTopic()
{
    CMapObject* only = OnlySelected(selection);
    if (!only)
        return 0;
    const int32_t pointSize = DefaultPointSize(view);
    tw::Point anchor;
    if (only->kind == KIND_TOPIC) {
        anchor = {only->rect.CenterPoint().x, only->rect.top - pointSize};
    } else if (only->kind == KIND_BRANCH_LINE) {
        anchor = static_cast<CBranchLine*>(only)->GetMidPoint();
    } else if (only->kind == KIND_RELATION_LINE) {
        anchor = static_cast<CRelationLine*>(only)->GetMidPoint();
    } else {
        return 0;
    }

    CUndoStep* step = StartPendingStep();
    auto* topic = new CTopic(view, this);
    RecordSelection(step, 1, nullptr, nullptr);
    topic->SetRectAndTracker(anchor.x, anchor.y, anchor.x, anchor.y);
    topic->SetBaseRect(anchor.x, anchor.y, anchor.x, anchor.y);
    // The label's font is as high as the point size shows at the view's zoom.
    const int32_t dpi = view ? view->GetScreenDpi() : 72;
    const int32_t zoom = view ? view->GetZoomY() : 100;
    CTextLabel* label = topic->AddDefaultLabel(-tw::MulDiv(pointSize, dpi * zoom, 72 * 100));
    if (!label) {
        delete topic;
        DiscardPendingStep();
        return 0;
    }
    label->rect = {anchor.x, anchor.y, anchor.x, anchor.y};
    label->editor.textRect = label->rect;
    // Without a window to type into, the topic waits as it is; dropping it is the editor's end.
    label->BeginEdit(anchor.x, anchor.y);
    topics.Add(topic);
    topLevel.Add(topic);
    return 1;
}

bool CMapSheet::BindTopics(int32_t shape)
{
    CObjectList bound;
    for (void* entry : selection)
        if (auto* object = static_cast<CMapObject*>(entry); object && object->kind == KIND_TOPIC)
            bound.Add(object);
    if (bound.GetSize() < 2) {
        // The user now clicks the topics to bind.
        if (view)
            view->SetMode(VIEW_BIND);
        newLineShape = shape;
        return false;
    }
    const CStyleRecord* style = layout::DocumentStyle(view);
    CUndoStep* step = StartPendingStep();
    RecordSelection(step, 1, nullptr, nullptr);
    auto* topic = new (std::nothrow) CTopic(view, this);
    if (topic && style && topic->CreateBindingTopic(bound, uint8_t(shape), style->nodeFormat)) {
        ClearSelection();
        if (view)
            view->UpdateCommandState();
        return true;
    }
    // Whatever the binding topic got so far goes with it, and so does the pending step.
    if (topic)
        DeleteTopic(topic);
    else
        DiscardPendingStep();
    return false;
}

void CMapSheet::PickBindTopic(uint32_t flags, tw::Point mapPoint)
{
    CTopic* topic = nullptr;
    for (int32_t i = topLevel.GetUpperBound(); i >= 0 && !topic; --i)
        if (auto* object = topLevel.ItemAt<CMapObject>(i); object && object->kind == KIND_TOPIC)
            topic = static_cast<CTopic*>(object)->TopicAtPoint(mapPoint);
    if (!topic || !view)
        return;
    const auto selectOnly = [this](CTopic* only) {
        ClearSelection();
        only->Select(1, 0, 0);
        selection.Add(only);
    };
    if (!pickedTopic) {
        pickedTopic = topic;
        selectOnly(topic);
        view->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
        return;
    }
    if (flags & (MK_SHIFT | MK_CONTROL)) {
        if (!topic->IsSelected()) {
            topic->Select(1, 0, 0);
            selection.Add(topic);
            view->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
        }
        return;
    }
    if (!topic->IsSelected()) {
        topic->Select(1, 0, 0);
        selection.Add(topic);
    }
    if (BindTopics(newLineShape)) {
        pickedTopic = nullptr;
        view->SetMode(VIEW_NORMAL);
    } else {
        pickedTopic = topic;
        selectOnly(topic);
    }
    view->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
}

int32_t CMapSheet::InsertMultipleTopics(const std::vector<std::string>& texts)
{
    CTopic* topic = OnlySelectedTopic(selection);
    if (!topic)
        return 0;
    auto* step = new CUndoStep;
    RecordSelection(step, 1, nullptr, nullptr);
    if (!topic->expanded)
        topic->ExpandLevel(step, -1);

    int32_t result = 1;
    CObjectList created;
    for (const std::string& text : texts) {
        CTopic* child = topic->AddChildWithText(text, step);
        if (!child || child->parent != topic) {
            result = 0;
            break;
        }
        created.Add(child);
    }
    RecordSelection(step, 0, &created, nullptr);
    if (!step->IsEmpty()) {
        tw::Rect bounds = topic->rect;
        topic->GetRootTopic()->UnionBounds(bounds);
        GrowCanvas(bounds.left, bounds.top, bounds.right, bounds.bottom, step);
    }
    PushUndoStep(step);
    return result;
}

int32_t CMapSheet::AddRootTopic(const tw::Rect& r, std::string_view text)
{
    std::unique_ptr<CTopic> topic(new (std::nothrow) CTopic(view, this));
    if (!topic || !topic->InitFromDefaultStyle(r, text))
        return 0;
    topic->CommitMove(1, 0);
    topics.Add(topic.get());
    topLevel.Add(topic.release());
    return 1;
}

int32_t CMapSheet::PasteClipboardData(int32_t format, std::string_view data, const QImage* bitmap)
{
    CTopic* target = OnlySelectedTopic(selection);
    auto* topic = new (std::nothrow) CTopic(view, this);
    if (!topic)
        return 0;
    int32_t made = 0;
    if (format == PASTE_TEXT) {
        const CStyleRecord* style = layout::DocumentStyle(view);
        const std::array<int32_t, 4> margins = style ? style->nodeFormat.margins : std::array<int32_t, 4>{};
        // The new topic follows the target's level rules while it takes its text.
        topic->parent = target;
        made = topic->InitFromDefaultStyle({0, 0, margins[0] + margins[2], margins[1] + margins[3]}, data);
        topic->parent = nullptr;
    } else if (std::unique_ptr<CMapObject> body = PastedPicture(*topic, format, data, bitmap)) {
        // The topic is the picture's size and carries an empty label for a caption.
        const tw::Rect r = body->GetRect();
        topic->parts.Add(body.release());
        topic->SetRectAndTracker(r.left, r.top, r.right, r.bottom);
        if (CTextLabel* label = topic->CreateDefaultLabel())
            topic->parts.Add(label);
        topic->LayoutRect(topic->rect);
        made = 1;
    }
    if (!made || topic->parts.IsEmpty()) {
        DestroyTopic(topic);
        return 0;
    }

    ClearSelection();
    topic->Select(1, 0, 0);
    topics.Add(topic);
    selection.Add(topic);
    auto* step = new CUndoStep;
    if (target) {
        if (!target->expanded && view)
            view->ShowOneLevel(target);
        if (target->childStyle == LAYOUT_RADIAL)
            topic->SetLayoutStyle(target->children.GetSize() % 2 == 0 ? LAYOUT_RIGHT : LAYOUT_LEFT);
        else
            topic->SetLayoutStyle(target->childStyle);
        target->AttachChild(topic, 0, -1, -1, 0, 0, nullptr);
    } else {
        topLevel.Add(topic);
        tw::Point at = view ? view->GetPastePosition() : tw::Point{};
        if (view)
            view->ClientPointToMap(at);
        int32_t dx = at.x - topic->rect.left, dy = at.y - topic->rect.top;
        topic->MoveBy(dx, dy);
        if (view) {
            view->SetPasteCascadePending(1);
            view->AdvancePasteOffset(topic->rect.Width(), topic->rect.Height());
        }
    }
    topic->AppendCreateRecord(step, {});
    if (!step->IsEmpty()) {
        tw::Rect bounds = topic->rect;
        if (target)
            target->GetRootTopic()->UnionBounds(bounds);
        GrowCanvas(bounds.left, bounds.top, bounds.right, bounds.bottom, step);
    }
    PushUndoStep(step);
    return 1;
}

void CMapSheet::InsertObjects(CObjectList& pasted, int32_t firstNewTopic, int32_t dx, int32_t dy, CUndoStep* step,
                              tw::Rect& bounds)
{
    ClearSelection();
    std::vector<CMapObject*> ordered;
    for (void* entry : pasted)
        if (entry)
            ordered.push_back(static_cast<CMapObject*>(entry));
    // In the order they stood among the top-level objects they were copied from.
    auto savedPosition = [](const CMapObject* object) {
        const auto* container = dynamic_cast<const CMapContainer*>(object);
        return container ? container->savedIndex[1] : 0;
    };
    std::stable_sort(ordered.begin(), ordered.end(), [&](const CMapObject* a, const CMapObject* b) {
        return savedPosition(a) < savedPosition(b);
    });
    // Pasted lines end at the pasted copies of the topics they ended at: a copy is known by the kind and
    // list index its original had, which the line and the copy both kept. Ends on anything not pasted
    // are left free. A pasted topic never hangs from an object outside its own record.
    for (CMapObject* object : ordered) {
        if (object->kind != KIND_RELATION_LINE)
            continue;
        auto* line = static_cast<CRelationLine*>(object);
        for (int32_t end = 0; end < 2; ++end) {
            const int32_t endKind = line->savedIndex[2 + 2 * end];
            const int32_t endIndex = line->savedIndex[3 + 2 * end];
            line->savedIndex[2 + 2 * end] = line->savedIndex[3 + 2 * end] = 0;
            for (int32_t i = firstNewTopic; i < topics.GetSize(); ++i) {
                auto* topic = topics.ItemAt<CTopic>(i);
                if (topic && topic->kind == endKind && topic->savedIndex[0] == endIndex) {
                    line->ends[end] = topic;
                    topic->attached.AddUnique(line);
                    break;
                }
            }
        }
    }

    ListInPlacingOrder(*this, ordered);
    for (CMapObject* object : ordered) {
        if (object->kind == KIND_RELATION_LINE) {
            int32_t mx = dx, my = dy;
            object->MoveBy(mx, my);
            object->UnionBounds(bounds);
            topLevel.Add(object);
            continue;
        }
        if (object->kind != KIND_TOPIC)
            continue;
        auto* topic = static_cast<CTopic*>(object);
        int32_t mx = dx, my = dy;
        topic->MoveBy(mx, my);
        const tw::Rect moved = topic->rect;
        topic->SetRectAndTracker(moved.left, moved.top, moved.right, moved.bottom);
        topic->SetBaseRect(moved.left, moved.top, moved.right, moved.bottom);
        topic->UnionBounds(bounds);
        topLevel.Add(topic);
        topic->AppendCreateRecord(step, {});
    }
    for (CMapObject* object : ordered)
        if (object->kind == KIND_RELATION_LINE)
            static_cast<CRelationLine*>(object)->AppendCreateRecord(step);
    // A pasted topic that hangs from something: redoing its creation brings it back free and this record
    // then hangs it again; undone first, it lets go before what it hangs from leaves.
    for (CMapObject* object : ordered)
        if (object->kind == KIND_TOPIC && static_cast<CTopic*>(object)->connector)
            AppendAttachRecord(step, *static_cast<CTopic*>(object), object->rect, nullptr, -1);
}
