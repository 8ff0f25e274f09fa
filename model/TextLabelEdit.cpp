// A label's in-place editing: opening the editor, taking the typed text with its undo step, and
// cancelling.
#include "model/TextLabel.h"

#include "model/LayoutRules.h"
#include "model/MapViewServices.h"
#include "model/ProgramState.h"
#include "model/Topic.h"
#include "shapes/NodeShape.h"
#include "sheet/MapSheet.h"
#include "sheet/StringHelpers.h"
#include "sheet/StyleRecord.h"
#include "sheet/UndoStep.h"

#include <algorithm>
#include <new>

namespace {

// Tabs at both ends go and inner ones become spaces: tab, A, tab, B, tab gives "A B". Spaces and
// line breaks at the ends stay. Working on single bytes is possible because no CP949 trail byte
// has the value of a tab.
std::string TrimTabs(const std::string& text)
{
    const size_t first = text.find_first_not_of('\t');
    if (first == std::string::npos)
        return {};
    std::string result = text.substr(first, text.find_last_not_of('\t') - first + 1);
    std::replace(result.begin(), result.end(), '\t', ' ');
    return result;
}

// Used to test for emptiness, so that a text of nothing but line breaks counts as empty.
std::string WithoutLineBreaks(std::string text)
{
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }), text.end());
    return text;
}

} // namespace

int32_t CTextLabel::BeginEdit(int32_t x, int32_t y)
{
    if (!view || editor.IsOpen())
        return 0;
    if (!editor.OpenForNewLabel(this, &format, x, y))
        return 0;
    // Set only once the editor is open, so a failed opening leaves the previous editing label in
    // place.
    Program().g_editingLabel = this;
    return 1;
}

int32_t CTextLabel::BeginEditText()
{
    editor.textRect = rect;
    // The editor opens wider than the label by one point size: a label 80 wide at 16 points gets
    // 96.
    editor.textRect.right += editor.pointSize;
    Program().g_editingLabel = this;
    return editor.OpenForExistingLabel() ? 1 : 0;
}

void CTextLabel::CommitEdit(int32_t redraw)
{
    if (!editor.IsOpen())
        return;
    if (Program().g_editingLabel == this)
        Program().g_editingLabel = nullptr;
    auto* topic = static_cast<CTopicBase*>(OwnerTopic());
    // Kept from before any resizing; the placing and undo calls below need the old rectangle.
    const tw::Rect before = topic ? topic->rect : tw::Rect{};
    // The trimmed text is put back while the window still exists. After the closing, only
    // editor.text and editor.textRect are read.
    editor.SetWindowText(TrimTabs(editor.WindowText()));
    editor.CloseWindow();
    MapViewServices* ownerView = view;
    CMapSheet* sheet = topic ? topic->sheet : nullptr;

    if (topic && EnsurePointBuffer(int32_t(editor.text.size()))) {
        // A topic without width has not been given its first text yet.
        const bool fresh = before.Width() == 0;
        if (fresh && WithoutLineBreaks(editor.text).empty()) {
            CNodeShape* shape = topic->GetNodeShape();
            const int32_t count = topic->parts.GetSize();
            // Only the label, or the label and a shape without extent: the topic holds nothing
            // worth keeping. With other parts it stays and just the label is emptied.
            if (count == 1 || (count == 2 && shape && shape->rect.IsEmpty())) {
                if (shape)
                    topic->DeletePart(shape);
                if (rect.Width() == 0)
                    topic->rect = topic->baseRect;
                // A new topic whose text stayed empty goes again.
                if (sheet && topic->kind == KIND_TOPIC)
                    sheet->DeleteTopic(static_cast<CTopic*>(topic));
                // Leaves at once, without the view updates below, because the topic this label
                // belongs to may just have been deleted.
                return;
            }
            rect = {};
            editor.text.clear();
            RecalcLayout(nullptr);
            return;
        }
        // Unchanged text neither marks the document as edited nor makes an undo step.
        if (editor.text != editor.previousText) {
            if (rect.Width() == 0) {
                rect = editor.textRect;
                // With equal rectangles FitOwner sees no growth for a first text; the topic is
                // enlarged here instead.
                SetBaseRect(rect.left, rect.top, rect.right, rect.bottom);
                const tw::Rect text = editor.textRect;
                if (topic->parts.GetSize() == 1 && topic->rect.Width() < text.Width() &&
                    topic->rect.Height() < text.Height()) {
                    topic->SetRectAndTracker(text.left, text.top, text.right, text.bottom);
                } else {
                    tw::Rect tracked = topic->rect;
                    if (tracked.Width() < rect.Width())
                        tracked.right = tracked.left + rect.Width();
                    // Width grows to the right, height around the centre: a topic from 40 to 60
                    // with a text 36 high becomes 32 to 68.
                    if (tracked.Height() < rect.Height()) {
                        const int32_t centre = topic->rect.CenterPoint().y;
                        tracked.top = centre - rect.Height() / 2;
                        tracked.bottom = tracked.top + rect.Height();
                    }
                    if (tracked != topic->rect) {
                        topic->newRect = tracked;
                        topic->CommitMove(1, 0);
                    }
                }
                if (fresh) {
                    const CStyleRecord* style = layout::DocumentStyle(ownerView);
                    const std::array<int32_t, 4> margins = style ? style->nodeFormat.margins : std::array<int32_t, 4>{};
                    // The left edge stays at the text, so both horizontal margins go to the right.
                    // Text {100, 50, 160, 70} with margins 8, 4, 8, 4 gives {100, 46, 176, 74}.
                    topic->rect = {text.left, text.top - margins[1], text.right + margins[0] + margins[2],
                                   text.bottom + margins[3]};
                    topic->baseRect = before;
                }
                // Runs after the topic has its final rectangle, from which the label's place is
                // derived; the base rectangle then follows to that place.
                LayoutRect(rect);
                SetBaseRect(rect.left, rect.top, rect.right, rect.bottom);
            } else {
                // baseRect is left alone here, so FitOwner below resizes the topic by the
                // difference between old and new text.
                rect = editor.textRect;
            }
            FitOwner(false);
            if (ownerView) {
                ownerView->SetEdited();
                ownerView->AdvancePasteOffset(topic->rect.Width(), topic->rect.Height());
            }
            // A step that is already pending takes up the text change, so both are undone
            // together.
            CUndoStep* step = Program().g_pendingUndoStep;
            if (!step)
                step = new (std::nothrow) CUndoStep;
            if (topic->kind == KIND_TOPIC) {
                auto* owner = static_cast<CTopic*>(topic);
                if (fresh)
                    owner->PlaceAfterFirstText(before,
                                               ownerView ? ownerView->GetTextLineHeight(format.font.height) : 0, step);
                else
                    owner->CommitTextChange(before, step);
            }
            if (sheet)
                sheet->PushUndoStep(step);
            else
                delete step;
            // The next size change is measured from the result of this one.
            topic->SetBaseRect(topic->rect.left, topic->rect.top, topic->rect.right, topic->rect.bottom);
        }
    }
    if (ownerView) {
        ownerView->SetPasteCascadePending(0);
        ownerView->UpdateAllViews();
        if (redraw)
            ownerView->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
    }
}

void CTextLabel::Cancel()
{
    if (!editor.IsOpen())
        return;
    if (Program().g_editingLabel == this)
        Program().g_editingLabel = nullptr;
    // Copied before the closing, which can replace editor.text with what was typed.
    const std::string kept = editor.text;
    editor.CloseWindow();
    MapViewServices* ownerView = view;
    if (ownerView) {
        ownerView->SetMode(VIEW_NORMAL);
        ownerView->SetPasteCascadePending(0);
    }
    auto* topic = static_cast<CTopicBase*>(OwnerTopic());
    // The label never got a text and is the topic's only part, so cancelling also removes the new
    // topic. The label is not touched after that.
    if (rect.IsNull() && topic && topic->parts.GetSize() == 1) {
        if (topic->sheet && topic->kind == KIND_TOPIC)
            topic->sheet->DeleteTopic(static_cast<CTopic*>(topic));
        return;
    }
    // The text as it was before this editing.
    editor.text = kept;
    // Drops the extra width that BeginEditText added for the editor.
    editor.textRect = rect;
    if (ownerView)
        ownerView->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
}
