// The find and replace dialog over a stand-in map: its reset rules, the wrap-around question, the
// messages and the histories kept in the profile.
#include "DialogTestSupport.h"

#include "dialogs/FindReplaceDlg.h"
#include "dialogs/HistoryComboBox.h"
#include "platform/AppProfile.h"
#include "platform/RegistryStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTemporaryDir>

namespace dialogtest {
namespace {

// Topics' texts searched in order, as the map's search walks them: a plain substring test, case-blind
// unless asked; the replace counts each changed text.
class StandInMap : public CFindReplaceDlg::Target {
public:
    std::vector<QString> texts;
    bool selectionEmpty = true;
    // Counts how often the dialog asked for its scope, which lets a test tell a restarted search
    // from one that goes on.
    int scopeTaken = 0;
    int repaints = 0;
    std::vector<int> matches; // the topics found, in order
    int replaceInMatchCalls = 0;

    // True means that there is a selection to search in; the scope buttons for the selection are
    // enabled accordingly.
    bool TakeScopeFromSelection() override
    {
        ++scopeTaken;
        return !selectionEmpty;
    }
    int32_t FindNext(CFindReplaceDlg& dialog) override
    {
        // Match case is the one option this map obeys. Whole word has no effect on its results, so
        // a test of that option sees the restart and the stored flag, not different matches.
        const Qt::CaseSensitivity cs = dialog.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
        for (int i = dialog.searchPosition; i < int(texts.size()); ++i) {
            // The position moves past a topic before its text is tested, so the next call goes on
            // behind a match. With "abc" in topics 0 and 2, the first call stops with position 1,
            // and the second passes topic 1 and stops with position 3.
            dialog.searchPosition = i + 1;
            if (texts[size_t(i)].contains(dialog.findText, cs)) {
                matches.push_back(i);
                ++dialog.matchCount;
                return 1;
            }
        }
        // Zero means the end was reached without a further match. The position then equals the
        // number of texts, so calling again finds nothing until the dialog sets it back.
        return 0;
    }
    void ReplaceAll(CFindReplaceDlg& dialog) override
    {
        const Qt::CaseSensitivity cs = dialog.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
        for (QString& text : texts)
            if (text.contains(dialog.findText, cs)) {
                text.replace(dialog.findText, dialog.replaceText, cs);
                // Counted once per text, however many places in it were replaced.
                ++dialog.changedCount;
            }
    }
    bool ReplaceInLastMatch(CFindReplaceDlg&) override
    {
        ++replaceInMatchCalls;
        // False reports that nothing was replaced, so the test of OnReplace can watch the dialog
        // go on to the next match.
        return false;
    }
    void Repaint() override { ++repaints; }
};

class FindReplaceDialog : public DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        // The histories are kept in the profile, so the user's registry root is moved to a
        // temporary folder before a dialog opens. Otherwise tests would share entries with each
        // other and with the real settings.
        tw::SetRegistryRootFolder(tw::RegistryRoot::User, settings.path());
        // Ignoring case, "abc" is in topics 0, 2 and 3. With match case topic 2 drops out, and
        // topic 1 never matches.
        map.texts = {QStringLiteral("가나 abc"), QStringLiteral("없음"), QStringLiteral("ABC 다라"),
                     QStringLiteral("abcd")};
    }
    void TearDown() override
    {
        // Closing stores the histories, so it has to happen while the registry root still points
        // at the temporary folder.
        dialog.DestroyWindow();
        tw::SetRegistryRootFolder(tw::RegistryRoot::User, QString());
        DialogFixture::TearDown();
    }

    QComboBox* Combo(uint32_t id) const { return dialog.ControlAs<QComboBox>(id); }
    void Type(uint32_t id, const QString& text) { Combo(id)->setEditText(text); }
    // One press of Find next. Calling it again with the same text continues the search, while a
    // new text starts over.
    void Find(const QString& text)
    {
        Type(1059, text);
        dialog.OnFindNext();
    }
    static std::vector<QString> Items(const QComboBox* combo)
    {
        std::vector<QString> items;
        for (int i = 0; i < combo->count(); ++i)
            items.push_back(combo->itemText(i));
        return items;
    }

    // Members are destroyed in reverse order, so the dialog goes before the map it holds a pointer
    // to and before the settings folder.
    QTemporaryDir settings;
    StandInMap map;
    CFindReplaceDlg dialog;
};

TEST_F(FindReplaceDialog, FindsOnAndAsksToStartAgainAtTheEnd)
{
    dialog.Open(&map);
    ASSERT_TRUE(dialog.HasWindow());
    SavePicture(dialog, QStringLiteral("find-replace"));
    Find(QStringLiteral("abc"));
    Find(QStringLiteral("abc"));
    Find(QStringLiteral("abc"));
    EXPECT_EQ(map.matches, (std::vector<int>{0, 2, 3})); // case-blind: ABC matches too
    EXPECT_TRUE(modal.boxes.empty());

    // The end: Yes starts again from the first topic, once the question is gone.
    modal.boxAnswers.push_back(tw::IDYES);
    Find(QStringLiteral("abc"));
    ASSERT_EQ(modal.boxes.size(), 1u);
    EXPECT_EQ(modal.boxes[0].text, QStringLiteral("문서에서 찾기가 끝났습니다. 문서의 처음부터 찾으시겠습니까?"));
    EXPECT_EQ(modal.boxes[0].style, tw::MB_YESNO | tw::MB_ICONQUESTION);
    EXPECT_EQ(modal.boxes[0].caption, QStringLiteral("Thoughtweaver"));
    // Right after the question there is still no fourth match: the new search waits for the event
    // loop, and processEvents below lets it run.
    EXPECT_EQ(map.matches.size(), 3u);
    QCoreApplication::processEvents();
    EXPECT_EQ(map.matches.back(), 0);

    // Nothing at all: the not-found message names the text.
    Find(QStringLiteral("zzz"));
    // With no match at all the dialog gives a message instead of the question about starting
    // again.
    ASSERT_EQ(modal.boxes.size(), 2u);
    EXPECT_EQ(modal.boxes[1].text, QStringLiteral("\"zzz\"을 찾을수 없습니다."));
    EXPECT_EQ(modal.boxes[1].style, tw::MB_ICONWARNING);
}

TEST_F(FindReplaceDialog, ChangingAnOptionStartsTheSearchAgain)
{
    dialog.Open(&map);
    Find(QStringLiteral("abc"));
    Find(QStringLiteral("abc"));
    // Opening and the first search may already have taken the scope, so the check below counts
    // from here.
    const int scopes = map.scopeTaken;
    dialog.ControlAs<QCheckBox>(1071)->click(); // whole word
    Find(QStringLiteral("abc"));
    // Without the restart the third search would have gone on to topic 3; the 0 shows that it
    // began again.
    EXPECT_EQ(map.matches, (std::vector<int>{0, 2, 0}));
    EXPECT_EQ(map.scopeTaken, scopes + 1);
    EXPECT_EQ(dialog.wholeWord, 1);
    // Match case: ABC no longer matches, so the next one after the first is abcd.
    dialog.ControlAs<QCheckBox>(1070)->click();
    Find(QStringLiteral("abc"));
    Find(QStringLiteral("abc"));
    EXPECT_EQ(map.matches, (std::vector<int>{0, 2, 0, 0, 3}));
    // A mouse press in the map that changes the selection restarts too.
    dialog.OnSelectionChanged();
    // The last match was topic 3, the end of the map, so going on would have led to the question.
    // A match in topic 0 proves the restart.
    Find(QStringLiteral("abc"));
    EXPECT_EQ(map.matches.back(), 0);
}

TEST_F(FindReplaceDialog, BlankFindTextIsRefusedAndNotRemembered)
{
    dialog.Open(&map);
    for (const QString& blank : {QString(), QStringLiteral("   ")}) {
        // Cleared in each round so that the counts hold for both blanks: one message from Find
        // next and a second from Replace all.
        modal.boxes.clear();
        Find(blank);
        ASSERT_EQ(modal.boxes.size(), 1u);
        EXPECT_EQ(modal.boxes[0].text, QStringLiteral("검색할 단어를 입력하십시오."));
        EXPECT_EQ(modal.boxes[0].style, tw::MB_ICONERROR);
        dialog.OnReplaceAll();
        EXPECT_EQ(modal.boxes.size(), 2u);
    }
    EXPECT_TRUE(map.matches.empty());
    // The text is checked before it enters the history, so a refused search leaves no entry.
    EXPECT_EQ(Combo(1059)->count(), 0);
}

TEST_F(FindReplaceDialog, ReplaceAllReportsTheChangedTextsAndRepaints)
{
    dialog.Open(&map);
    Type(1059, QStringLiteral("abc"));
    Type(1060, QStringLiteral("xy"));
    // Topics 0, 2 and 3 contain "abc" in some case, which gives the 3 in the message. They become
    // "가나 xy", "xy 다라" and "xyd".
    dialog.OnReplaceAll();
    ASSERT_EQ(modal.boxes.size(), 1u);
    EXPECT_EQ(modal.boxes[0].text, QStringLiteral("3 개가 변경되었습니다."));
    EXPECT_EQ(modal.boxes[0].style, tw::MB_OK);
    EXPECT_EQ(map.repaints, 1);
    EXPECT_EQ(map.texts[0], QStringLiteral("가나 xy"));
    EXPECT_EQ(dialog.searchPosition, 0);

    dialog.OnReplaceAll(); // nothing left to change
    ASSERT_EQ(modal.boxes.size(), 2u);
    EXPECT_EQ(modal.boxes[1].text, QStringLiteral("\"abc\"을 찾을수 없습니다."));
    // The count stays at 1: the map is not repainted when nothing changed.
    EXPECT_EQ(map.repaints, 1);

    // Replace: the last match first, then on as Find next.
    Type(1059, QStringLiteral("다라"));
    dialog.OnReplace();
    EXPECT_EQ(map.replaceInMatchCalls, 1);
    // Topic 2 still holds "다라" after the earlier replacement, so the search that follows the
    // replace attempt finds it there.
    EXPECT_EQ(map.matches, (std::vector<int>{2}));
}

TEST_F(FindReplaceDialog, HistoriesKeepTenNewestFirstWithoutCaseTwins)
{
    dialog.Open(&map);
    Find(QStringLiteral("abc"));
    Find(QStringLiteral("다라"));
    Find(QStringLiteral("ABC"));
    // "ABC" differs from the older "abc" only in case, so it takes that entry's place and moves to
    // the front, and two entries remain.
    EXPECT_EQ(Items(Combo(1059)), (std::vector<QString>{QStringLiteral("ABC"), QStringLiteral("다라")}));
    EXPECT_EQ(Combo(1060)->count(), 0); // an empty replace text is not remembered
    // Eleven new texts on top of two make thirteen, so w0, "ABC" and "다라" fall out and w10 down to
    // w1 remain. None of them occurs in the map, so failed searches are remembered too.
    for (int i = 0; i < 11; ++i)
        Find(QStringLiteral("w%1").arg(i));
    const std::vector<QString> items = Items(Combo(1059));
    ASSERT_EQ(items.size(), 10u);
    EXPECT_EQ(items.front(), QStringLiteral("w10"));
    EXPECT_EQ(items.back(), QStringLiteral("w1"));

    // Closing stores them; opening again in the same run brings them back.
    dialog.DestroyWindow();
    EXPECT_FALSE(dialog.HasWindow());
    // Item 0 holds the newest entry, so the stored order is that of the list.
    EXPECT_EQ(tw::GetProfileString(QStringLiteral("FindContentHistoryCombos"), QStringLiteral("FindHistoryItem0")),
              "w10");
    dialog.Open(&map);
    EXPECT_EQ(Items(Combo(1059)), items);
    EXPECT_TRUE(dialog.findText.isEmpty()); // a new window starts a new search
    EXPECT_EQ(dialog.matchCase, CFindReplaceDlg::kNone);
}

TEST_F(FindReplaceDialog, TheFirstOpeningOfARunForgetsTheEarlierRunsHistory)
{
    tw::WriteProfileString(QStringLiteral("FindContentHistoryCombos"), QStringLiteral("FindHistoryItem0"), "old");
    tw::WriteProfileString(QStringLiteral("ReplaceHistoryCombos"), QStringLiteral("ReplaceHistoryItem0"), "older");
    // The first Open clears both the lists and the stored values. A later Open of the same dialog
    // reads back what closing has stored, as the test above shows.
    dialog.Open(&map);
    EXPECT_EQ(Combo(1059)->count(), 0);
    EXPECT_EQ(Combo(1060)->count(), 0);
    EXPECT_EQ(tw::GetProfileString(QStringLiteral("FindContentHistoryCombos"), QStringLiteral("FindHistoryItem0")), "");
    EXPECT_EQ(tw::GetProfileString(QStringLiteral("ReplaceHistoryCombos"), QStringLiteral("ReplaceHistoryItem0")), "");
}

TEST_F(FindReplaceDialog, ScopesOfTheSelectionNeedASelection)
{
    for (bool empty : {true, false}) {
        map.selectionEmpty = empty;
        // The selection is asked for when the window opens, so each round needs a new window to
        // see the changed flag.
        dialog.Open(&map);
        EXPECT_EQ(dialog.Control(1066)->isEnabled(), !empty);
        EXPECT_EQ(dialog.Control(1067)->isEnabled(), !empty);
        EXPECT_TRUE(dialog.Control(1065)->isEnabled());
        dialog.Open(&map); // while open, opening again does nothing
        dialog.DestroyWindow();
    }
    // Scope and options are set while no window exists and have to reach the controls at the next
    // Open. The loop ended with a selection present, so the button for the selected topics is
    // enabled.
    dialog.SetScope(CFindReplaceDlg::FIND_SCOPE_SELECTED);
    dialog.SetOptions(1, 0, 1);
    dialog.Open(&map);
    EXPECT_TRUE(dialog.ControlAs<QRadioButton>(1067)->isChecked());
    EXPECT_TRUE(dialog.ControlAs<QCheckBox>(1070)->isChecked());
    EXPECT_TRUE(dialog.ControlAs<QCheckBox>(1072)->isChecked());
}

} // namespace
} // namespace dialogtest
