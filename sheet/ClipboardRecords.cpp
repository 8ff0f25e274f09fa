// The program's own clipboard records: what a copy writes of the selection and how a paste reads it
// back into the map. The data may come from any program, so every count and length is checked
// against what is there before anything is made of it.
#include "sheet/MapSheet.h"

#include "model/MapViewServices.h"
#include "model/MetafileRecorder.h"
#include "model/RelationLine.h"
#include "model/Topic.h"
#include "platform/BinaryStream.h"
#include "platform/DeviceContext.h"
#include "platform/EnhancedMetafile.h"
#include "sheet/UndoStep.h"

#include <QBuffer>
#include <QByteArray>
#include <new>
#include <vector>

namespace {

// The smallest entry: a kind tag.
constexpr int64_t kEntryTagSize = 2;

// Deletes a damaged entry's object and every topic and line read into it. Those hang from each other and
// stand under each other in ways no single owner's deletion follows (a child of a topic hanging from a
// branch line, say), so every link between them is cut first and each is deleted once.
void DiscardReadObjects(CMapSheet& sheet, CMapObject* first, const CObjectList& created)
{
    std::vector<CTopic*> read;
    std::vector<CRelationLine*> lines;
    const auto take = [&read, &lines](CMapObject* object) {
        if (object && object->kind == KIND_TOPIC)
            read.push_back(static_cast<CTopic*>(object));
        else if (object && object->kind == KIND_RELATION_LINE)
            lines.push_back(static_cast<CRelationLine*>(object));
    };
    take(first);
    for (void* entry : created)
        take(static_cast<CMapObject*>(entry));
    ObjectSet gone(read.begin(), read.end());
    gone.insert(lines.begin(), lines.end());
    sheet.ForgetObjects(gone);
    for (CRelationLine* line : lines) {
        line->attached.RemoveAll();
        line->ends[0] = line->ends[1] = nullptr;
    }
    for (CRelationLine* line : lines)
        delete line;
    for (CTopic* each : read) {
        each->parent = nullptr;
        each->connector = nullptr;
        each->children.RemoveAll();
        each->attached.RemoveAll();
        each->branchLine.attached.RemoveAll();
    }
    for (CTopic* each : read)
        delete each;
}

} // namespace

QByteArray CMapSheet::WriteClipboardRecords()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    tw::BinaryWriter out(buffer);
    // The count is an upper bound: what travels inside a selected owner's record writes no entry.
    if (!out.WriteI32(selection.GetSize()))
        return {};
    CObjectList linesWritten;
    for (void* entry : selection) {
        auto* object = static_cast<CMapObject*>(entry);
        if (!object || object->kind != KIND_TOPIC || static_cast<CTopic*>(object)->FindSelectedOwner())
            continue;
        if (!out.WriteI16(int16_t(KIND_TOPIC)) || !object->WriteTree(out, linesWritten))
            return {};
    }
    // Selected lines that no copied topic carried; a line's record begins with its own kind tag.
    for (void* entry : selection) {
        auto* object = static_cast<CMapObject*>(entry);
        if (object && object->kind == KIND_RELATION_LINE && linesWritten.Find(object) < 0 &&
            !object->WriteTree(out, linesWritten))
            return {};
    }
    buffer.close();
    return bytes;
}

QByteArray CMapSheet::RecordSelectionPicture(const QScreen* screen)
{
    // One map unit to one metafile unit, the selection's top-left at the picture's.
    constexpr int32_t kMargin = 5;
    constexpr int32_t kOneToOne = 100;
    tw::Rect bounds = GetSelectionBounds();
    bounds.Inflate(kMargin, kMargin);
    CMetafileRecorder recorder(screen, 0, 0, bounds.Width(), bounds.Height());
    if (!recorder.Begin())
        return {};
    tw::DeviceContext& dc = *recorder.GetDC();
    dc.SetMapMode(tw::MapMode::Anisotropic);
    dc.SetWindowExt(kOneToOne, kOneToOne);
    dc.SetViewportExt(kOneToOne, kOneToOne);
    // The objects draw themselves shifted by the rectangle's top-left.
    DrawSelected(dc, bounds);
    const std::unique_ptr<tw::EnhancedMetafile> picture = recorder.End();
    if (!picture)
        return {};
    const std::vector<uint8_t>& bits = picture->Bytes();
    return QByteArray(reinterpret_cast<const char*>(bits.data()), qsizetype(bits.size()));
}

int32_t CMapSheet::PasteClipboardRecords(const QByteArray& data, tw::Point pastePoint)
{
    QByteArray bytes = data;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return 0;
    tw::BinaryReader in(buffer);

    CTopic* target = selection.GetSize() == 1 && selection.ItemAt<CMapObject>(0)->kind == KIND_TOPIC
                         ? selection.ItemAt<CTopic>(0)
                         : nullptr;
    auto* step = new CUndoStep;
    RecordSelection(step, 1, nullptr, nullptr);
    const int32_t firstNewTopic = topics.GetSize();
    const int32_t firstNewLine = lines.GetSize();
    CObjectList pasted;
    int32_t count = 0;
    if (in.ReadI32(count) && count > 0) {
        // No more entries than the data has room for, whatever the count claims.
        const int64_t room = (buffer.size() - buffer.pos()) / kEntryTagSize;
        for (int64_t i = 0; i < std::min<int64_t>(count, room); ++i) {
            int16_t kind = 0;
            if (!in.ReadI16(kind))
                break;
            if (kind != KIND_TOPIC && kind != KIND_RELATION_LINE)
                continue;
            CMapObject* object = kind == KIND_TOPIC ? static_cast<CMapObject*>(new CTopic(view, this))
                                                    : new CRelationLine(view, this);
            CObjectList created;
            int32_t read = 0;
            try {
                read = object->ReadTree(in, created);
            } catch (const std::bad_alloc&) {
                read = 0; // memory ran out: the entry is damaged like any other
            }
            if (!read) {
                // A damaged record goes with everything read into it; the entries after it are tried.
                DiscardReadObjects(*this, object, created);
                continue;
            }
            if (kind == KIND_TOPIC) {
                auto* topic = static_cast<CTopic*>(object);
                topic->parent = nullptr;
                topic->SetDepth(0, true);
            }
            pasted.Add(object);
            // Topics hung from what the entry held stand on the map by themselves.
            for (void* made : created)
                if (auto* topic = static_cast<CMapObject*>(made); topic && topic->kind == KIND_TOPIC &&
                                                                  static_cast<CTopic*>(topic)->connector)
                    pasted.AddUnique(topic);
        }
    }
    // The lines read inside the topics' records are pasted with them.
    for (int32_t i = firstNewLine; i < lines.GetSize(); ++i)
        pasted.AddUnique(lines.GetAt(i));
    if (pasted.IsEmpty()) {
        delete step;
        return 0;
    }

    const tw::Size canvas = view ? view->GetCanvasSize() : tw::Size{};
    tw::Rect bounds{canvas.cx, canvas.cy, 0, 0};
    for (void* entry : pasted)
        static_cast<CMapObject*>(entry)->UnionBounds(bounds);
    tw::Rect moved{canvas.cx, canvas.cy, 0, 0};
    InsertObjects(pasted, firstNewTopic, pastePoint.x - bounds.left, pastePoint.y - bounds.top, step, moved);
    // What the paste brought in is the new selection, all but what it brought in hidden: a line or topic
    // inside a collapsed branch is pasted collapsed too, and a hidden object is never selected.
    for (void* entry : pasted) {
        auto* object = static_cast<CMapObject*>(entry);
        if (!object->visible)
            continue;
        object->Select(1, 0, 0);
        selection.Add(entry);
    }
    RecordSelection(step, 0, nullptr, nullptr);
    // The free pasted topics become children of the one topic selected before the paste.
    if (target) {
        for (void* entry : pasted) {
            auto* topic = static_cast<CMapObject*>(entry);
            if (topic->kind != KIND_TOPIC || static_cast<CTopic*>(topic)->connector)
                continue;
            dropTarget = target;
            MoveUnderDropTarget(step, static_cast<CTopic*>(topic));
            target->GetRootTopic()->UnionBounds(moved);
        }
        dropTarget = nullptr;
    }
    if (!step->IsEmpty()) {
        if (view) {
            view->SetPasteCascadePending(1);
            view->AdvancePasteOffset(moved.Width(), moved.Height());
        }
        GrowCanvas(moved.left, moved.top, moved.right, moved.bottom, step);
    }
    PushUndoStep(step);
    if (view)
        view->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
    return 1;
}
