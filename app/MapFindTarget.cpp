/*
 * Carries out the find and replace dialog's commands on the sheet behind one view. Each search
 * copies the dialog's values into FindOptions, runs the sheet's FindNext and copies the counters
 * back, so the next call goes on from them. Replacements are recorded in an undo step that is
 * handed to the sheet. Without a view or document the commands do nothing.
 */
#include "app/MapFindTarget.h"

#include "app/LoomworkDoc.h"
#include "app/LoomworkView.h"
#include "model/Topic.h"
#include "platform/TextCodec.h"
#include "sheet/FindOptions.h"
#include "sheet/UndoStep.h"

namespace {

// The counters go in along with the texts and switches, so a search starts from the figures the
// last one left in the dialog.
FindOptions CommittedOptions(const CFindReplaceDlg& dialog)
{
    FindOptions options;
    options.findText = tw::ToAnsi(dialog.findText);
    options.replaceText = tw::ToAnsi(dialog.replaceText);
    options.matchCase = dialog.matchCase;
    options.wholeWord = dialog.wholeWord;
    options.includeNotes = dialog.includeNotes;
    options.scope = dialog.scope;
    options.examinedCount = dialog.searchPosition;
    options.matchCount = dialog.matchCount;
    options.replaceCount = dialog.changedCount;
    return options;
}

void TakeCounters(CFindReplaceDlg& dialog, const FindOptions& options)
{
    dialog.searchPosition = options.examinedCount;
    dialog.matchCount = options.matchCount;
    dialog.changedCount = options.replaceCount;
}

} // namespace

CMapFindTarget::CMapFindTarget(CLoomworkView& view) : view_(&view)
{}

CMapSheet* CMapFindTarget::Sheet() const
{
    CLoomworkDoc* document = view_ ? view_->GetDocument() : nullptr;
    return document ? &document->sheet : nullptr;
}

bool CMapFindTarget::TakeScopeFromSelection()
{
    CMapSheet* sheet = Sheet();
    if (!sheet)
        return false;
    // The old scope is emptied first, so the selection replaces it; an empty selection leaves it
    // empty and returns false.
    sheet->findScope.RemoveAll();
    for (void* object : sheet->selection)
        sheet->findScope.Add(object);
    return !sheet->findScope.IsEmpty();
}

int32_t CMapFindTarget::FindNext(CFindReplaceDlg& dialog)
{
    CMapSheet* sheet = Sheet();
    if (!sheet)
        return 0;
    FindOptions options = CommittedOptions(dialog);
    // The null step is what sets this call apart from ReplaceAll, which passes a step to record
    // its changes.
    const int32_t found = sheet->FindNext(options, nullptr);
    TakeCounters(dialog, options);
    return found;
}

void CMapFindTarget::ReplaceAll(CFindReplaceDlg& dialog)
{
    CMapSheet* sheet = Sheet();
    if (!sheet)
        return;
    FindOptions options = CommittedOptions(dialog);
    auto* step = new CUndoStep;
    sheet->FindNext(options, step);
    sheet->PushUndoStep(step);
    TakeCounters(dialog, options);
}

bool CMapFindTarget::ReplaceInLastMatch(CFindReplaceDlg& dialog)
{
    CMapSheet* sheet = Sheet();
    if (!sheet)
        return false;
    auto* step = new CUndoStep;
    bool changed = false;
    if (CTopic* match = sheet->GetLastFindMatch()) {
        const FindOptions options = CommittedOptions(dialog);
        // The dialog's changedCount is passed by address and updated directly, so TakeCounters is
        // not needed here.
        changed = match->ReplaceText(options.findText, options.replaceText, options.matchCase > 0,
                                     options.wholeWord > 0, options.includeNotes > 0, &dialog.changedCount, step) == 1;
    }
    // The match is forgotten whether or not it changed, so a second call without a new find
    // returns false.
    sheet->lastFindMatch = nullptr;
    // A step without records is discarded.
    sheet->PushUndoStep(step);
    return changed;
}

void CMapFindTarget::Repaint()
{
    if (view_ && view_->GetDocument())
        view_->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
}
