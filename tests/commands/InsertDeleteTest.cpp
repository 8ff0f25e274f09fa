// Inserting children and siblings, deleting with the neighbour rule, deleting topics but keeping
// their children, detaching, and the undo and redo of each.
#include "undo/UndoTestSupport.h"

#include "model/RelationLine.h"
#include "model/TextLabel.h"
#include "support/RelationLines.h"

#include <QWidget>

namespace {

// Runs the sheet's insert, delete, detach and linked-topic commands on a small tree and checks
// what undo and redo make of them. A typical test builds the tree, keeps its state as text, runs a
// command and compares that text again after UndoRedo(1), which undoes, and UndoRedo(0), which
// redoes. A single inserted topic is not in the history at once: its step waits in
// g_pendingUndoStep until the first text is committed, through CommitFirstText or the label's own
// CommitEdit. MapState covers the selection too, while MapShape leaves it out.
struct Commands : UndoFixture {
    QWidget editorHost; // the window in-place editors open in, once a test gives it to the view
    CTopic* root = nullptr;
    CTopic* a = nullptr;
    CTopic* b = nullptr;
    CTopic* c = nullptr;

    // A central topic with three children a, b, c; b has two children of its own.
    void BuildTree()
    {
        root = NewMap();
        a = root->AddChildWithText("a", nullptr);
        b = root->AddChildWithText("b", nullptr);
        c = root->AddChildWithText("c", nullptr);
        ASSERT_TRUE(a && b && c);
        ASSERT_TRUE(b->AddChildWithText("b1", nullptr));
        ASSERT_TRUE(b->AddChildWithText("b2", nullptr));
    }
    void TearDown() override
    {
        // editorHost belongs to this struct and is destroyed before the inherited view, so the
        // view has to let go of the window first.
        view.window = nullptr;
        UndoFixture::TearDown();
    }
    // Adds to the selection without clearing it, so a caller that wants an exact set must clear
    // first.
    void SelectAlso(CMapObject* object)
    {
        object->Select(1, 0, 0);
        sheet.selection.Add(object);
    }
    // The label's first text is committed as the in-place editor commits it: the topic takes the size
    // of its text and the pending step is pushed.
    void CommitFirstText(CTopic* topic, std::string_view text)
    {
        // A copy, because the resize below overwrites topic->rect while PlaceAfterFirstText still
        // needs the rectangle from before the text.
        const tw::Rect empty = topic->rect;
        topic->GetLabel()->SetText(text);
        // A fixed width of 60 stands for the text's size: a left edge of 300 gives a right edge of
        // 360, and the top and bottom stay as they were.
        topic->SetRectAndTracker(empty.left, empty.top, empty.left + 60, empty.bottom);
        // The pending step goes along so that the move joins the insertion, and one undo takes
        // back both.
        topic->PlaceAfterFirstText(empty, empty.Height(), Program().g_pendingUndoStep);
        ASSERT_EQ(sheet.PushUndoStep(Program().g_pendingUndoStep), 1);
    }
    std::string Text(const CTopic* topic) const { return topic->GetLabel()->editor.text; }
    // The map without what is selected: the label's commit, not the insertion, decides the selection a
    // redone new topic comes back with.
    std::string MapShape() const { return MapShape(MapState()); }
    // Works on the text of a state, line by line, so it can also reduce a state that was saved
    // earlier. A line "x selected 1" becomes "x".
    static std::string MapShape(const std::string& state)
    {
        std::string shape;
        size_t from = 0;
        while (from < state.size()) {
            size_t end = state.find('\n', from);
            std::string line = state.substr(from, end - from);
            // Without a final newline, find gives npos, substr has already taken the rest, and
            // setting from to the size ends the loop.
            from = end == std::string::npos ? state.size() : end + 1;
            // Searching backwards from position 0 can match only there, which makes this a test
            // for how the line starts.
            if (line.rfind("selection:", 0) == 0)
                continue;
            if (const size_t mark = line.find(" selected "); mark != std::string::npos)
                line.erase(mark);
            // Each kept line gets a newline even if the input's last one had none, so a shape
            // should be compared only with another shape.
            shape += line + '\n';
        }
        return shape;
    }
};

TEST_F(Commands, EnterAddsAChildThatTheUndoHistoryTakesBackAndMakesAgain)
{
    BuildTree();
    SelectOnly(b);
    const std::string before = MapState();
    ASSERT_EQ(sheet.InsertTopic(1), 1);
    ASSERT_NE(Program().g_pendingUndoStep, nullptr) << "the new topic waits for its text";
    ASSERT_EQ(b->children.GetSize(), 3);
    CTopic* added = b->ChildAt(2);
    // The new topic is entered twice: last among b's children, at index 2 after b1 and b2, and
    // last in the sheet's list of topics.
    EXPECT_EQ(sheet.topics.GetAt(sheet.topics.GetUpperBound()), added);
    CommitFirstText(added, "new");
    EXPECT_EQ(Program().g_pendingUndoStep, nullptr);
    EXPECT_TRUE(Consistent());
    const std::string after = MapShape();

    ASSERT_EQ(sheet.UndoRedo(1), 1);
    // Compared with the selection included, so the undo must also select b again.
    EXPECT_EQ(MapState(), before);
    ASSERT_EQ(sheet.UndoRedo(0), 1);
    EXPECT_EQ(MapShape(), after);
    EXPECT_EQ(Text(b->ChildAt(2)), "new");
    EXPECT_TRUE(Consistent());
}

TEST_F(Commands, InsertAddsASiblingAfterTheLastChildOfTheParent)
{
    BuildTree();
    SelectOnly(a);
    const std::string before = MapState();
    // 0 asks for a sibling and 1 for a child. Although a is selected, the new topic goes to the
    // end at index 3, after c, and not next to a.
    ASSERT_EQ(sheet.InsertTopic(0), 1);
    ASSERT_EQ(root->children.GetSize(), 4);
    CommitFirstText(root->ChildAt(3), "sibling");
    const std::string after = MapShape();
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(MapState(), before);
    ASSERT_EQ(sheet.UndoRedo(0), 1);
    EXPECT_EQ(MapShape(), after);
}

TEST_F(Commands, InsertingASiblingOfARootOrWithoutOneSelectedTopicDoesNothing)
{
    BuildTree();
    SelectOnly(root);
    const std::string before = MapState();
    EXPECT_EQ(sheet.InsertTopic(0), 0);
    EXPECT_EQ(Program().g_pendingUndoStep, nullptr);
    // With two topics selected it is not clear which should get the child, so even a child is
    // refused.
    SelectAlso(a);
    EXPECT_EQ(sheet.InsertTopic(1), 0);
    sheet.ClearSelection();
    EXPECT_EQ(sheet.InsertTopic(1), 0);
    SelectOnly(&a->branchLine);
    EXPECT_EQ(sheet.InsertTopic(1), 0);
    // MapState includes the selection, so root must be selected again as it was when before was
    // taken.
    SelectOnly(root);
    EXPECT_EQ(MapState(), before);
    EXPECT_EQ(sheet.undoSteps.GetSize(), 0);
}

TEST_F(Commands, EnterOnACollapsedTopicExpandsItAndUndoCollapsesItAgain)
{
    BuildTree();
    SelectOnly(b);
    ASSERT_EQ(Record([&](CUndoStep* step) { root->CollapseAtDepth(b->depth, step); }), 1);
    ASSERT_EQ(b->expanded, 0);
    const std::string collapsed = MapState();
    ASSERT_EQ(sheet.InsertTopic(1), 1);
    // The insertion opens the topic itself. Its single undo below must close it again, so the
    // expansion belongs to the same step.
    EXPECT_EQ(b->expanded, 1);
    CommitFirstText(b->ChildAt(2), "new");
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(b->expanded, 0);
    EXPECT_EQ(MapState(), collapsed);
}

TEST_F(Commands, ANewTopicLeftWithoutTextGoesWithItsPendingStep)
{
    BuildTree();
    SelectOnly(c);
    const std::string before = MapShape();
    ASSERT_EQ(sheet.InsertTopic(1), 1);
    // The topic is deleted while its step is still pending. The step must go with it and not be
    // pushed, or the history would hold an insertion whose topic is gone.
    sheet.DeleteTopic(c->ChildAt(0));
    EXPECT_EQ(Program().g_pendingUndoStep, nullptr);
    EXPECT_EQ(c->children.GetSize(), 0);
    EXPECT_EQ(sheet.undoSteps.GetSize(), 0);
    EXPECT_TRUE(Consistent());
    EXPECT_EQ(MapShape(), before) << "the map is as it was before the insertion";
}

TEST_F(Commands, AMapWhoseCentralTopicWasDeletedStartsAgainFromEnter)
{
    BuildTree();
    const std::string tree = MapState();
    SelectOnly(root);
    ASSERT_EQ(sheet.DeleteSelection(0, nullptr), 1);
    ASSERT_TRUE(sheet.topics.IsEmpty());
    EXPECT_TRUE(sheet.selection.IsEmpty()) << "deleting a root selects nothing";
    // Taken after the deletion, to be compared later once the new topics have been undone.
    const std::string empty = MapState();

    view.window = &editorHost;
    view.scrollX = 100;
    view.clientRect = {0, 0, 400, 300};
    EXPECT_EQ(sheet.InsertTopic(0), 0) << "a sibling needs a topic";
    // Enter, and typing, which inserts as Enter does.
    ASSERT_EQ(sheet.InsertTopic(1), 1);
    CTextLabel* label = Program().g_editingLabel;
    ASSERT_NE(label, nullptr);
    ASSERT_EQ(sheet.topics.GetSize(), 1);
    auto* central = sheet.topics.ItemAt<CTopic>(0);
    EXPECT_EQ(label->owner, central);
    EXPECT_EQ(sheet.topLevel.GetAt(0), central);
    // The client area is 400 by 300, so its middle is 200, 150, and the horizontal scroll of 100
    // moves x to 300. The rectangle has no size until there is text.
    EXPECT_EQ(central->rect, (tw::Rect{300, 150, 300, 150})) << "in the middle of what the view shows";

    label->editor.SetWindowText("again");
    // Commits what the editor window holds, sizes the topic and pushes the pending step.
    label->CommitEdit(1);
    EXPECT_EQ(Program().g_editingLabel, nullptr);
    EXPECT_EQ(Text(central), "again");
    EXPECT_GT(central->rect.Width(), 0);
    EXPECT_NE(central->GetNodeShape(), nullptr) << "the default body comes with the first text";
    ASSERT_EQ(sheet.selection.GetSize(), 1);
    EXPECT_EQ(sheet.selection.GetAt(0), central);
    EXPECT_TRUE(Consistent());
    // One step for deleting the old root and one for the new central topic, whose text belongs to
    // its insertion.
    ASSERT_EQ(sheet.undoSteps.GetSize(), 2);

    // The new central topic takes children as the old one did.
    ASSERT_EQ(sheet.InsertTopic(1), 1);
    ASSERT_EQ(central->children.GetSize(), 1);
    Program().g_editingLabel->editor.SetWindowText("child");
    Program().g_editingLabel->CommitEdit(1);
    EXPECT_EQ(Text(central->ChildAt(0)), "child");

    // Undo takes the new topics back and then brings the deleted tree.
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    // The first undo removed the child and this one removes the central topic, which leaves the
    // map empty again.
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(MapShape(), MapShape(empty));
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    // The third undo reverses the deletion and must restore the selection of the old root as well.
    EXPECT_EQ(MapState(), tree);
}

TEST_F(Commands, ATopicStartedOnAnEmptyMapAndLeftWithoutTextGoes)
{
    view.window = &editorHost;
    // BuildTree is not called here, so the insertion starts from a sheet without topics.
    sheet.AttachView(&view, 1, 0);
    ASSERT_EQ(sheet.InsertTopic(1), 1);
    ASSERT_NE(Program().g_editingLabel, nullptr);
    // Cancelling with no text must remove the topic from both lists and leave no step behind.
    Program().g_editingLabel->Cancel();
    EXPECT_TRUE(sheet.topics.IsEmpty());
    EXPECT_TRUE(sheet.topLevel.IsEmpty());
    EXPECT_TRUE(sheet.undoSteps.IsEmpty());

    // Without a window to type in nothing is started.
    view.window = nullptr;
    EXPECT_EQ(sheet.InsertTopic(1), 0);
    EXPECT_TRUE(sheet.topics.IsEmpty());
}

TEST_F(Commands, SeveralChildrenFromTextsAreSelectedAndTakenBackInOneStep)
{
    BuildTree();
    SelectOnly(c);
    const std::string before = MapState();
    // The texts come with the call, so the step is pushed at once and there is no pending one to
    // commit.
    ASSERT_EQ(sheet.InsertMultipleTopics({"one", "two", "three"}), 1);
    ASSERT_EQ(c->children.GetSize(), 3);
    EXPECT_EQ(Text(c->ChildAt(1)), "two");
    EXPECT_EQ(sheet.undoSteps.GetSize(), 1);
    const std::string after = MapShape();
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(MapState(), before);
    ASSERT_EQ(sheet.UndoRedo(0), 1);
    EXPECT_EQ(MapShape(), after);
    ASSERT_EQ(sheet.selection.GetSize(), 3) << "the new children are selected when redone";
    EXPECT_EQ(sheet.selection.GetAt(0), c->ChildAt(0));
    EXPECT_TRUE(Consistent());
}

// Del selects the next unselected sibling, else the previous one, else the parent; a root leaves
// nothing selected.
TEST_F(Commands, DeletingSelectsTheNeighbourTheRuleNames)
{
    // The numbers are indexes into named, not pointers, because the tree is built anew for each
    // case.
    struct Case {
        const char* name;
        std::vector<int> selected; // 0 root, 1 a, 2 b, 3 c
        int expected;              // -1 nothing
    };
    const Case cases[] = {
        {"middle child: the next sibling", {2}, 3},
        {"last child: the previous sibling", {3}, 2},
        {"last two: the one before them", {2, 3}, 1},
        {"every child: the parent", {1, 2, 3}, 0},
        {"the root: nothing", {0}, -1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The case before ended with its deletion redone, so the sheet is emptied and the program
        // state reset before a new tree is built.
        sheet.DeleteContents();
        Program().Reset();
        BuildTree();
        // Must be filled after BuildTree, which gives the four pointers their new values.
        CTopic* named[] = {root, a, b, c};
        sheet.ClearSelection();
        for (int index : test.selected)
            SelectAlso(named[index]);
        const std::string before = MapState();
        ASSERT_EQ(sheet.DeleteSelection(0, nullptr), 1);
        if (test.expected < 0) {
            EXPECT_TRUE(sheet.selection.IsEmpty());
        } else {
            ASSERT_EQ(sheet.selection.GetSize(), 1);
            // For {2, 3} nothing follows c, and b before it is being deleted too, so the selection
            // falls to a, index 1.
            EXPECT_EQ(sheet.selection.GetAt(0), named[test.expected]);
        }
        EXPECT_TRUE(Consistent());
        ASSERT_EQ(sheet.UndoRedo(1), 1);
        EXPECT_EQ(MapState(), before);
        ASSERT_EQ(sheet.UndoRedo(0), 1);
        EXPECT_TRUE(Consistent());
        // Both stacks are emptied so that no step made for this tree is left when the next case
        // deletes it.
        sheet.ClearUndoStack();
        sheet.ClearRedoStack();
    }
}

TEST_F(Commands, DeletingABranchLineAloneFreesItsTopicWithItsSubtree)
{
    BuildTree();
    SelectOnly(&b->branchLine);
    const std::string before = MapState();
    ASSERT_EQ(sheet.DeleteSelection(0, nullptr), 1);
    EXPECT_EQ(b->parent, nullptr);
    // The freed topic goes to the end of the top level.
    EXPECT_EQ(sheet.topLevel.GetAt(sheet.topLevel.GetUpperBound()), b);
    EXPECT_EQ(b->children.GetSize(), 2);
    // b1 was at depth 2 under root and b. With b now a root at depth 0, it moves up to 1.
    EXPECT_EQ(b->ChildAt(0)->depth, 1);
    EXPECT_TRUE(Consistent());
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(b->parent, root);
    EXPECT_EQ(MapState(), before);
}

TEST_F(Commands, CtrlDelKeepsTheChildrenAtTheDeletedTopicsPlace)
{
    BuildTree();
    CTopic* b1 = b->ChildAt(0);
    CTopic* b2 = b->ChildAt(1);
    SelectOnly(b);
    const std::string before = MapState();
    // The children take b's place in order: a, b, c becomes a, b1, b2, c. They are the same
    // objects, moved and not copied, so the pointers kept above stay good for the checks.
    sheet.DeleteSelectedTopicOnly();
    ASSERT_EQ(root->children.GetSize(), 4);
    EXPECT_EQ(root->ChildAt(0), a);
    EXPECT_EQ(root->ChildAt(1), b1);
    EXPECT_EQ(root->ChildAt(2), b2);
    EXPECT_EQ(root->ChildAt(3), c);
    EXPECT_EQ(sheet.topics.Find(b), -1);
    EXPECT_EQ(b1->depth, 1);
    EXPECT_TRUE(Consistent());
    EXPECT_EQ(sheet.undoSteps.GetSize(), 1) << "one step for the whole command";
    const std::string after = MapState();
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(MapState(), before);
    ASSERT_EQ(sheet.UndoRedo(0), 1);
    // No label commit is involved here, so the redo is compared with the selection included,
    // unlike in the insertion tests.
    EXPECT_EQ(MapState(), after);
    EXPECT_TRUE(Consistent());
}

TEST_F(Commands, CtrlDelOnARootFreesItsChildrenAtItsTopLevelPlace)
{
    BuildTree();
    SelectOnly(root);
    const std::string before = MapState();
    sheet.DeleteSelectedTopicOnly();
    // root stood at index 0 of the top level, so its three children now fill 0 to 2, and each
    // depth in the tree drops by one.
    ASSERT_EQ(sheet.topLevel.GetSize(), 3);
    EXPECT_EQ(sheet.topLevel.GetAt(0), a);
    EXPECT_EQ(sheet.topLevel.GetAt(1), b);
    EXPECT_EQ(sheet.topLevel.GetAt(2), c);
    EXPECT_EQ(b->depth, 0);
    EXPECT_EQ(b->ChildAt(0)->depth, 1);
    EXPECT_TRUE(Consistent());
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(MapState(), before);
    ASSERT_EQ(sheet.UndoRedo(0), 1);
    EXPECT_TRUE(Consistent());
}

TEST_F(Commands, DetachingAChildMakesItARootAndUndoPutsItBack)
{
    BuildTree();
    SelectOnly(b);
    const std::string before = MapState();
    sheet.DetachSelection(0);
    EXPECT_EQ(b->parent, nullptr);
    // Asks only that b is somewhere in the top level, not at which place.
    EXPECT_GE(sheet.topLevel.Find(b), 0);
    EXPECT_TRUE(Consistent());
    const std::string after = MapState();
    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(MapState(), before);
    ASSERT_EQ(sheet.UndoRedo(0), 1);
    EXPECT_EQ(MapState(), after);
}

} // namespace

TEST_F(Commands, ALinkedTopicHangsFromTheObjectItWasMadeForThroughUndoAndRedo)
{
    BuildTree();
    CRelationLine* line = AddRelationLine(sheet, LINE_STRAIGHT, a, ANCHOR_RIGHT, c, ANCHOR_RIGHT);
    // The list type is spelled out because b and line have different pointer types, from which the
    // compiler could not deduce one. The second round starts with the first linked topic still in
    // the map.
    for (CMapObject* holder : std::initializer_list<CMapObject*>{b, line}) {
        SelectOnly(holder);
        const std::string before = MapShape();
        ASSERT_EQ(sheet.InsertLinkedTopic(), 1);
        auto* linked = sheet.topics.ItemAt<CTopic>(sheet.topics.GetUpperBound());
        CommitFirstText(linked, "linked");
        EXPECT_EQ(linked->connector, holder);
        // The cast is unchecked, so anything added to the holders above must be a CMapContainer.
        EXPECT_GE(static_cast<CMapContainer*>(holder)->attached.Find(linked), 0);
        EXPECT_TRUE(Consistent());
        const std::string after = MapShape();
        ASSERT_EQ(sheet.UndoRedo(1), 1);
        EXPECT_EQ(MapShape(), before);
        EXPECT_TRUE(static_cast<CMapContainer*>(holder)->attached.Find(linked) < 0);
        ASSERT_EQ(sheet.UndoRedo(0), 1);
        EXPECT_EQ(MapShape(), after);
        // The old pointer is compared again on purpose: redo must bring back the same topic object
        // and restore both ends of its link.
        EXPECT_EQ(linked->connector, holder);
        EXPECT_TRUE(Consistent());
    }
}
