#pragma once
// The modeless find and replace dialog. It collects the texts and options, commits them, and hands
// itself to the map's search, which reads the committed values and advances the counters.
#include "platform/ResourceDialog.h"

class CHistoryComboBox;

class CFindReplaceDlg : public tw::ResourceDialog {
    Q_OBJECT
public:
    enum Scope : int32_t { FIND_SCOPE_ALL = 0, FIND_SCOPE_SUBTREES = 1, FIND_SCOPE_SELECTED = 2 };
    static constexpr int32_t kNone = -1; // a committed option before the first command

    // What the dialog needs of the map it searches.
    class Target {
    public:
        virtual ~Target() = default;
        // The find scope becomes a copy of the selection; true when it holds something.
        virtual bool TakeScopeFromSelection() = 0;
        // Finds from the search position on with the committed values: 1 when a match was selected.
        virtual int32_t FindNext(CFindReplaceDlg& dialog) = 0;
        // Replaces in every topic of the scope as one undo step, counting the changed texts.
        virtual void ReplaceAll(CFindReplaceDlg& dialog) = 0;
        // Replaces in the last match, as one undo step, and forgets it; true when its text changed.
        virtual bool ReplaceInLastMatch(CFindReplaceDlg& dialog) = 0;
        // The map is drawn anew.
        virtual void Repaint() = 0;
    };

    explicit CFindReplaceDlg(QWidget* parent = nullptr);
    ~CFindReplaceDlg() override;

    // The values shown when the window is next made.
    void SetOptions(int32_t matchCase, int32_t wholeWord, int32_t includeNotes);
    void SetScope(int32_t scope);
    // Makes the window for a search of that target and shows it; nothing while it is open.
    void Open(Target* target);
    bool HasWindow() const { return isVisible(); }
    // Ends the window: the histories are stored and the window goes.
    void DestroyWindow();
    // A mouse press in the map changed the selection: the search starts again on the new selection.
    void OnSelectionChanged();

    // The button handlers.
    void OnFindNext();
    void OnReplace();
    void OnReplaceAll();

    // Read by the search: the values of the last command and the counters.
    QString findText;
    QString replaceText;
    int32_t matchCase = kNone;
    int32_t wholeWord = kNone;
    int32_t includeNotes = kNone;
    int32_t scope = kNone;
    int32_t searchPosition = 0; // topics, in search order, already passed
    int32_t matchCount = 0;     // matches since the last reset
    int32_t changedCount = -1;  // -1 while finding; the texts changed while replacing all

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tw::DataExchange& dx) override;
    void OnCancel() override { DestroyWindow(); }
    void closeEvent(QCloseEvent* event) override;

private:
    // A fresh search in a fresh window: nothing committed, scope from the selection, histories loaded.
    void StartWindow();
    void ResetSearch();
    void EnableScopeRadios(bool enabled);
    // False, after telling the user, when the find text holds nothing but blanks.
    bool HasFindText();
    void AddTextsToHistory();

    Target* target_ = nullptr;
    CHistoryComboBox* findCombo_ = nullptr;
    CHistoryComboBox* replaceCombo_ = nullptr;
    bool firstOpen_ = true;
    // The controls' values.
    int32_t scopeValue_ = FIND_SCOPE_ALL;
    int32_t matchCaseValue_ = 0;
    int32_t includeNotesValue_ = 0;
    int32_t wholeWordValue_ = 0;
};
