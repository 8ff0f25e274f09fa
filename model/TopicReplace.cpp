// Find and replace in a topic's text and note, recorded for undo.
#include "model/MapViewServices.h"
#include "model/Topic.h"
#include "platform/TextCodec.h"
#include "sheet/EditRecords.h"
#include "sheet/MapSheet.h"
#include "sheet/UndoStep.h"

#include <new>

namespace {

// Latin letters upper-cased; the trail bytes of double-byte characters are left alone.
std::string UpperLatin(std::string_view text)
{
    std::string upper(text);
    for (size_t i = 0; i < upper.size(); ++i) {
        const auto c = static_cast<unsigned char>(upper[i]);
        if (tw::IsLeadByte(c))
            ++i;
        else if (c >= 'a' && c <= 'z')
            upper[i] = char(c - 'a' + 'A');
    }
    return upper;
}

// Whether a position starts a character rather than falling on a double-byte character's trail byte.
bool StartsCharacter(std::string_view text, size_t position)
{
    size_t i = 0;
    while (i < position)
        i += tw::IsLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    return i == position;
}

// The next match at or after start: a whole word, or any occurrence that starts a character.
int32_t NextMatch(std::string_view text, std::string_view search, size_t start, bool wholeWord)
{
    if (wholeWord)
        return CTopic::FindWholeWord(text, search, int32_t(start));
    for (size_t p = text.find(search, start); p != std::string_view::npos; p = text.find(search, p + 1))
        if (StartsCharacter(text, p))
            return int32_t(p);
    return -1;
}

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
