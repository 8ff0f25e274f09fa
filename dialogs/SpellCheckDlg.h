#pragma once
// The spell check: walks the topics of a map (all, the selected ones, or the selected ones with their
// descendants), shows each English word its dictionary does not hold in its sentence, offers ranked
// suggestions and replaces the word on request, each change one undo step. While it runs it selects and
// centres the topic whose word it shows.
#include "dialogs/SpellDictionary.h"
#include "platform/ResourceDialog.h"

#include <optional>
#include <string>
#include <vector>

class CMapSheet;
class CTopic;
class QTextEdit;

class CSpellCheckDlg : public tw::ResourceDialog {
    Q_OBJECT
public:
    enum Scope : int32_t { SCOPE_ALL = 0, SCOPE_SELECTED = 1, SCOPE_SELECTED_AND_CHILDREN = 2 };

    explicit CSpellCheckDlg(QWidget* parent = nullptr);

    CMapSheet* sheet = nullptr; // set by the opener
    QString dictionaryPath;     // set by the opener

    // The word shown as unlisted; empty when none is.
    const std::string& ShownWord() const { return shownWord_; }
    bool IsFinished() const { return finished_; }

    void OnStartNext();
    void OnSkip();
    void OnChange();
    void OnIncludeNotes();

protected:
    bool OnInitDialog() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool FindNextError();
    void ShowWord(size_t start, size_t end);
    void ShowSuggestions();
    bool CheckTopic(CTopic& topic);
    bool CheckSubtree(CTopic& topic, int32_t& count);
    bool CheckAll();
    void ContinueOrFinish();
    bool IsLiveTopic(const CTopic* topic) const;

    std::optional<SpellDictionary> dictionary_;
    int32_t includeNotes_ = -1; // -1 before the first run
    int32_t scope_ = SCOPE_ALL;
    std::vector<CTopic*> selectionAtStart_;
    bool running_ = false;
    bool finished_ = false;
    int32_t topicsDone_ = 0;
    std::string currentText_; // the label or the note being scanned (CP949)
    bool inNote_ = false;
    size_t scanPosition_ = 0;
    std::string shownWord_;
    QTextEdit* sentence_ = nullptr;
};
