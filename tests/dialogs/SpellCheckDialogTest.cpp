// The spell check's walks over a small map with its own dictionary: the three scopes, notes, Next and
// Skip, and Change as one undo step.
#include "DialogTestSupport.h"

#include "dialogs/SpellCheckDlg.h"
#include "dialogs/SpellSuggestions.h"
#include "model/CommandIds.h"
#include "model/Topic.h"
#include "platform/TextCodec.h"
#include "sheet/MapSheet.h"
#include "support/FakeMapView.h"
#include "support/TopicTexts.h"

#include <QCheckBox>
#include <QFile>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextEdit>

namespace dialogtest {
namespace {

// root "alpha zzq" with child "beta yyq" (note "Note VVQ beta") and grandchild "gamma xxq"; a second
// root "delta wwq". The dictionary knows the Greek letters and "note".
class SpellCheckWalks : public DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        sheet.view = &view;
        std::string bytes;
        for (const char* word : {"alpha", "beta", "delta", "gamma", "note", "quest"}) {
            const SpellDictEntry entry{word, spelling::PhoneticKey(word), 0, int32_t(strlen(word))};
            const auto record = entry.ToRecord();
            bytes.append(record.data(), record.size());
        }
        QFile file(dictionary);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), qint64(bytes.size()));
        file.close();
        root = Topic(nullptr, "alpha zzq");
        ASSERT_NE(root, nullptr);
        child = Topic(root, "beta yyq");
        ASSERT_NE(child, nullptr);
        child->note = "Note VVQ beta";
        grandchild = Topic(child, "gamma xxq");
        second = Topic(nullptr, "delta wwq");
        ASSERT_NE(second, nullptr);
        ASSERT_EQ(TextOf(child), "beta yyq");
    }
    CTopic* Topic(CTopic* parent, const char* text)
    {
        if (parent)
            return parent->AddChildWithText(text, nullptr);
        const int32_t top = 100 * sheet.topLevel.GetSize();
        if (!sheet.AddRootTopic({0, top, 200, top + 40}, text))
            return nullptr;
        return sheet.topLevel.ItemAt<CTopic>(sheet.topLevel.GetSize() - 1);
    }
    void Open(uint32_t scopeButton, bool notes, std::initializer_list<CTopic*> selected = {})
    {
        if (selected.size() > 0)
            sheet.ClearSelection();
        for (CTopic* topic : selected)
            sheet.selection.Add(topic);
        dialog = std::make_unique<CSpellCheckDlg>();
        dialog->sheet = &sheet;
        dialog->dictionaryPath = dictionary;
        ASSERT_TRUE(dialog->Create());
        qobject_cast<QRadioButton*>(tw::DialogControl(dialog.get(), scopeButton))->setChecked(true);
        qobject_cast<QCheckBox*>(tw::DialogControl(dialog.get(), 1166))->setChecked(notes);
    }
    // Start, then Next until the run finishes: the words shown.
    std::vector<std::string> Walk()
    {
        std::vector<std::string> words;
        Press(*dialog, 1075);
        while (!dialog->IsFinished() && words.size() < 20) {
            words.push_back(dialog->ShownWord());
            Press(*dialog, 1075);
        }
        return words;
    }
    // Start, then Skip word by word until the run finishes: the words shown.
    std::vector<std::string> SkipWalk()
    {
        std::vector<std::string> words;
        Press(*dialog, 1075);
        while (!dialog->IsFinished() && words.size() < 20) {
            words.push_back(dialog->ShownWord());
            Press(*dialog, 1162);
        }
        return words;
    }

    QTemporaryDir dir;
    QString dictionary = dir.filePath(QStringLiteral("DBkor.dic"));
    FakeMapView view;
    CMapSheet sheet;
    CTopic* root = nullptr;
    CTopic* child = nullptr;
    CTopic* grandchild = nullptr;
    CTopic* second = nullptr;
    std::unique_ptr<CSpellCheckDlg> dialog;
};

TEST_F(SpellCheckWalks, EachScopeWalksItsTopicsDepthFirst)
{
    const struct {
        uint32_t scopeButton;
        std::vector<CTopic*> selected;
        std::vector<std::string> words;
    } cases[] = {
        {1065, {}, {"zzq", "yyq", "xxq", "wwq"}},
        {1067, {second, child}, {"wwq", "yyq"}},
        {1066, {child}, {"yyq", "xxq"}},
    };
    for (const auto& c : cases) {
        sheet.selection.RemoveAll();
        for (CTopic* topic : c.selected)
            sheet.selection.Add(topic);
        Open(c.scopeButton, false);
        EXPECT_EQ(Walk(), c.words) << c.scopeButton;
        // The run ends with the message, which Next shows again.
        const size_t boxes = modal.boxes.size();
        EXPECT_GE(boxes, 1u);
        Press(*dialog, 1075);
        EXPECT_EQ(modal.boxes.size(), boxes + 1);
    }
    EXPECT_TRUE(view.notePaneShows.empty()) << "the note pane is brought up only when notes are checked";
}

TEST_F(SpellCheckWalks, TheTopicShownIsSelectedAndCentred)
{
    Open(1065, false);
    Press(*dialog, 1075);
    Press(*dialog, 1075);
    EXPECT_EQ(dialog->ShownWord(), "yyq");
    ASSERT_EQ(sheet.selection.GetSize(), 1);
    EXPECT_EQ(sheet.selection.ItemAt<CTopic>(0), child);
    EXPECT_EQ(sheet.GetLastFindMatch(), child);
    EXPECT_EQ(std::count(view.sentCommands.begin(), view.sentCommands.end(), ID_CENTRE), 2);
}

TEST_F(SpellCheckWalks, NotesAreCheckedInLowerCaseAndNextPassesOverTheRestOfATopic)
{
    Open(1067, true, {child});
    Press(*dialog, 1075);
    EXPECT_EQ(dialog->ShownWord(), "yyq");
    // The note pane comes up for the notes, without taking the keyboard from the dialog.
    ASSERT_FALSE(view.notePaneShows.empty());
    EXPECT_FALSE(view.notePaneShows.front());
    // Skip goes on into the note, shown in lower case.
    Press(*dialog, 1162);
    EXPECT_EQ(dialog->ShownWord(), "vvq");
    auto* sentence = dialog->findChild<QTextEdit*>();
    ASSERT_NE(sentence, nullptr);
    EXPECT_EQ(sentence->toPlainText(), QStringLiteral(" note vvq beta"));
    Press(*dialog, 1162);
    EXPECT_TRUE(dialog->IsFinished());

    // Next on the label's word passes over the note as well.
    Open(1067, true, {child});
    EXPECT_EQ(Walk(), std::vector<std::string>{"yyq"});
}

TEST_F(SpellCheckWalks, LabelAndNoteAreTrimmedOfTabsAndLineEnds)
{
    CTopic* spaced = Topic(root, "\tbeta yyq\r\n");
    ASSERT_NE(spaced, nullptr);
    spaced->note = "\r\n\tNote VVQ \r\n";
    Open(1067, true, {spaced});
    Press(*dialog, 1075);
    auto* sentence = dialog->findChild<QTextEdit*>();
    ASSERT_NE(sentence, nullptr);
    EXPECT_EQ(dialog->ShownWord(), "yyq");
    EXPECT_EQ(sentence->toPlainText(), QStringLiteral(" beta yyq"));
    Press(*dialog, 1162);
    EXPECT_EQ(dialog->ShownWord(), "vvq");
    EXPECT_EQ(sentence->toPlainText(), QStringLiteral(" note vvq"));
}

TEST_F(SpellCheckWalks, ChangeReplacesEveryWholeWordAsOneStepAndTheScanGoesOn)
{
    root->SetTextAndRelayout("alpha qest beta Qest qestion", nullptr, nullptr);
    Open(1065, false);
    Press(*dialog, 1075);
    ASSERT_EQ(dialog->ShownWord(), "qest");
    auto* list = qobject_cast<QListWidget*>(tw::DialogControl(dialog.get(), 1165));
    ASSERT_GT(list->count(), 0);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("quest"));
    EXPECT_TRUE(tw::DialogControl(dialog.get(), 1163)->isEnabled());
    const int32_t steps = sheet.undoSteps.GetSize();
    Press(*dialog, 1163);
    EXPECT_EQ(TextOf(root), "alpha quest beta quest qestion");
    EXPECT_EQ(sheet.undoSteps.GetSize(), steps + 1);
    // The scan went on after the replaced word, in the text as it was.
    EXPECT_EQ(dialog->ShownWord(), "Qest");
    Press(*dialog, 1162);
    EXPECT_EQ(dialog->ShownWord(), "qestion");
    // A word without suggestions leaves Change disabled.
    EXPECT_FALSE(tw::DialogControl(dialog.get(), 1163)->isEnabled());
    sheet.UndoRedo(1);
    EXPECT_EQ(TextOf(root), "alpha qest beta Qest qestion");
}

TEST_F(SpellCheckWalks, KoreanTextDigitsAndPunctuationHoldNoWords)
{
    root->SetTextAndRelayout(tw::ToAnsi(QStringLiteral("정원에서 don't e-mail Map2Go 2024!")), nullptr, nullptr);
    Open(1067, false, {root});
    EXPECT_EQ(SkipWalk(), (std::vector<std::string>{"don", "t", "e", "mail", "Map", "Go"}));
    // Next leaves the rest of the topic.
    Open(1067, false);
    EXPECT_EQ(Walk(), std::vector<std::string>{"don"});
}

} // namespace
} // namespace dialogtest
