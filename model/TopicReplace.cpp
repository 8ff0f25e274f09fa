// Find and replace in a topic's text and note, recorded for undo.
#include "model/MapViewServices.h"
#include "model/TextSearch.h"
#include "model/Topic.h"
#include "sheet/EditRecords.h"
#include "sheet/MapSheet.h"
#include "sheet/UndoStep.h"

#include <new>

namespace {

using textsearch::NextMatch;
using textsearch::UpperLatin;

// Replaces every match in text, searching a copy that is upper-cased unless the case must match; true
// when something was replaced.
bool ReplaceAll(std::string& text, std::string_view search, std::string_view replacement, bool matchCase,
                bool wholeWord)
{
    if (search.empty())
        return false;
    const std::string key = matchCase ? std::string(search) : UpperLatin(search);
    std::string searched = matchCase ? text : UpperLatin(text);
    bool replaced = false;
    for (int32_t p = NextMatch(searched, key, 0, wholeWord); p >= 0;
         p = NextMatch(searched, key, size_t(p) + replacement.size(), wholeWord)) {
        searched.replace(size_t(p), key.size(), replacement);
        text.replace(size_t(p), key.size(), replacement);
        replaced = true;
    }
    return replaced;
}

} // namespace

int32_t CTopic::ReplaceText(std::string_view search, std::string_view replacement, bool matchCase, bool wholeWord,
                            bool inNote, int32_t* counter, CUndoStep* step)
{
    const std::string oldText = GetText(true);
    std::string newText = oldText;
    const bool textChanged = ReplaceAll(newText, search, replacement, matchCase, wholeWord);
    if (textChanged) {
        TextRecord* record = step ? new (std::nothrow) TextRecord : nullptr;
        if (record) {
            record->topicIndex = GetListIndex();
            record->rectBefore = rect;
            record->oldText = oldText;
            record->newText = newText;
            step->Append(record);
        }
        if (sheet)
            sheet->RecordSelection(step, 0, nullptr, this);
        SetTextAndRelayout(newText, step, record);
        if (counter)
            ++*counter;
    }
    if (!inNote)
        return textChanged ? 1 : 0;

    std::string newNote = note;
    if (!ReplaceAll(newNote, search, replacement, matchCase, wholeWord))
        return 0;
    if (NoteRecord* record = step ? new (std::nothrow) NoteRecord : nullptr) {
        record->topicIndex = GetListIndex();
        record->note = note;
        step->Append(record);
    }
    if (sheet)
        sheet->RecordSelection(step, 0, nullptr, this);
    note = std::move(newNote);
    // A note replaced by nothing loses its indicator, as replaying the note record would do.
    UpdateNoteIndicator();
    if (view)
        view->AttachNotePane(this);
    if (counter)
        ++*counter;
    return 1;
}
