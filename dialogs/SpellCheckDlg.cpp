/*
 * Walks the topics of a sheet in a fixed order and stops at each word the dictionary does not
 * know. The handlers end in FindNextError, which continues within currentText_, or in
 * ContinueOrFinish, which restarts the walk through CheckAll. No place in the tree is stored:
 * topicsDone_ says how many topics of the walk to pass over, and scanPosition_ and inNote_ say
 * where in the current topic the scan stands. With notes a topic is counted after its scan,
 * without them before it, and several methods depend on that difference.
 */
#include "dialogs/SpellCheckDlg.h"

#include "dialogs/SpellSuggestions.h"
#include "model/CommandIds.h"
#include "model/MapViewServices.h"
#include "model/Topic.h"
#include "platform/DialogBuilder.h"
#include "platform/ResourceStrings.h"
#include "platform/TextCodec.h"
#include "sheet/MapSheet.h"
#include "sheet/UndoStep.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

namespace {

constexpr uint32_t kSpellCheckDialog = 153;
constexpr uint32_t kSentence = 1034;
constexpr uint32_t kSuggestions = 1165;
constexpr uint32_t kStartNextButton = 1075;
constexpr uint32_t kSkipButton = 1162;
constexpr uint32_t kChangeButton = 1163;
constexpr uint32_t kCloseButton = 1110;
constexpr uint32_t kIncludeNotes = 1166;
constexpr uint32_t kScopeAll = 1065;
constexpr uint32_t kScopeSelected = 1067;
constexpr uint32_t kScopeSelectedAndChildren = 1066;
constexpr uint32_t kHelpTopic = 62194;
constexpr uint32_t kStartText = 62188;
constexpr uint32_t kNextText = 62189;
constexpr uint32_t kNothingMisspelt = 62190;
constexpr uint32_t kNoDictionary = 62191;

constexpr bool kMatchCase = false;
constexpr bool kWholeWord = true;

bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Lower-cases the ASCII letters and leaves double-byte characters whole, whose second byte may look
// like a letter.
std::string LowerAscii(std::string_view text)
{
    std::string lower(text);
    for (size_t i = 0; i < lower.size(); ++i) {
        if (tw::IsLeadByte(static_cast<unsigned char>(lower[i])))
            ++i;
        else if (lower[i] >= 'A' && lower[i] <= 'Z')
            lower[i] = char(lower[i] + 32);
    }
    return lower;
}

// Strips blanks, tabs and line ends at both ends only; white space inside the text stays and
// separates words in the scan.
std::string TrimmedOfWhiteSpace(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

QString Resource(uint32_t id)
{
    return tw::LoadResourceString(id).value_or(QString());
}

} // namespace

CSpellCheckDlg::CSpellCheckDlg(QWidget* parent) : ResourceDialog(kSpellCheckDialog, parent)
{
    SetHelpTopic(kHelpTopic);
}

bool CSpellCheckDlg::OnInitDialog()
{
    auto* sentence = new QTextEdit;
    sentence->setReadOnly(true);
    sentence->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    sentence_ = static_cast<QTextEdit*>(tw::ReplaceControl(this, kSentence, sentence));
    // Enter does nothing here: no button takes it.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);
    OnClicked(kStartNextButton, [this] { OnStartNext(); });
    OnClicked(kSkipButton, [this] { OnSkip(); });
    OnClicked(kChangeButton, [this] { OnChange(); });
    OnClicked(kCloseButton, [this] { OnCancel(); });
    OnClicked(kIncludeNotes, [this] { OnIncludeNotes(); });
    // Both buttons need a word to act on: ShowSuggestions enables Change when there is a
    // candidate, and OnStartNext enables Skip.
    if (QWidget* change = Control(kChangeButton))
        change->setEnabled(false);
    if (QWidget* skip = Control(kSkipButton))
        skip->setEnabled(false);

    dictionary_ = SpellDictionary::Load(dictionaryPath);
    // The value -1 means that no notes setting is known yet, so the first click on the box adjusts
    // no topic count.
    includeNotes_ = -1;
    topicsDone_ = 0;
    if (auto* all = ControlAs<QRadioButton>(kScopeAll))
        all->setChecked(true);
    if (auto* notes = ControlAs<QCheckBox>(kIncludeNotes))
        notes->setChecked(false);
    // The later handlers use the dictionary, the sentence control and the sheet without testing
    // them, so the dialog does not open unless all three exist.
    if (!dictionary_ || !sentence_ || !sheet) {
        tw::DialogMessageBox(this, Resource(kNoDictionary), tw::MB_OK | tw::MB_ICONERROR);
        return false;
    }
    return true;
}

void CSpellCheckDlg::keyPressEvent(QKeyEvent* event)
{
    // The key is swallowed here because the base dialog could otherwise answer Enter by pressing a
    // default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    ResourceDialog::keyPressEvent(event);
}

bool CSpellCheckDlg::IsLiveTopic(const CTopic* topic) const
{
    return topic && topic->kind == KIND_TOPIC && sheet->topics.Find(const_cast<CTopic*>(topic)) >= 0;
}

// Looks for the next unknown word from scanPosition_ on, shows it and leaves scanPosition_ just
// behind it. In "the cta sat" the span 0 to 3 is known, 4 to 7 is shown and the position becomes
// 7; the next call accepts "sat", sets the position to 11 and returns false. Empty, used-up text
// and a finished run return false at once.
bool CSpellCheckDlg::FindNextError()
{
    if (finished_ || currentText_.empty() || scanPosition_ >= currentText_.size())
        return false;
    const std::string& text = currentText_;
    size_t start = scanPosition_;
    size_t i = scanPosition_;
    while (true) {
        if (i < text.size() && IsAsciiLetter(text[i])) {
            ++i;
            continue;
        }
        // A word is a run of ASCII letters, so "don't" is looked up as "don" and "t". Between two
        // separators, and when resuming behind a shown word, the span is empty; the scan relies on
        // IsKnownWord accepting it, since it would otherwise stop at the same place again.
        if (!dictionary_->IsKnownWord(std::string_view(text).substr(start, i - start))) {
            scanPosition_ = i;
            ShowWord(start, i);
            return true;
        }
        if (i >= text.size())
            break;
        // A double-byte character ends a word as a whole.
        i += tw::IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
        start = i;
    }
    scanPosition_ = text.size();
    return false;
}

void CSpellCheckDlg::ShowWord(size_t start, size_t end)
{
    shownWord_ = currentText_.substr(start, end - start);
    // The sentence is shown after a blank; the word's place is counted in characters.
    const int from = 1 + int(tw::FromAnsi(std::string_view(currentText_).substr(0, start)).size());
    // The word is pure ASCII, so its bytes equal its characters, but the text before it must be
    // converted: two double-byte characters and a blank are 5 bytes and 3 characters, which puts
    // the word at position 4 behind the added blank.
    const int length = int(shownWord_.size());
    sentence_->setPlainText(QLatin1Char(' ') + tw::FromAnsi(currentText_));
    QTextCursor cursor(sentence_->document());
    cursor.setPosition(from);
    cursor.setPosition(from + length, QTextCursor::KeepAnchor);
    QTextCharFormat highlight;
    highlight.setFontWeight(QFont::Bold);
    highlight.setForeground(QColor(255, 0, 0));
    cursor.mergeCharFormat(highlight);
    // The word stands out by its format, not by a selection.
    cursor.clearSelection();
    // The bare cursor goes to the start of the word so that ensureCursorVisible scrolls to it.
    cursor.setPosition(from);
    sentence_->setTextCursor(cursor);
    sentence_->ensureCursorVisible();
    ShowSuggestions();
}

void CSpellCheckDlg::ShowSuggestions()
{
    auto* list = ControlAs<QListWidget>(kSuggestions);
    if (!list)
        return;
    list->clear();
    std::vector<std::string> candidates = spelling::GetSuggestions(shownWord_, dictionary_->Entries());
    // Ranking reorders the candidates in place, and the first one is preselected below as what
    // OnChange applies unless the user picks another.
    spelling::RankSuggestions(shownWord_, candidates);
    for (const std::string& candidate : candidates)
        list->addItem(tw::FromAnsi(candidate));
    if (QWidget* change = Control(kChangeButton))
        change->setEnabled(list->count() > 0);
    if (list->count() > 0)
        list->setCurrentRow(0);
}

bool CSpellCheckDlg::CheckTopic(CTopic& topic)
{
    const std::string label = TrimmedOfWhiteSpace(topic.GetText(true));
    bool found = false;
    if (includeNotes_ == 1) {
        // The scanned note is a lower-case copy, so a shown word may differ in case from the note
        // itself; OnChange therefore replaces without matching case.
        const std::string note = TrimmedOfWhiteSpace(LowerAscii(topic.note));
        // Empty text marks a topic not yet begun. After a find the text stays, so the walk, which
        // comes back to this uncounted topic, resumes at scanPosition_ instead of showing the same
        // word again.
        if (currentText_.empty()) {
            currentText_ = label;
            scanPosition_ = 0;
            inNote_ = false;
        }
        found = FindNextError();
        // The label is used up, so the scan moves to the note once; inNote_ prevents a second pass
        // over it.
        if (!found && !inNote_) {
            currentText_ = note;
            scanPosition_ = 0;
            inNote_ = true;
            found = FindNextError();
        }
        if (!found) {
            ++topicsDone_;
            currentText_.clear();
            return false;
        }
    } else {
        // Without notes a topic is counted before its scan.
        ++topicsDone_;
        currentText_ = label;
        scanPosition_ = 0;
        inNote_ = false;
        found = FindNextError();
        if (!found) {
            currentText_.clear();
            return false;
        }
    }
    if (finished_)
        return false;
    // The find is recorded for OnChange, and the topic replaces the user's selection. That is why
    // OnStartNext keeps its own list of the topics selected at the start.
    sheet->lastFindMatch = &topic;
    sheet->ClearSelection();
    topic.Select(1, 0, 0);
    sheet->selection.Add(&topic);
    if (sheet->view) {
        sheet->view->UpdateCommandState();
        sheet->view->SendCommand(ID_CENTRE);
    }
    return true;
}

// Visits a topic before its children and numbers the visits through count, which is shared by the
// whole walk. With topicsDone_ at 3, visits 1 to 3 are passed over and the fourth topic is
// scanned. Once it proves free of unknown words, topicsDone_ is 4 and the fifth follows. True
// means that a word is on show and ends the walk at every level.
bool CSpellCheckDlg::CheckSubtree(CTopic& topic, int32_t& count)
{
    if (finished_)
        return false;
    if (++count > topicsDone_ && CheckTopic(topic))
        return true;
    const std::vector<void*> children(topic.children.begin(), topic.children.end());
    for (void* child : children)
        if (child && CheckSubtree(*static_cast<CTopic*>(child), count))
            return true;
    return false;
}

bool CSpellCheckDlg::CheckAll()
{
    // Cleared before each walk and set again by CheckTopic only on a find, so no earlier match
    // outlives a walk without result.
    sheet->lastFindMatch = nullptr;
    // Words found in notes are read in the note pane.
    if (includeNotes_ == 1 && sheet->view)
        sheet->view->ShowNotePane(false);
    // Each walk counts from zero again, since topicsDone_ refers to positions counted from the
    // beginning of the chosen scope.
    int32_t count = 0;
    if (scope_ == SCOPE_ALL) {
        const std::vector<void*> roots(sheet->topLevel.begin(), sheet->topLevel.end());
        for (void* entry : roots) {
            auto* object = static_cast<CMapObject*>(entry);
            if (object && object->kind == KIND_TOPIC && CheckSubtree(*static_cast<CTopic*>(object), count))
                return true;
        }
        return false;
    }
    for (CTopic* topic : selectionAtStart_) {
        // A topic deleted since the run began is not checked.
        if (!IsLiveTopic(topic))
            continue;
        if (scope_ == SCOPE_SELECTED) {
            if (++count > topicsDone_ && CheckTopic(*topic))
                return true;
        } else if (CheckSubtree(*topic, count)) {
            return true;
        }
    }
    return false;
}

void CSpellCheckDlg::ContinueOrFinish()
{
    if (CheckAll())
        return;
    tw::DialogMessageBox(this, Resource(kNothingMisspelt), tw::MB_OK);
    // From now on FindNextError and CheckSubtree refuse to search, so a further click on Next or
    // Skip only brings the message again.
    finished_ = true;
}

void CSpellCheckDlg::OnStartNext()
{
    // The first click fixes selection and scope for the whole run; changing a scope button later
    // has no effect. Later clicks move on to the next topic, which without notes needs no extra
    // step because the current topic is already counted.
    if (!running_) {
        running_ = true;
        topicsDone_ = 0;
        selectionAtStart_.clear();
        for (void* entry : sheet->selection)
            if (auto* object = static_cast<CMapObject*>(entry); object && object->kind == KIND_TOPIC)
                selectionAtStart_.push_back(static_cast<CTopic*>(object));
        auto* notes = ControlAs<QCheckBox>(kIncludeNotes);
        includeNotes_ = notes && notes->isChecked() ? 1 : 0;
        const auto checked = [this](uint32_t id) {
            auto* radio = ControlAs<QRadioButton>(id);
            return radio && radio->isChecked();
        };
        scope_ = checked(kScopeSelected)              ? SCOPE_SELECTED
                 : checked(kScopeSelectedAndChildren) ? SCOPE_SELECTED_AND_CHILDREN
                                                      : SCOPE_ALL;
        if (auto* button = ControlAs<QPushButton>(kStartNextButton))
            button->setText(Resource(kNextText));
        if (QWidget* skip = Control(kSkipButton))
            skip->setEnabled(true);
    } else if (includeNotes_ == 1) {
        // The rest of the topic, label and note, is passed over.
        currentText_.clear();
        ++topicsDone_;
    }
    ContinueOrFinish();
}

void CSpellCheckDlg::OnSkip()
{
    // The rest of the current text comes first. With notes, the walk that follows returns to the
    // same topic and goes on to its note; without them it starts at the next topic.
    if (!FindNextError())
        ContinueOrFinish();
}

void CSpellCheckDlg::OnChange()
{
    CTopic* topic = sheet->GetLastFindMatch();
    auto* list = ControlAs<QListWidget>(kSuggestions);
    if (topic && list && list->currentItem()) {
        auto* step = new CUndoStep;
        const std::string suggestion = tw::ToAnsi(list->currentItem()->text());
        // The flag inNote_ directs the replacement to the part the word was found in. The scan
        // works on its own copy in currentText_, so a suggestion of another length does not
        // disturb scanPosition_.
        topic->ReplaceText(shownWord_, suggestion, kMatchCase, kWholeWord, inNote_, nullptr, step);
        // A step that changed nothing is dropped.
        sheet->PushUndoStep(step);
        if (sheet->view)
            sheet->view->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
    }
    // The scan goes on in the text as it was before the change.
    if (!FindNextError())
        ContinueOrFinish();
}

// Keeps topicsDone_ in step when the box changes during a run. Stopped in the third topic without
// notes, the count is 3; ticking the box makes it 2, so the walk returns to that topic and reaches
// its note. Clearing the box there turns 2 into 3, and the walk goes on with the fourth topic.
void CSpellCheckDlg::OnIncludeNotes()
{
    auto* notes = ControlAs<QCheckBox>(kIncludeNotes);
    const int32_t included = notes && notes->isChecked() ? 1 : 0;
    if (included == includeNotes_)
        return;
    // A topic is counted before its scan without notes and after it with them.
    if (includeNotes_ >= 0)
        topicsDone_ += included ? -1 : 1;
    includeNotes_ = included;
}
