// One editing session from start to finish through the program's own windows: a new map is built with
// keys and commands, changed, undone and redone, saved, closed and opened again.
#include "AppTestSupport.h"

#include "app/ChildFrame.h"
#include "app/DocTemplate.h"
#include "app/LoomworkDoc.h"
#include "app/LoomworkView.h"
#include "ui/LabelEditWindow.h"
#include "model/TextLabel.h"
#include "model/Topic.h"
#include "platform/CommandActions.h"
#include "support/TopicTexts.h"

#include <QFileInfo>
#include <QTest>

#include <functional>
#include <initializer_list>

namespace apptest {
namespace {

// Only direct children are searched and the whole text must match; with two equal names the first
// in child order wins. The list holds untyped pointers, so the casts rely on its entries being
// topics. A name that isn't there gives null, which lets the tests check that a topic really
// arrived.
CTopic* ChildNamed(const CTopic* topic, const std::string& text)
{
    for (void* entry : topic->children)
        if (TextOf(static_cast<CTopic*>(entry)) == text)
            return static_cast<CTopic*>(entry);
    return nullptr;
}

// Steps shared by the tests here and by ModifiedFlag below. They send real mouse and key events,
// so objects, which keep map coordinates, are converted to client coordinates first. This class
// starts nothing itself: a test has to call Install and Start before it uses Frame().
class EditingSession : public AppFixture {
protected:
    // Types the text into the editor a new topic opened and ends it with Enter, as the user does.
    void TypeNewTopic(const char* text)
    {
        // A failed ASSERT leaves only this helper and the calling test runs on, so the callers
        // still have to check the topics they expect.
        ASSERT_NE(Program().g_editingLabel, nullptr);
        CLabelEditWindow* editor = EditWindowOf(Program().g_editingLabel->editor);
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, QString::fromLatin1(text));
        QTest::keyClick(editor, Qt::Key_Return);
        // Enter must have closed the editor, or the next key meant for the map would meet an edit
        // still open.
        ASSERT_EQ(Program().g_editingLabel, nullptr);
    }

    QPoint ClientCentre(CLoomworkView* view, const CMapObject* object)
    {
        // MapPointToClient changes its argument in place, so it gets a copy and the object's rect
        // stays as it is. The point holds only until the layout changes, so it is worked out anew
        // for each click.
        tw::Point p = object->rect.CenterPoint();
        view->MapPointToClient(p);
        return {p.x, p.y};
    }

    void Click(CLoomworkView* view, const CMapObject* object)
    {
        QTest::mouseClick(view, Qt::LeftButton, {}, ClientCentre(view, object));
    }

    // Presses the left button where the pointer came to rest and lets go at the end of the move.
    void Drag(CLoomworkView* view, QPoint from, QPoint to)
    {
        QTest::mouseMove(view, from);
        QTest::mousePress(view, Qt::LeftButton, {}, from);
        // Multiplying before dividing makes the last step land exactly on the target. For a 30
        // pixel drag the first step is 30 / 8 = 3.75, rounded to 4, and the eighth is 240 / 8 =
        // 30; dividing first would round to 4 each time and end at 32.
        for (int i = 1; i <= 8; ++i)
            QTest::mouseMove(view, from + (to - from) * i / 8);
        QTest::mouseRelease(view, Qt::LeftButton, {}, to);
    }

    // The result tells whether the command ran: a command that Enabled reports as off gives false,
    // as the undo checks after a save rely on.
    bool Run(uint32_t id) { return Frame()->Actions().Run(id); }
    bool Enabled(uint32_t id) { return Frame()->Route().Update(id).enabled; }
};

TEST_F(EditingSession, AMapBuiltByKeysAndCommandsSurvivesSavingAndOpening)
{
    Install();
    ASSERT_TRUE(Start());
    Frame()->resize(1280, 800);
    Frame()->show();
    Frame()->activateWindow();
    // Qt gives the keyboard focus only inside the active window, so the wait comes before the
    // view's setFocus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    CLoomworkDoc* document = Frame()->NewMap();
    ASSERT_NE(document, nullptr);
    CLoomworkView* view = document->FindMapView();
    ASSERT_NE(view, nullptr);
    Flush();
    view->setFocus();
    // This reference and the topic pointers below belong to the first document. They serve only
    // until the map is closed near the end; after that everything is looked up again in the
    // reopened one.
    CMapSheet& sheet = document->sheet;
    auto* root = static_cast<CTopic*>(sheet.GetRootTopic(0));
    ASSERT_NE(root, nullptr);
    // Kept as a copy of the string, because it is compared after the map it came from has been
    // closed.
    const std::string rootText = TextOf(root);

    // Enter makes a child of the selected topic, Insert a sibling; each is typed in place.
    Click(view, root);
    ASSERT_TRUE(root->IsSelected());
    QTest::keyClick(view, Qt::Key_Return);
    TypeNewTopic("Plan");
    CTopic* plan = ChildNamed(root, "Plan");
    ASSERT_NE(plan, nullptr);
    Click(view, plan);
    QTest::keyClick(view, Qt::Key_Insert);
    TypeNewTopic("Budget");
    // The commands do the same from the menus.
    CTopic* budget = ChildNamed(root, "Budget");
    ASSERT_NE(budget, nullptr);
    Click(view, budget);
    ASSERT_TRUE(Run(33256));
    TypeNewTopic("Costs");
    CTopic* costs = ChildNamed(budget, "Costs");
    ASSERT_NE(costs, nullptr);
    Click(view, costs);
    // Costs is selected here, so a sibling lands under Budget, next to Costs, and not under the
    // central topic.
    ASSERT_TRUE(Run(33237));
    TypeNewTopic("Income");
    Click(view, budget);
    QTest::keyClick(view, Qt::Key_Insert);
    TypeNewTopic("People");
    // The order counts as well as the names: People was inserted from Budget and has to follow it.
    EXPECT_EQ(ChildTexts(root), (std::vector<std::string>{"Plan", "Budget", "People"}));
    EXPECT_EQ(ChildTexts(budget), (std::vector<std::string>{"Costs", "Income"}));

    // Del deletes the selected topic.
    Click(view, ChildNamed(root, "People"));
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(ChildTexts(root), (std::vector<std::string>{"Plan", "Budget"}));

    // Plan is dragged to the other side of the central topic: its branch now points left.
    ASSERT_EQ(plan->GetSideOfParent(), ANCHOR_RIGHT);
    // All points are measured before the drag, since the drop moves the topics. The target mirrors
    // Plan about the central topic at the same height: with the root centre at x 640 and Plan at
    // 800, it is 640 - 160 = 480.
    const QPoint from = ClientCentre(view, plan);
    const QPoint rootCentre = ClientCentre(view, root);
    const QPoint to(rootCentre.x() - (from.x() - rootCentre.x()), from.y());
    Drag(view, from, to);
    EXPECT_EQ(plan->GetSideOfParent(), ANCHOR_LEFT);
    EXPECT_LT(plan->rect.right, root->rect.left);

    // Ctrl+Page Up hides a level, Ctrl+Page Down shows it again; Ctrl+Home and Ctrl+End do all levels.
    Click(view, budget);
    QTest::keyClick(view, Qt::Key_PageUp, Qt::ControlModifier);
    // Collapsing clears the flag on Budget itself, while it is the child, Costs, that stops being
    // visible.
    EXPECT_FALSE(budget->expanded);
    EXPECT_FALSE(costs->visible);
    QTest::keyClick(view, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_TRUE(costs->visible);
    Click(view, root);
    QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
    // From the central topic even the first level goes, so Budget is hidden now, where Ctrl+Page
    // Up on Budget had hidden only what is below it.
    EXPECT_FALSE(budget->visible);
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    EXPECT_TRUE(costs->visible);

    // Undo takes back the expanding and the collapsing, redo does them again.
    QTest::keyClick(Frame(), Qt::Key_Z, Qt::ControlModifier);
    // The first undo takes back only the expanding, which leaves the map collapsed; the second
    // takes back the collapsing too.
    EXPECT_FALSE(budget->visible);
    QTest::keyClick(Frame(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(budget->visible);
    // Two redos are needed to get back to the fully expanded map. That is the state saved below,
    // and the reopened Budget is expected to be expanded.
    QTest::keyClick(Frame(), Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(Frame(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(costs->visible);

    // Saved into a folder of the test's own, closed, and opened again.
    const QString path = Path(QStringLiteral("session.cld"));
    // The answer is queued before the command runs, because the file dialog takes it while Run is
    // still going.
    modal.fileAnswers.push_back(path);
    ASSERT_TRUE(Run(57603));
    ASSERT_TRUE(QFileInfo::exists(path));
    // The close that follows has no answer queued for a question about changes, so the save must
    // have cleared the flag.
    EXPECT_FALSE(document->IsModified());
    ASSERT_TRUE(Run(57602));
    Flush();
    EXPECT_TRUE(TheApp()->DocTemplate().Documents().empty());

    CLoomworkDoc* reopened = Frame()->OpenMap(path);
    ASSERT_NE(reopened, nullptr);
    Flush();
    auto* readRoot = static_cast<CTopic*>(reopened->sheet.GetRootTopic(0));
    ASSERT_NE(readRoot, nullptr);
    EXPECT_EQ(TextOf(readRoot), rootText);
    EXPECT_EQ(ChildTexts(readRoot), (std::vector<std::string>{"Plan", "Budget"}));
    CTopic* readBudget = ChildNamed(readRoot, "Budget");
    ASSERT_NE(readBudget, nullptr);
    EXPECT_EQ(ChildTexts(readBudget), (std::vector<std::string>{"Costs", "Income"}));
    EXPECT_TRUE(readBudget->expanded);
    EXPECT_EQ(ChildNamed(readRoot, "Plan")->GetSideOfParent(), ANCHOR_LEFT);
    // The central topic, Plan, Budget, Costs and Income; the deleted People must not have been
    // written.
    EXPECT_EQ(reopened->sheet.topics.GetSize(), 5);
}

// A started program with a new map in front and its view focused.
class ModifiedFlag : public EditingSession {
protected:
    // GoogleTest skips the test body when an ASSERT fails in SetUp, so the tests can use document,
    // view and root without checking them for null.
    void SetUp() override
    {
        EditingSession::SetUp();
        Install();
        ASSERT_TRUE(Start());
        Frame()->resize(1280, 800);
        Frame()->show();
        Frame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
        document = Frame()->NewMap();
        ASSERT_NE(document, nullptr);
        view = document->FindMapView();
        ASSERT_NE(view, nullptr);
        Flush();
        view->setFocus();
        root = static_cast<CTopic*>(document->sheet.GetRootTopic(0));
        ASSERT_NE(root, nullptr);
    }

    // Selects through the model, which also reaches a branch line without having to hit it with
    // the pointer. The mark on the object and the sheet's selection list have to agree, so the old
    // selection is cleared first and each object gets both. The command state is refreshed last,
    // when the list is complete.
    void Select(std::initializer_list<CMapObject*> objects)
    {
        CMapSheet& sheet = document->sheet;
        sheet.ClearSelection();
        for (CMapObject* object : objects) {
            object->Select(1, 0, 0);
            sheet.selection.Add(object);
        }
        view->UpdateCommandState();
    }

    CLoomworkDoc* document = nullptr;
    CLoomworkView* view = nullptr;
    CTopic* root = nullptr;
};

// The edits share one map and run in order, so a topic is removed only after the edits that need
// it. B is typed over, widened and copied before it is detached, and C is dragged before it is
// deleted.
TEST_F(ModifiedFlag, EveryEditThatRecordsAnUndoStepMarksTheMapModified)
{
    CMapSheet& sheet = document->sheet;
    // These topics are made before the loop takes its first count, so nothing recorded while
    // building them is mistaken for an edit's step.
    CTopic* a = root->AddChildWithText("A", nullptr);
    a->AddChildWithText("A1", nullptr);
    CTopic* b = root->AddChildWithText("B", nullptr);
    CTopic* wide = root->AddChildWithText("A much wider topic", nullptr);
    CTopic* c = root->AddChildWithText("C", nullptr);
    CTopic* d = root->AddChildWithText("D", nullptr);
    view->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);

    struct Edit {
        const char* name;
        std::function<void()> make;
    };
    const Edit edits[] = {
        {"typing a new child", [&] {
             Click(view, root);
             QTest::keyClick(view, Qt::Key_Return);
             TypeNewTopic("New");
         }},
        {"typing over a label", [&] {
             Select({b});
             ASSERT_TRUE(Run(32796));
             ASSERT_NE(Program().g_editingLabel, nullptr);
             QTest::keyClicks(EditWindowOf(Program().g_editingLabel->editor), QStringLiteral("2"));
             // Typing alone records nothing; the undo step comes when the text is committed.
             sheet.CommitTextEditing();
         }},
        {"dragging a topic", [&] {
             const QPoint from = ClientCentre(view, c);
             Drag(view, from, from + QPoint(0, 60));
         }},
        {"dragging a branch line's point", [&] {
             CBranchLine& line = d->branchLine;
             Select({&line});
             view->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
             // A copy again, so that converting to client coordinates doesn't shift the line's own
             // control point.
             tw::Point handle = line.points[CBranchLine::POINT_CONTROL1];
             view->MapPointToClient(handle);
             const QPoint from(handle.x, handle.y);
             // Sideways: an elbow's bend keeps to its row.
             Drag(view, from, from + QPoint(30, 0));
         }},
        {"equal widths", [&] {
             // The two labels differ in length, so the command has a width to change.
             Select({b, wide});
             ASSERT_TRUE(Run(32921));
         }},
        {"hiding a level", [&] {
             Click(view, a);
             QTest::keyClick(view, Qt::Key_PageUp, Qt::ControlModifier);
         }},
        {"pasting text", [&] {
             Select({root});
             ASSERT_EQ(sheet.PasteClipboardData(1, "Pasted"), 1);
         }},
        {"pasting topics", [&] {
             Select({b});
             // The records go straight from the sheet back into it, so the system clipboard plays
             // no part.
             const QByteArray records = sheet.WriteClipboardRecords();
             ASSERT_GT(sheet.PasteClipboardRecords(records, {40, 40}), 0);
         }},
        {"detaching", [&] {
             Select({b});
             ASSERT_TRUE(Run(32798));
         }},
        {"deleting the topic only", [&] {
             Select({a});
             ASSERT_TRUE(Run(33013));
         }},
        {"deleting", [&] {
             Click(view, c);
             QTest::keyClick(view, Qt::Key_Delete);
         }},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        // Cleared for each edit; otherwise the mark left by the first would hide a later one that
        // fails to set it.
        document->SetModifiedFlag(false);
        const int32_t steps = sheet.undoSteps.GetSize();
        edit.make();
        // Exactly one step for each edit. An ASSERT that fails inside an edit leaves only its
        // lambda, so this check also stops the test when the edit was cut short.
        ASSERT_EQ(sheet.undoSteps.GetSize(), steps + 1);
        EXPECT_TRUE(document->IsModified());
    }
}

TEST_F(ModifiedFlag, TextStillBeingTypedCountsWhenTheMapCloses)
{
    Click(view, root);
    QTest::keyClick(view, Qt::Key_Return);
    ASSERT_NE(Program().g_editingLabel, nullptr);
    QTest::keyClicks(EditWindowOf(Program().g_editingLabel->editor), QStringLiteral("Unfinished"));
    // The open editor's text hasn't reached the map yet. Closing has to commit it before looking
    // at the flag, or the window would go without a question.
    ASSERT_FALSE(document->IsModified());

    // Closing the window asks about the map, which holds the new topic by then.
    modal.boxAnswers.push_back(tw::IDCANCEL);
    // Cancel refuses the close, so the map is still there for the checks below.
    EXPECT_FALSE(Frame()->close());
    ASSERT_EQ(modal.boxes.size(), 1u);
    EXPECT_EQ(modal.boxes[0].text, QStringLiteral("Save changes to Map(1).cld?"));
    EXPECT_EQ(ChildTexts(root), std::vector<std::string>{"Unfinished"});
    EXPECT_EQ(TheApp()->DocTemplate().Documents().size(), 1u);
}

TEST_F(ModifiedFlag, ASavedMapStartsANewUndoHistory)
{
    Click(view, root);
    QTest::keyClick(view, Qt::Key_Return);
    TypeNewTopic("Kept");
    // Undo is available before the save, so finding it off afterwards is the save's doing.
    ASSERT_TRUE(Enabled(57643));
    modal.fileAnswers.push_back(Path(QStringLiteral("maps/kept.cld")));
    ASSERT_TRUE(Run(57603));
    ASSERT_FALSE(document->IsModified());

    // Nothing from before the save can be undone into a map that counts as unchanged.
    EXPECT_FALSE(Enabled(57643));
    EXPECT_FALSE(Run(57643));
    EXPECT_EQ(ChildTexts(root), std::vector<std::string>{"Kept"});
    EXPECT_TRUE(document->sheet.undoSteps.IsEmpty());
    EXPECT_TRUE(document->sheet.redoSteps.IsEmpty());

    // The same after an undo before the save: the redo side ends too.
    Click(view, root);
    QTest::keyClick(view, Qt::Key_Return);
    TypeNewTopic("Undone");
    // Takes out the second topic and fills the redo side, which the next save must empty.
    ASSERT_TRUE(Run(57643));
    ASSERT_TRUE(Enabled(57644));
    // No file name is queued this time: the map has one from the first save.
    ASSERT_TRUE(Run(57603));
    EXPECT_FALSE(Enabled(57644));
    EXPECT_FALSE(Run(57644));
    EXPECT_EQ(ChildTexts(root), std::vector<std::string>{"Kept"});
    EXPECT_FALSE(document->IsModified());
}

} // namespace
} // namespace apptest
