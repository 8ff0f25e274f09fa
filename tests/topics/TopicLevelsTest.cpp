/*
 * Tests operations that run over a topic's texts or its whole subtree: replacing text, collapsing
 * and expanding by level, expanding for output, and making slides. The fixture adds labelled
 * topics and a way to list the undo codes of a step. Most checks look at the topics and at the
 * recorded undo step together, because a change without its record could not be undone, and a
 * record without a change would leave an empty undo.
 */
#include "model/TextLabel.h"
#include "model/Topic.h"
#include "sheet/EditRecords.h"
#include "sheet/PresentationSlide.h"
#include "sheet/UndoStep.h"
#include "support/TreeFixture.h"

#include <gtest/gtest.h>

namespace {

struct TopicLevels : TreeFixture {
    CTopic* Labelled(CTopic* topic, const std::string& text)
    {
        topic->AddDefaultLabel(-13)->SetText(text);
        return topic;
    }
    // Lists the codes in recording order, so that a comparison checks the order of the records as
    // well as their number.
    std::vector<uint16_t> Codes(const CUndoStep& step)
    {
        std::vector<uint16_t> codes;
        for (int32_t i = 0; i < step.GetSize(); ++i)
            codes.push_back(step.RecordAt(i)->code);
        return codes;
    }
};

} // namespace

// The counter rises once per changed text, not per occurrence: the first case replaces two words
// and still counts 1. When nothing matches, text, counter and undo step must all stay as they
// were.
TEST_F(TopicLevels, ReplacingText)
{
    struct Case {
        const char* text;
        const char* search;
        const char* replacement;
        bool matchCase, wholeWord;
        const char* expected; // null: nothing replaced
    } const cases[] = {
        {"Map and map", "MAP", "Plan", false, false, "Plan and Plan"}, // both cases, the replacement as given
        {"Map and map", "map", "x", true, false, "Map and x"},
        {"mapping a map", "map", "x", false, true, nullptr},          // the first occurrence is inside a word
        {"a map", "map", "maps", false, true, "a maps"},
        {"no match", "zz", "y", false, false, nullptr},
        {"\x81\x41 A", "a", "b", false, false, "\x81\x41 b"},         // a trail byte 'A' is no letter
    };
    for (const Case& c : cases) {
        CTopic* topic = Labelled(Root({0, 0, 100, 40}), c.text);
        // A fresh step and counter for each case keep the expected counts independent of the cases
        // before.
        CUndoStep step;
        int32_t counter = 0;
        // The fifth argument leaves the note out of the search; the next test passes true to
        // include it.
        const int32_t result = topic->ReplaceText(c.search, c.replacement, c.matchCase, c.wholeWord, false,
                                                  &counter, &step);
        EXPECT_EQ(result, c.expected ? 1 : 0) << c.text;
        EXPECT_EQ(topic->GetText(true), c.expected ? c.expected : c.text) << c.text;
        EXPECT_EQ(counter, c.expected ? 1 : 0) << c.text;
        if (c.expected)
            EXPECT_EQ(Codes(step), (std::vector<uint16_t>{UNDO_TEXT, UNDO_SELECTION})) << c.text;
        else
            EXPECT_EQ(step.GetSize(), 0) << c.text;
    }
}

TEST_F(TopicLevels, ReplacingInTheNoteToo)
{
    CTopic* topic = Labelled(Root({0, 0, 100, 40}), "title");
    topic->note = "a note";
    CUndoStep step;
    int32_t counter = 0;
    EXPECT_EQ(topic->ReplaceText("NOTE", "remark", false, false, true, &counter, &step), 1);
    EXPECT_EQ(topic->note, "a remark");
    EXPECT_EQ(topic->GetText(true), "title");
    EXPECT_EQ(counter, 1);
    // Only the note matched, so there is no text record.
    ASSERT_EQ(Codes(step), (std::vector<uint16_t>{UNDO_NOTE, UNDO_SELECTION}));
    // The record holds the note from before the change, which is what undo has to put back.
    EXPECT_EQ(RecordAs<NoteRecord>(*step.RecordAt(0)).note, "a note");
}

// The tree has the root at level 0, a and b at 1, a1 and b's child at 2, and a1's child at 3. Each
// call moves the visible depth by one level.
TEST_F(TopicLevels, CollapsingAndExpandingByLevel)
{
    CTopic* root = Root({0, 0, 100, 40});
    CTopic* a = Child(root, {200, 0, 260, 30});
    CTopic* b = Child(root, {200, 100, 260, 130});
    CTopic* a1 = Child(a, {300, 0, 360, 30});
    Child(b, {300, 100, 360, 130});
    Child(a1, {400, 0, 460, 30});

    CUndoStep step;
    root->CollapseLevel(&step, -1); // deepest shown is 3: level 2 collapses
    EXPECT_EQ(a1->expanded, 0);
    EXPECT_EQ(a->expanded, 1);
    root->CollapseLevel(&step, -1); // now level 1
    EXPECT_EQ(a->expanded, 0);
    EXPECT_EQ(b->expanded, 0);
    EXPECT_EQ(root->expanded, 1);
    // One record per collapsed topic: a1 from the first call, a and b from the second.
    EXPECT_EQ(Codes(step), (std::vector<uint16_t>{UNDO_COLLAPSE, UNDO_COLLAPSE, UNDO_COLLAPSE}));

    root->ExpandLevel(&step, -1); // the shallowest collapsed level first
    EXPECT_EQ(a->expanded, 1);
    EXPECT_EQ(b->expanded, 1);
    // Collapsing a took a1 along, and expanding by one level does not bring it back.
    EXPECT_EQ(a1->expanded, 0);

    CObjectList changed;
    root->ExpandAll(&step, &changed);
    EXPECT_EQ(a1->expanded, 1);
    // Only a1 was still collapsed, so it is the one topic reported as changed.
    EXPECT_EQ(changed.GetSize(), 1);
    const int32_t records = step.GetSize();
    root->ExpandAll(&step, &changed); // nothing collapsed: nothing happens
    EXPECT_EQ(step.GetSize(), records);
    EXPECT_EQ(changed.GetSize(), 1);

    CTopic* lone = Root({0, 300, 100, 340});
    lone->CollapseLevel(&step, -1); // no visible children
    EXPECT_EQ(lone->expanded, 1);
    // The refused collapse must not leave a record behind either.
    EXPECT_EQ(step.GetSize(), records);
}

// Starts with a1 and b collapsed. The restore must collapse just these two again and leave root
// and a expanded, so it depends on the state remembered by the call before it.
TEST_F(TopicLevels, ShowingEverythingForOutputAndPuttingItBack)
{
    CTopic* root = Root({0, 0, 100, 40});
    CTopic* a = Child(root, {200, 0, 260, 30});
    CTopic* b = Child(root, {200, 100, 260, 130});
    CTopic* a1 = Child(a, {300, 0, 360, 30});
    Child(a1, {400, 0, 460, 30});
    Child(b, {300, 100, 360, 130});
    a1->SetExpanded(0);
    b->SetExpanded(0);

    root->ExpandAllRemember();
    for (CTopic* t : {root, a, b, a1})
        EXPECT_EQ(t->expanded, 1);
    root->RestoreExpanded();
    EXPECT_EQ(root->expanded, 1);
    EXPECT_EQ(a->expanded, 1);
    EXPECT_EQ(a1->expanded, 0);
    EXPECT_EQ(b->expanded, 0);
}

TEST_F(TopicLevels, SlidesOfASubtree)
{
    CTopic* root = Root({1000, 1000, 1100, 1040});
    root->childStyle = LAYOUT_LEFT;
    CTopic* a = Child(root, {800, 1000, 860, 1030});
    Child(a, {700, 1000, 760, 1030});
    Child(root, {800, 1100, 860, 1130});

    // With true, topics that have children get slides of their own, so the two leaves below root
    // and a get none.
    root->AppendSlides(2, true);
    ASSERT_EQ(sheet.slides.GetSize(), 2); // the root and the one child with children
    const auto* first = sheet.slides.ItemAt<CPresentationSlide>(0);
    EXPECT_EQ(first->object, root);
    EXPECT_EQ(first->slideKind, 1);
    EXPECT_EQ((std::vector<int32_t>(first->values, first->values + 5)), (std::vector<int32_t>{4, 1, 1, 3, 0}));
    // Root and its two children span 800, 1000 to 1100, 1130; the margin of 80 gives 720, 920 to
    // 1180, 1210. The grandchild at 700 lies outside this view.
    EXPECT_EQ(first->viewRect, (tw::Rect{720, 920, 1180, 1210})); // root and children, 80 around
    EXPECT_EQ(sheet.slides.ItemAt<CPresentationSlide>(1)->object, a);

    CTopic* other = Root({0, 0, 10, 10});
    Child(other, {20, 0, 30, 10});
    other->AppendSlides(7, false);
    // Index 2, because the sheet still holds the two slides made above.
    const auto* whole = sheet.slides.ItemAt<CPresentationSlide>(2);
    EXPECT_EQ((std::vector<int32_t>(whole->values, whole->values + 5)), (std::vector<int32_t>{6, 0, 2, 3, 0}));
    // Here the topic and its child span 0, 0 to 30, 10 before the margin of 80.
    EXPECT_EQ(whole->viewRect, (tw::Rect{-80, -80, 110, 90}));
}
