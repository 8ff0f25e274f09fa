#include "sheet/MapSheet.h"

#include "model/MapObject.h"

#include <vector>

CMapSheet::~CMapSheet()
{
    DeleteContents();
}

void CMapSheet::DeleteContents()
{
    topLevel.RemoveAll();
    selection.RemoveAll();
    findScope.RemoveAll();
    ClearUndoStack();
    ClearRedoStack();
    // Lines go first so that no line refers to a topic while that topic is destroyed.
    DeleteAllLines();
    DeleteAllTopics();
    ClearSlides();
}

void CMapSheet::DeleteAllLines()
{
    for (int32_t i = lines.GetSize() - 1; i >= 0; --i)
        delete lines.ItemAt<CMapObject>(i);
    lines.RemoveAll();
}

void CMapSheet::DeleteAllTopics()
{
    // A group deletes its members and an object the topics hanging from it, so only the topics nothing
    // else owns are deleted here. They are picked out before anything goes, and the lists are emptied
    // first: a topic deleted by its owner then finds no list to search and shift on its way out.
    std::vector<CMapObject*> owners;
    owners.reserve(size_t(topics.GetSize()));
    for (void* entry : topics)
        if (auto* topic = static_cast<CMapObject*>(entry); topic && !topic->IsOwnedByAnotherObject())
            owners.push_back(topic);
    topics.RemoveAll();
    topLevel.RemoveAll();
    // In list order, so that a parent usually goes before its children and they need not unlink from it.
    for (CMapObject* topic : owners)
        delete topic;
}

void CMapSheet::ClearSlides()
{
    for (int32_t i = 0; i < slides.GetSize(); ++i)
        delete slides.ItemAt<CPresentationSlide>(i);
    slides.RemoveAll();
}

void CMapSheet::DeleteSlidesShowing(const CMapObject* object)
{
    for (int32_t i = slides.GetUpperBound(); i >= 0; --i) {
        auto* slide = slides.ItemAt<CPresentationSlide>(i);
        if (slide && slide->object == object) {
            slides.RemoveAt(i);
            delete slide;
        }
    }
}

void CMapSheet::ClearSelection()
{
    for (void* entry : selection)
        if (entry)
            static_cast<CMapObject*>(entry)->Select(0, 0, 0);
    selection.RemoveAll();
}

CMapObject* CMapSheet::GetSelectedTopic(int32_t index) const
{
    if (index < 0 || index >= selection.GetSize())
        return nullptr;
    auto* object = selection.ItemAt<CMapObject>(index);
    return object && (object->kind == KIND_TOPIC || object->kind == KIND_PLAIN) ? object : nullptr;
}

CMapObject* CMapSheet::GetTopLevelTopicFromEnd(int32_t n) const
{
    for (int32_t i = topLevel.GetSize() - 1; i >= 0; --i) {
        auto* object = topLevel.ItemAt<CMapObject>(i);
        if (object && object->kind == KIND_TOPIC && n-- == 0)
            return object;
    }
    return nullptr;
}

CMapObject* CMapSheet::GetRootTopic(int32_t n) const
{
    for (int32_t i = 0; i < topLevel.GetSize(); ++i) {
        auto* object = topLevel.ItemAt<CMapObject>(i);
        if (object && object->kind == KIND_TOPIC && !object->IsOwnedByAnotherObject() && n-- == 0)
            return object;
    }
    return nullptr;
}

void CMapSheet::SetSubtreeVisibility(int32_t flag, CMapObject* topic)
{
    const int32_t others = flag ? 0 : 1;
    for (void* entry : topLevel) {
        auto* object = static_cast<CMapObject*>(entry);
        if (!object)
            continue;
        if (object->kind == KIND_TOPIC) {
            if (object->IsOwnedByAnotherObject())
                continue; // it follows the object it hangs from
            object->visible = object == topic ? flag : others;
            object->SetSubtreeVisible(object->visible);
        } else if (object->kind == KIND_RELATION_LINE) {
            bool touches = false;
            for (CMapObject* end : object->GetLineEnds())
                touches = touches || (topic && end && end->kind == KIND_TOPIC && end->IsWithin(topic));
            object->visible = touches ? flag : others;
            static_cast<CMapContainer*>(object)->SetAttachedVisible(object->visible);
        } else {
            object->visible = others;
            if (auto* container = dynamic_cast<CMapContainer*>(object))
                container->SetAttachedVisible(others);
        }
    }
    if (topic) {
        topic->visible = flag;
        topic->SetSubtreeVisible(flag);
    }
}
