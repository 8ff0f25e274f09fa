/*
 * Drives a modeless find and replace dialog whose Target does the searching and replacing. The
 * target is handed the dialog itself and works with its public fields: the texts, the options, the
 * scope, the position and the counts. The underscored option and scope members mirror the
 * controls, while the public ones hold the settings of the last search; Find Next compares the two
 * to decide whether to go on or start over. Open must come first, as it sets the target and
 * prepares the fields.
 */
#include "dialogs/FindReplaceDlg.h"

#include "dialogs/HistoryComboBox.h"
#include "platform/DesktopServices.h"
#include "platform/DialogBuilder.h"
#include "platform/ResourceStrings.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMetaObject>
#include <QScreen>

namespace {

constexpr uint32_t kFindReplaceDialog = 136;
constexpr uint32_t kFindCombo = 1059;
constexpr uint32_t kReplaceCombo = 1060;
constexpr uint32_t kScopeAllRadio = 1065;
constexpr uint32_t kScopeSubtreesRadio = 1066;
constexpr uint32_t kScopeSelectedRadio = 1067;
constexpr uint32_t kMatchCaseCheck = 1070;
constexpr uint32_t kWholeWordCheck = 1071;
constexpr uint32_t kIncludeNotesCheck = 1072;
constexpr uint32_t kFindNextButton = 1016;
constexpr uint32_t kReplaceButton = 1163;
constexpr uint32_t kReplaceAllButton = 1063;
constexpr uint32_t kCloseButton = 1110;
constexpr uint32_t kHelpTopic = 62062;

constexpr uint32_t kNotFoundString = 61652;
constexpr uint32_t kChangedString = 61653;
constexpr uint32_t kEndReachedString = 61654;
constexpr uint32_t kNoFindTextString = 61670;

const QString kFindSection = QStringLiteral("FindContentHistoryCombos");
const QString kFindPrefix = QStringLiteral("FindHistoryItem");
const QString kReplaceSection = QStringLiteral("ReplaceHistoryCombos");
const QString kReplacePrefix = QStringLiteral("ReplaceHistoryItem");

// Names for the bool arguments of the history calls; !kRestoreCurrent, for instance, passes false
// to LoadHistory.
constexpr bool kRestoreCurrent = true;
constexpr bool kDeleteStored = true;
constexpr bool kAddCurrent = true;

} // namespace

CFindReplaceDlg::CFindReplaceDlg(QWidget* parent) : ResourceDialog(kFindReplaceDialog, parent)
{
    SetHelpTopic(kHelpTopic);
}

CFindReplaceDlg::~CFindReplaceDlg() = default;

void CFindReplaceDlg::SetOptions(int32_t matchCaseValue, int32_t wholeWordValue, int32_t includeNotesValue)
{
    // Only the members change here; the controls show them at the next UpdateData(false), which
    // StartWindow makes on opening.
    matchCaseValue_ = matchCaseValue;
    wholeWordValue_ = wholeWordValue;
    includeNotesValue_ = includeNotesValue;
}

void CFindReplaceDlg::SetScope(int32_t scopeValue)
{
    scopeValue_ = scopeValue;
}

bool CFindReplaceDlg::OnInitDialog()
{
    findCombo_ = static_cast<CHistoryComboBox*>(tw::ReplaceControl(this, kFindCombo, new CHistoryComboBox));
    replaceCombo_ = static_cast<CHistoryComboBox*>(tw::ReplaceControl(this, kReplaceCombo, new CHistoryComboBox));
    OnClicked(kFindNextButton, [this] { OnFindNext(); });
    OnClicked(kReplaceButton, [this] { OnReplace(); });
    OnClicked(kReplaceAllButton, [this] { OnReplaceAll(); });
    OnClicked(kCloseButton, [this] { DestroyWindow(); });
    return true;
}

void CFindReplaceDlg::Open(Target* target)
{
    if (HasWindow())
        return;
    target_ = target;
    if (!Create())
        return;
    StartWindow();
    // Centre minus half the dialog's own size: on a 1920 by 1040 area at the origin, a 400 by 300
    // dialog lands at 760, 370.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    ShowModeless();
}

void CFindReplaceDlg::StartWindow()
{
    findText.clear();
    replaceText.clear();
    // With the last search cleared, any non-empty find text differs from it, so the first Find
    // Next goes through ResetSearch, which also zeroes matchCount.
    matchCase = wholeWord = includeNotes = scope = kNone;
    searchPosition = 0;
    // Asked before UpdateData, so that a scope set during this call already shows in the radio
    // buttons.
    EnableScopeRadios(target_ && target_->TakeScopeFromSelection());
    UpdateData(false);
    for (auto [combo, section, prefix] : {std::tuple{findCombo_, kFindSection, kFindPrefix},
                                          std::tuple{replaceCombo_, kReplaceSection, kReplacePrefix}}) {
        if (!combo)
            continue;
        combo->clear();
        combo->LoadHistory(section, prefix, !kRestoreCurrent);
        // The histories of an earlier run go the first time the dialog opens in this one.
        if (firstOpen_)
            combo->ClearHistory(kDeleteStored);
    }
    // Cleared after the loop, so that both combos get the first-time treatment.
    firstOpen_ = false;
}

void CFindReplaceDlg::DoDataExchange(tw::DataExchange& dx)
{
    dx.Radio({kScopeAllRadio, kScopeSubtreesRadio, kScopeSelectedRadio}, scopeValue_);
    dx.Check(kMatchCaseCheck, matchCaseValue_);
    dx.Check(kIncludeNotesCheck, includeNotesValue_);
    dx.Check(kWholeWordCheck, wholeWordValue_);
}

void CFindReplaceDlg::DestroyWindow()
{
    if (!IsCreated())
        return;
    // Keeps the options and scope in the members, from where StartWindow shows them again at the
    // next opening. The window is merely hidden.
    UpdateData(true);
    for (CHistoryComboBox* combo : {findCombo_, replaceCombo_})
        if (combo)
            combo->SaveHistory(!kAddCurrent);
    hide();
}

void CFindReplaceDlg::closeEvent(QCloseEvent* event)
{
    DestroyWindow();
    event->accept();
}

void CFindReplaceDlg::EnableScopeRadios(bool enabled)
{
    // The radio for the whole map is left alone, so one choice remains when the selection offers
    // no scope.
    for (uint32_t id : {kScopeSubtreesRadio, kScopeSelectedRadio})
        if (QWidget* radio = Control(id))
            radio->setEnabled(enabled);
}

void CFindReplaceDlg::ResetSearch()
{
    searchPosition = 0;
    matchCount = 0;
    if (target_)
        target_->TakeScopeFromSelection();
}

void CFindReplaceDlg::OnSelectionChanged()
{
    if (!HasWindow())
        return;
    searchPosition = 0;
    matchCount = 0;
    EnableScopeRadios(target_ && target_->TakeScopeFromSelection());
}

bool CFindReplaceDlg::HasFindText()
{
    // simplified turns tabs and line breaks into spaces, so a text of nothing but white space is
    // refused. findText itself is not trimmed: " a" is searched with its space.
    if (!findText.simplified().remove(QLatin1Char(' ')).isEmpty())
        return true;
    tw::DialogMessageBox(this, tw::LoadResourceString(kNoFindTextString).value_or(QString()), tw::MB_ICONERROR);
    return false;
}

void CFindReplaceDlg::AddTextsToHistory()
{
    if (findCombo_)
        findCombo_->AddToHistory(findCombo_->currentText());
    if (replaceCombo_)
        replaceCombo_->AddToHistory(replaceCombo_->currentText());
}

void CFindReplaceDlg::OnFindNext()
{
    UpdateData(true);
    const QString typedFind = findCombo_ ? findCombo_->currentText() : QString();
    const QString typedReplace = replaceCombo_ ? replaceCombo_->currentText() : QString();
    // The reset comes before the copies below: if taking the scope from the selection changes
    // scopeValue_, scope receives the new value and the next press does not see a difference.
    if (typedFind != findText || matchCaseValue_ != matchCase || wholeWordValue_ != wholeWord ||
        includeNotesValue_ != includeNotes || scopeValue_ != scope || typedReplace != replaceText)
        ResetSearch();
    findText = typedFind;
    replaceText = typedReplace;
    matchCase = matchCaseValue_;
    wholeWord = wholeWordValue_;
    includeNotes = includeNotesValue_;
    scope = scopeValue_;
    // Differs from the 0 that OnReplaceAll starts with, so a target can tell a single search from
    // a replace run.
    changedCount = -1;
    if (!HasFindText() || !target_)
        return;
    if (target_->FindNext(*this) == 0) {
        // No match now and none counted since the last reset means the text was not found; with
        // earlier matches counted, the search has just run out and the user may start over.
        if (matchCount == 0) {
            tw::DialogMessageBox(this, tw::FormatResourceString(kNotFoundString, findText), tw::MB_ICONWARNING);
        } else if (tw::DialogMessageBox(this, tw::LoadResourceString(kEndReachedString).value_or(QString()),
                                        tw::MB_YESNO | tw::MB_ICONQUESTION) == tw::IDYES) {
            searchPosition = 0;
            matchCount = 0;
            // Searched again from the start once the question is gone.
            QMetaObject::invokeMethod(
                this, [this] { OnFindNext(); }, Qt::QueuedConnection);
        }
    }
    AddTextsToHistory();
}

void CFindReplaceDlg::OnReplace()
{
    UpdateData(true);
    // Copying the texts here means OnFindNext sees only changed options or scope as a difference,
    // so a new replacement text does not send the search back to the start.
    findText = findCombo_ ? findCombo_->currentText() : QString();
    replaceText = replaceCombo_ ? replaceCombo_->currentText() : QString();
    if (!HasFindText() || !target_)
        return;
    // The current match is replaced before the search moves on, because OnFindNext makes another
    // match the last one.
    if (target_->ReplaceInLastMatch(*this))
        target_->Repaint();
    OnFindNext();
}

void CFindReplaceDlg::OnReplaceAll()
{
    UpdateData(true);
    findText = findCombo_ ? findCombo_->currentText() : QString();
    replaceText = replaceCombo_ ? replaceCombo_->currentText() : QString();
    // Stored before the target runs, since it is given the dialog and its fields rather than
    // separate arguments.
    matchCase = matchCaseValue_;
    wholeWord = wholeWordValue_;
    includeNotes = includeNotesValue_;
    scope = scopeValue_;
    changedCount = 0;
    searchPosition = 0;
    if (!HasFindText() || !target_)
        return;
    target_->ReplaceAll(*this);
    if (changedCount <= 0) {
        tw::DialogMessageBox(this, tw::FormatResourceString(kNotFoundString, findText), tw::MB_OK);
    } else {
        target_->Repaint();
        tw::DialogMessageBox(this, tw::FormatResourceString(kChangedString, QString::number(changedCount)), tw::MB_OK);
    }
    // The settings now equal the controls, so Find Next would not reset by itself; this makes it
    // begin at the start.
    searchPosition = 0;
    AddTextsToHistory();
}
