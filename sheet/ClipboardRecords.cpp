// The program's own clipboard records: what a copy writes of the selection and how a paste reads it
// back into the map. The data may come from any program, so every count and length is checked
// against what is there before anything is made of it.
#include "sheet/MapSheet.h"

#include "model/MapViewServices.h"
#include "model/Topic.h"
#include "platform/BinaryStream.h"
#include "sheet/UndoStep.h"

#include <QBuffer>
#include <QByteArray>
#include <new>
#include <vector>

namespace {

// The smallest entry: a kind tag.
constexpr int64_t kEntryTagSize = 2;

// Deletes a damaged entry's topic and every topic read into it. Those hang from each other and stand
// under each other in ways no single owner's deletion follows (a child of a topic hanging from a branch
// line, say), so every link between them is cut first and each is deleted once.
void DiscardReadTopics(CMapSheet& sheet, CTopic* topic, const CObjectList& created)
{
    std::vector<CTopic*> read{topic};
    for (void* entry : created)
        if (auto* object = static_cast<CMapObject*>(entry); object && object->kind == KIND_TOPIC)
            read.push_back(static_cast<CTopic*>(object));
    sheet.ForgetObjects(ObjectSet(read.begin(), read.end()));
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
    // Relationship lines are not built by this program yet, so no free line writes an entry.
    buffer.close();
    return bytes;
}

int32_t CMapSheet::PasteClipboardRecords(const QByteArray& data, tw::Point pastePoint)
{
    QByteArray bytes = data;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return 0;
    tw::BinaryReader in(buffer);

    auto* step = new CUndoStep;
    RecordSelection(step, 1, nullptr, nullptr);
    const int32_t firstNewTopic = topics.GetSize();
    CObjectList pasted;
    int32_t count = 0;
    if (in.ReadI32(count) && count > 0) {
        // No more entries than the data has room for, whatever the count claims.
        const int64_t room = (buffer.size() - buffer.pos()) / kEntryTagSize;
        for (int64_t i = 0; i < std::min<int64_t>(count, room); ++i) {
            int16_t kind = 0;
            if (!in.ReadI16(kind))
                break;
            if (kind == KIND_RELATION_LINE)
                break; // relationship lines are not built by this program yet; their length is unknown
            if (kind != KIND_TOPIC)
                continue;
            auto* topic = new CTopic(view, this);
            CObjectList created;
            int32_t read = 0;
            try {
                read = topic->ReadTree(in, created);
            } catch (const std::bad_alloc&) {
                read = 0; // memory ran out: the entry is damaged like any other
            }
            if (!read) {
                // A damaged record goes with everything read into it; the entries after it are tried.
                DiscardReadTopics(*this, topic, created);
                continue;
            }
            topic->parent = nullptr;
            topic->SetDepth(0, true);
            pasted.Add(topic);
        }
    }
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
    for (void* entry : pasted) {
        static_cast<CMapObject*>(entry)->Select(1, 0, 0);
        selection.Add(entry);
    }
    RecordSelection(step, 0, nullptr, nullptr);
    // Making the pasted topics children of the topic selected before waits for dropping onto targets.
    if (!step->IsEmpty()) {
        if (view) {
            view->SetPasteCascadePending(1);
            view->AdvancePasteOffset(moved.Width(), moved.Height());
        }
        GrowCanvas(moved.left, moved.top, moved.right, moved.bottom, step);
    }
    PushUndoStep(step);
    if (view)
        view->UpdateBackBuffer({}, 0, 1);
    return 1;
}
