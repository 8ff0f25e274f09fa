// Find and replace over topic texts and notes: tree order, case, whole words, double-byte texts, the
// scopes, and a search list that outlives the topics it named.
#include "model/TextLabel.h"
#include "sheet/FindOptions.h"
#include "support/TopicTexts.h"
#include "support/TreeFixture.h"

#include <string>
#include <vector>

namespace {

// Builds topics that carry a text label and runs searches on the fixture's sheet. The builders
// return the topic, so a test can keep it as a parent or as the expected match.
struct FindFixture : TreeFixture {
    CTopic* Labelled(CTopic* topic, std::string_view text)
    {
        auto* label = new CTextLabel(&view, topic);
        label->SetText(text);
        topic->parts.Add(label);
        return topic;
    }
    CTopic* LabelledRoot(std::string_view text) { return Labelled(Root({0, 0, 100, 40}), text); }
    CTopic* LabelledChild(CTopic* parent, std::string_view text)
    {
        return Labelled(Child(parent, {200, 0, 300, 40}), text);
    }
    // The texts of the matches Find Next shows, one after the other, until it finds nothing.
    std::vector<std::string> AllMatches(FindOptions& options)
    {
        std::vector<std::string> shown;
        // The search runs before the size is tested, so a search that never ended would stop after
        // 20 texts instead of hanging. The options come in by reference because the counts in them
        // carry the search from one call to the next.
        while (sheet.FindNext(options, nullptr) == 1 && shown.size() < 20)
            shown.push_back(TextOf(sheet.GetLastFindMatch()));
        return shown;
    }
    // Fills the sheet's search list, not its selection. The list keeps the given order, and the
    // search follows it.
    void SelectForSearch(std::initializer_list<CTopic*> topics)
    {
        sheet.findScope.RemoveAll();
        for (CTopic* topic : topics)
            sheet.findScope.Add(topic);
    }
};

FindOptions Options(std::string text, int32_t matchCase = 0, int32_t wholeWord = 0)
{
    FindOptions options;
    options.findText = std::move(text);
    options.matchCase = matchCase;
    options.wholeWord = wholeWord;
    return options;
}

} // namespace

TEST_F(FindFixture, FindNextWalksTheTreeInOrderThenStartsAgainWhenAsked)
{
    CTopic* plan = LabelledRoot("plan");
    CTopic* first = LabelledChild(plan, "plan one");
    LabelledChild(first, "plan deeper");
    LabelledChild(plan, "plan two");
    LabelledRoot("other plan");

    FindOptions options = Options("plan");
    // A topic comes before its children, and a whole subtree before the next sibling: "plan
    // deeper" is shown ahead of "plan two", and the second root comes last.
    EXPECT_EQ(AllMatches(options),
              (std::vector<std::string>{"plan", "plan one", "plan deeper", "plan two", "other plan"}));
    EXPECT_EQ(options.matchCount, 5);
    EXPECT_EQ(sheet.GetLastFindMatch(), nullptr);

    // Searching again from the start, as the dialog offers, resets both counts.
    options.examinedCount = options.matchCount = 0;
    ASSERT_EQ(sheet.FindNext(options, nullptr), 1);
    EXPECT_EQ(sheet.GetLastFindMatch(), plan);
    // One entry, although five topics were shown before: each match takes the place of the
    // previous one in the selection.
    ASSERT_EQ(sheet.selection.GetSize(), 1);
    EXPECT_EQ(sheet.selection.GetAt(0), plan);
}

TEST_F(FindFixture, CaseAndWholeWordDecideWhatMatches)
{
    struct Case {
        const char* text;
        const char* find;
        int32_t matchCase;
        int32_t wholeWord;
        bool found;
    };
    // Whole-word search rejects "ab" in "abc" because a letter follows it, and accepts it between
    // blanks. In the last two rows the text is two characters of two bytes each: B3 AA is the
    // second one and matches, while A1 B3 straddles both and must not. The split literal keeps the
    // final "A" out of the hex escape, which would otherwise swallow it as a further digit.
    const std::vector<Case> cases = {
        {"ABC", "abc", 0, 0, true},
        {"aBc", "abc", 0, 0, true},
        {"ABC", "abc", 1, 0, false},
        {"abc", "abc", 1, 0, true},
        {"abc", "ab", 0, 1, false},
        {"x ab y", "ab", 0, 1, true},
        {"ab", "AB", 0, 1, true},
        {"ab", "AB", 1, 1, false},
        // A double-byte character whose trail byte is "A" (0x41) or "a" (0x61) holds no Latin letter.
        {"\x81\x41", "A", 1, 0, false},
        {"\x81\x61", "A", 0, 0, false},
        {"\x81\x41" "A", "A", 1, 0, true},
        {"\xB0\xA1\xB3\xAA", "\xB3\xAA", 1, 0, true},
        {"\xB0\xA1\xB3\xAA", "\xA1\xB3", 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.find);
        // Each round starts with an empty sheet, so a match cannot come from an earlier row.
        sheet.topics.RemoveAll();
        sheet.topLevel.RemoveAll();
        CTopic* topic = LabelledRoot(c.text);
        FindOptions options = Options(c.find, c.matchCase, c.wholeWord);
        EXPECT_EQ(sheet.FindNext(options, nullptr), c.found ? 1 : 0);
        // A match has put the topic in the selection, which must let go of it before the topic is
        // deleted.
        sheet.ClearSelection();
        delete topic;
    }
    sheet.topics.RemoveAll();
    sheet.topLevel.RemoveAll();
}

TEST_F(FindFixture, NotesAreSearchedOnlyWhenAsked)
{
    CTopic* topic = LabelledRoot("title");
    topic->note = "meeting minutes";
    FindOptions options = Options("MINUTES");
    EXPECT_EQ(sheet.FindNext(options, nullptr), 0);
    // Fresh options restart the search, as the first call has already advanced the counts in the
    // old ones.
    options = Options("MINUTES");
    options.includeNotes = 1;
    EXPECT_EQ(sheet.FindNext(options, nullptr), 1);
}

TEST_F(FindFixture, ReplaceAllInTheSelectedTopicsOnlyLeavesTheirChildren)
{
    CTopic* root = LabelledRoot("old root");
    CTopic* child = LabelledChild(root, "old child");
    CTopic* other = LabelledRoot("old other");
    SelectForSearch({root, other});

    FindOptions options = Options("old");
    options.replaceText = "new";
    options.replaceCount = 0;
    options.scope = FIND_SELECTED_TOPICS;
    auto* step = new CUndoStep;
    // With a replacement text and an undo step, one call works through the whole scope and returns
    // 0 instead of stopping at a match; replaceCount tells how many were changed.
    EXPECT_EQ(sheet.FindNext(options, step), 0);
    sheet.PushUndoStep(step);
    EXPECT_EQ(TextOf(root), "new root");
    EXPECT_EQ(TextOf(other), "new other");
    EXPECT_EQ(TextOf(child), "old child");
    EXPECT_EQ(options.replaceCount, 2);

    // With their subtrees the child is reached too.
    options.scope = FIND_SELECTED_SUBTREES;
    options.findText = "old";
    auto* again = new CUndoStep;
    // Both roots already read "new", so the child is the one topic left that still holds "old".
    sheet.FindNext(options, again);
    sheet.PushUndoStep(again);
    EXPECT_EQ(TextOf(child), "new child");
}

TEST_F(FindFixture, ATopicDeletedSinceTheSearchBeganIsNeitherVisitedNorKept)
{
    CTopic* kept = LabelledRoot("target kept");
    CTopic* doomed = LabelledRoot("target doomed");
    // The doomed topic is listed first although it was created second, so it is the first match
    // and the restarted search meets it again before the kept one.
    SelectForSearch({doomed, kept});
    FindOptions options = Options("target");
    options.scope = FIND_SELECTED_TOPICS;
    ASSERT_EQ(sheet.FindNext(options, nullptr), 1);
    ASSERT_EQ(sheet.GetLastFindMatch(), doomed);

    // Deleted with undo: its record holds it, so it is still in memory but out of the map.
    sheet.ClearSelection();
    // Selecting takes two steps, the topic's own state and the sheet's list; DeleteSelection is
    // then left with this topic alone.
    doomed->Select(1, 0, 0);
    sheet.selection.Add(doomed);
    ASSERT_EQ(sheet.DeleteSelection(0, nullptr), 1);
    EXPECT_EQ(sheet.GetLastFindMatch(), nullptr);

    // The search list is not refilled: it still names the deleted topic, which the new search has
    // to pass over.
    options.examinedCount = options.matchCount = 0;
    ASSERT_EQ(sheet.FindNext(options, nullptr), 1);
    EXPECT_EQ(sheet.GetLastFindMatch(), kept);
    EXPECT_EQ(sheet.FindNext(options, nullptr), 0);
}
