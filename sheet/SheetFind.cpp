// Searching topic texts and notes for the find and replace dialog: depth first, a topic before its
// children, each Find Next going on after the topics the search has examined so far.
#include "sheet/MapSheet.h"

#include "model/CommandIds.h"
#include "model/MapViewServices.h"
#include "model/TextSearch.h"
#include "model/Topic.h"
#include "sheet/FindOptions.h"

#include <vector>

namespace {

bool Contains(std::string_view text, std::string_view search, bool wholeWord)
{
    return textsearch::NextMatch(text, search, 0, wholeWord) >= 0;
}

} // namespace

CTopic* CMapSheet::GetLastFindMatch() const
{
    // A match deleted since (its record holding it) is no match any more.
    return lastFindMatch && topics.Find(lastFindMatch) >= 0 ? lastFindMatch : nullptr;
}

int32_t CMapSheet::FindNext(FindOptions& options, CUndoStep* step)
{
    lastFindMatch = nullptr;
    // Matches in notes are read in the note pane.
    if (options.includeNotes == 1 && view)
        view->ShowNotePane(false);
    int32_t visits = 0;
    const bool replacing = options.IsReplacing();
    std::vector<CTopic*> starts;
    const CObjectList& from = options.scope == FIND_WHOLE_MAP ? topLevel : findScope;
    for (void* entry : from) {
        auto* object = static_cast<CMapObject*>(entry);
        // The search list was taken when the search began; topics deleted since are not searched.
        if (object && object->kind == KIND_TOPIC && topics.Find(object) >= 0)
            starts.push_back(static_cast<CTopic*>(object));
    }
    switch (options.scope) {
    case FIND_WHOLE_MAP:
    case FIND_SELECTED_SUBTREES:
        for (CTopic* topic : starts)
            if (SearchTree(options, visits, *topic, step))
                return 1;
        return 0;
    case FIND_SELECTED_TOPICS:
        for (CTopic* topic : starts) {
            if (replacing) {
                MatchTopic(options, *topic, step);
                continue;
            }
            if (++visits > options.examinedCount && MatchTopic(options, *topic, step))
                return 1;
        }
        return 0;
    default:
        return 0;
    }
}

int32_t CMapSheet::SearchTree(FindOptions& options, int32_t& visits, CTopic& topic, CUndoStep* step)
{
    const std::vector<void*> children(topic.children.begin(), topic.children.end());
    if (options.IsReplacing()) {
        MatchTopic(options, topic, step);
        for (void* child : children)
            if (child)
                SearchTree(options, visits, *static_cast<CTopic*>(child), step);
        return 0;
    }
    if (++visits > options.examinedCount && MatchTopic(options, topic, step))
        return 1;
    for (void* child : children)
        if (child && SearchTree(options, visits, *static_cast<CTopic*>(child), step))
            return 1;
    return 0;
}

int32_t CMapSheet::MatchTopic(FindOptions& options, CTopic& topic, CUndoStep* step)
{
    ++options.examinedCount;
    const bool matchCase = options.matchCase != 0;
    const bool wholeWord = options.wholeWord != 0;
    const auto folded = [matchCase](std::string_view text) {
        return matchCase ? std::string(text) : textsearch::UpperLatin(text);
    };
    const std::string search = folded(options.findText);
    if (search.empty())
        return 0;
    const bool found = Contains(folded(topic.GetText(true)), search, wholeWord) ||
                       (options.includeNotes && Contains(folded(topic.note), search, wholeWord));
    if (!found)
        return 0;
    if (options.IsReplacing()) {
        topic.ReplaceText(options.findText, options.replaceText, matchCase, wholeWord, options.includeNotes != 0,
                          &options.replaceCount, step);
        return 1;
    }
    lastFindMatch = &topic;
    ClearSelection();
    topic.Select(1, 0, 0);
    selection.Add(&topic);
    if (view) {
        view->UpdateCommandState();
        view->SendCommand(ID_CENTRE);
    }
    ++options.matchCount;
    return 1;
}
