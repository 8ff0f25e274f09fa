// The map view's commands driven by id through the main window's route, as menus, bars and keys send
// them, and their update rules.
#include "MapViewTestSupport.h"

#include "app/ChildFrame.h"
#include "app/LoomworkDoc.h"
#include "app/LoomworkView.h"
#include "ui/LabelEditWindow.h"
#include "model/RelationLine.h"
#include "model/TextLabel.h"
#include "model/Topic.h"
#include "model/CommandIds.h"
#include "platform/CommandActions.h"
#include "platform/DialogBuilder.h"
#include "platform/ResourceStrings.h"
#include "platform/TextCodec.h"
#include "shapes/NodeShape.h"
#include "sheet/StyleRecord.h"
#include "support/TopicTexts.h"
#include "ui/PHViewToolBar.h"

#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <initializer_list>

namespace apptest {
namespace {

// Adds nothing to the map fixture; it names the suite and serves as the base of Levels.
class ViewCommands : public MapViewFixture {};

// Commands go by number here: 33256 adds a child to the selected topic, 33237 a sibling and 33238
// a free topic, while 57643 undoes and 57644 redoes one step.
TEST_F(ViewCommands, InsertCommandsAddChildrenSiblingsAndLinkedTopicsAndUndoRedoThem)
{
    Select({root});
    CTopic* alpha = InsertWithText(33256, "Alpha");
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->parent, root);
    Select({alpha});
    CTopic* beta = InsertWithText(33237, "Beta");
    ASSERT_NE(beta, nullptr);
    EXPECT_EQ(beta->parent, root);
    EXPECT_EQ(ChildTexts(root), (std::vector<std::string>{"Alpha", "Beta"}));
    Select({beta});
    CTopic* linked = InsertWithText(33238, "Gamma");
    ASSERT_NE(linked, nullptr);
    EXPECT_EQ(linked->parent, nullptr); // a free topic beside the one it was made for
    // Find gives an index, with -1 for absent, so a hit at index 0 must not be read as a miss.
    EXPECT_NE(sheet->topLevel.Find(linked), -1);
    // Counted with all three insertions in place: the first undo takes Gamma away, the second
    // Beta, and the two redos bring them back in the opposite order.
    const int32_t topics = sheet->topics.GetSize();

    // Each insertion is one step.
    EXPECT_TRUE(Run(57643));
    EXPECT_EQ(sheet->topics.GetSize(), topics - 1);
    EXPECT_TRUE(Run(57643));
    EXPECT_EQ(ChildTexts(root), std::vector<std::string>{"Alpha"});
    EXPECT_TRUE(Run(57644));
    EXPECT_EQ(ChildTexts(root), (std::vector<std::string>{"Alpha", "Beta"}));
    EXPECT_TRUE(Run(57644));
    EXPECT_EQ(sheet->topics.GetSize(), topics);
    EXPECT_FALSE(Enabled(57644)); // nothing left to redo
    EXPECT_FALSE(Run(57644));
}

TEST_F(ViewCommands, MultiNodeInputAddsOneChildPerLineAsOneUndoStep)
{
    Select({root});
    EXPECT_TRUE(Enabled(ID_MULTI_NODE_INPUT));
    const int32_t topics = sheet->topics.GetSize();
    int shown = 0;
    // Four lines that make three children: the empty one is dropped, the third loses its outer
    // blanks and has its tab turned into a space, giving "b  c", and "\r\n" counts as a single
    // line end.
    QString typed = QStringLiteral("가\n\n  b\t c  \r\nlast");
    // The handler holds typed by reference, so the second run of the command enters the text
    // assigned further down.
    modal.dialogHandler = [&](QDialog& dialog) {
        ++shown;
        // The text has to be in place before the button is clicked, since the click ends the
        // dialog and the result is read right after it.
        qobject_cast<QPlainTextEdit*>(tw::DialogControl(&dialog, 1001))->setPlainText(typed);
        qobject_cast<QPushButton*>(tw::DialogControl(&dialog, 1000))->click();
        return dialog.result() == QDialog::Accepted ? tw::IDOK : tw::IDCANCEL;
    };
    view->setFocus();
    // The key opens the dialog here and the command id does so below, which covers both routes.
    QTest::keyClick(view, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(shown, 1);
    EXPECT_EQ(ChildTexts(root), (std::vector<std::string>{tw::ToAnsi(QStringLiteral("가")), "b  c", "last"}));
    Run(ID_UNDO);
    EXPECT_TRUE(ChildTexts(root).empty());
    EXPECT_EQ(sheet->topics.GetSize(), topics);

    // Blank lines only: no topic and no undo step.
    typed = QStringLiteral(" \n\t\n");
    // The redo puts a real step on top of the undo list. If the blank input added a step of its
    // own, the later undo would take back that one and leave the three children standing.
    Run(ID_REDO);
    const int32_t withChildren = sheet->topics.GetSize();
    Run(ID_MULTI_NODE_INPUT);
    EXPECT_EQ(sheet->topics.GetSize(), withChildren);
    Run(ID_UNDO);
    EXPECT_TRUE(ChildTexts(root).empty());

    // With two topics selected the command is not offered.
    CTopic* alpha = InsertWithText(ID_INSERT_CHILD, "Alpha");
    ASSERT_NE(alpha, nullptr);
    Select({root, alpha});
    EXPECT_FALSE(Enabled(ID_MULTI_NODE_INPUT));
}

TEST_F(ViewCommands, WithTwoTopicsSelectedNeitherInsertChildNorEnterInsertsAnything)
{
    CTopic* a = root->AddChildWithText("A", nullptr);
    CTopic* b = root->AddChildWithText("B", nullptr);
    Select({a, b});
    EXPECT_FALSE(Enabled(33256));
    EXPECT_FALSE(Run(33256));
    view->setFocus();
    const int32_t topics = sheet->topics.GetSize();
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(sheet->topics.GetSize(), topics);
    // Null also rules out that Enter opened a label for typing instead of inserting a topic.
    EXPECT_EQ(Program().g_editingLabel, nullptr);
}

TEST_F(ViewCommands, DeleteSelectsTheNeighbourAndUndoRedoRestoreIt)
{
    CTopic* a = root->AddChildWithText("A", nullptr);
    CTopic* b = root->AddChildWithText("B", nullptr);
    CTopic* c = root->AddChildWithText("C", nullptr);
    Select({b});
    EXPECT_TRUE(Run(32783));
    EXPECT_EQ(ChildTexts(root), (std::vector<std::string>{"A", "C"}));
    // The following sibling takes the selection, then the preceding one, then the parent.
    ASSERT_EQ(sheet->selection.GetSize(), 1);
    EXPECT_EQ(sheet->selection.ItemAt<CMapObject>(0), c);
    EXPECT_TRUE(Run(32783));
    EXPECT_EQ(sheet->selection.ItemAt<CMapObject>(0), a);
    EXPECT_TRUE(Run(32783));
    EXPECT_EQ(sheet->selection.ItemAt<CMapObject>(0), root);
    EXPECT_TRUE(root->children.IsEmpty());

    EXPECT_TRUE(Run(57643));
    EXPECT_TRUE(Run(57643));
    EXPECT_TRUE(Run(57643));
    // The order matters. The undos bring back A, then C, then B, so merely appending would give A,
    // C, B; B has to return to its old place between the two.
    EXPECT_EQ(ChildTexts(root), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(Run(57644));
    EXPECT_EQ(ChildTexts(root), (std::vector<std::string>{"A", "C"}));

    // With nothing selected there is nothing to delete.
    Select({});
    EXPECT_FALSE(Enabled(32783));
    EXPECT_FALSE(Run(32783));
}

TEST_F(ViewCommands, DeletingTheTopicOnlyKeepsItsChildren)
{
    CTopic* a = root->AddChildWithText("A", nullptr);
    a->AddChildWithText("A1", nullptr);
    a->AddChildWithText("A2", nullptr);
    root->AddChildWithText("B", nullptr);
    Select({a});
    EXPECT_TRUE(Run(33013));
    // The children move up to the parent, but their place among its other children is not under
    // test, hence the sorted copy.
    std::vector<std::string> texts = ChildTexts(root);
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"A1", "A2", "B"}));
    EXPECT_TRUE(Run(57643));
    EXPECT_EQ(ChildTexts(root), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(ChildTexts(a), (std::vector<std::string>{"A1", "A2"}));
    EXPECT_TRUE(Run(57644));
    // The redo took the topic out of the map again, so a is only a value to look for here and is
    // not read through.
    EXPECT_EQ(sheet->topics.Find(a), -1);
}

// Which commands a selection allows, as the menus and bars show it.
TEST_F(ViewCommands, TheSelectionDecidesWhichCommandsAreEnabled)
{
    CTopic* a = root->AddChildWithText("A", nullptr);
    CTopic* b = root->AddChildWithText("B", nullptr);
    a->AddChildWithText("A1", nullptr);
    struct Case {
        const char* name;
        std::vector<CMapObject*> selection;
        // A command found in neither list is not checked, so a row makes no claim about it.
        std::vector<uint32_t> enabled;
        std::vector<uint32_t> disabled;
    };
    const std::vector<Case> cases = {
        {"nothing", {}, {57642, 33233, 32844, 32801, 32822, 33020}, {33256, 33237, 32783, 33013, 32796, 32809, 32798,
                                                                    32920, 33250, 33207, 32823, 32824, 32784}},
        {"the central topic", {root}, {33256, 33238, 32783, 33013, 32796, 32809, 33207, 32824, 32784, 32798},
         {33237, 33250, 32786, 32920, 32823}},
        {"a child", {a}, {33256, 33237, 33238, 33250, 32786, 32784, 32824}, {32920, 32921, 32922}},
        {"two children", {a, b}, {32920, 32921, 32922, 32783, 33250, 32786},
         {33256, 33237, 32796, 32809, 33207, 33238}},
        {"a topic and a branch line", {a, &b->branchLine}, {32783, 33013}, {32920, 33256, 33237}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Select({});
        for (CMapObject* object : c.selection) {
            // Selection is kept in two places, the object's own state and the sheet's list, and
            // both are set by hand here. The command state is refreshed once the list is complete,
            // before any command is asked about.
            object->Select(1, 0, 0);
            sheet->selection.Add(object);
        }
        view->UpdateCommandState();
        for (uint32_t id : c.enabled)
            EXPECT_TRUE(Enabled(id)) << id;
        for (uint32_t id : c.disabled)
            EXPECT_FALSE(Enabled(id)) << id;
    }

    // Collapsing makes expanding possible and the collapsed subtree leaves select-children.
    Select({a});
    // The row "a child" found 32824 enabled and this run uses it up: with its only child hidden, a
    // can be expanded but not collapsed a second time.
    EXPECT_TRUE(Run(32824));
    EXPECT_TRUE(Enabled(32823));
    EXPECT_TRUE(Enabled(32825));
    EXPECT_FALSE(Enabled(32824));
    EXPECT_FALSE(Enabled(32784));
}

TEST_F(ViewCommands, CommandsWithoutTheirWorkBuiltStayDisabledWhateverIsSelected)
{
    CTopic* a = root->AddChildWithText("A", nullptr);
    CTopic* b = root->AddChildWithText("B", nullptr);
    // The second topic is what keeps both ids disabled; multi-node input with a single topic is
    // enabled, as its own test shows.
    Select({a, b});
    // The hyperlink dialog and multi-node input (both for one topic only).
    for (uint32_t id : {32850u, 32838u})
        EXPECT_FALSE(Enabled(id)) << id;
}

TEST_F(ViewCommands, FormatDialogsOpenForTheSelectionAndApplyWhatOkLeaves)
{
    CTopic* a = root->AddChildWithText("A", nullptr);
    CTopic* b = root->AddChildWithText("B", nullptr);
    Select({a, b});
    for (uint32_t id : {ID_FONT_DIALOG, ID_LINE_COLOR_DIALOG, ID_FORMAT_PROPERTIES})
        EXPECT_TRUE(Enabled(id)) << id;
    std::vector<QString> shown;
    // One handler serves all three dialogs and notes their titles in the order they open. Where
    // control 1127 is not a button, the cast gives null and the dialog is just accepted.
    modal.dialogHandler = [&](QDialog& dialog) {
        shown.push_back(dialog.windowTitle());
        // Bold on the font dialog; OK on every dialog.
        if (auto* bold = qobject_cast<QAbstractButton*>(tw::DialogControl(&dialog, 1127)))
            bold->click();
        dialog.accept();
        return dialog.result() == QDialog::Accepted ? tw::IDOK : tw::IDCANCEL;
    };
    // Counted before the font dialog, so that bold on two topics can be shown to add exactly one
    // step, which a single undo then takes back.
    const int32_t steps = sheet->undoSteps.GetSize();
    EXPECT_TRUE(Run(ID_FONT_DIALOG));
    for (const CTopic* topic : {a, b})
        EXPECT_EQ(topic->GetLabel()->format.font.weight, tw::FW_BOLD);
    EXPECT_EQ(sheet->undoSteps.GetSize(), steps + 1);
    EXPECT_TRUE(Run(ID_UNDO));
    EXPECT_EQ(a->GetLabel()->format.font.weight, tw::FW_NORMAL);
    Select({a, b}); // the font dialog's step keeps no selection for the undo to bring back
    EXPECT_TRUE(Run(ID_LINE_COLOR_DIALOG));
    EXPECT_TRUE(Run(ID_FORMAT_PROPERTIES));
    EXPECT_EQ(shown, (std::vector<QString>{QString::fromUtf8("글꼴"), QString::fromUtf8("선/색상"),
                                           QString::fromUtf8("속성")}));
}

TEST_F(ViewCommands, BindCommandsJoinTheSelectedTopicsInOneStep)
{
    CTopic* a = root->AddChildWithText("A", nullptr);
    CTopic* b = root->AddChildWithText("B", nullptr);
    Select({a});
    EXPECT_FALSE(Enabled(32842)); // binding is for several topics
    Select({a, b});
    for (uint32_t id : {32842u, 32843u, 33047u})
        EXPECT_TRUE(Enabled(id)) << id;
    const int32_t topics = sheet->topics.GetSize();
    CTopic* binding = InsertWithText(33047, "Bound");
    ASSERT_NE(binding, nullptr);
    // The new topic takes the first selected one as its connector, so the order given to Select
    // matters.
    EXPECT_EQ(binding->connector, a);
    ASSERT_EQ(binding->attached.GetSize(), 2);
    for (int32_t i = 0; i < 2; ++i)
        EXPECT_EQ(binding->attached.ItemAt<CRelationLine>(i)->lineShape, LINE_ELBOW);
    EXPECT_EQ(sheet->lines.GetSize(), 2);
    // One undo has to remove the topic together with both of its lines, as the two counts below
    // confirm.
    EXPECT_TRUE(Run(57643));
    EXPECT_EQ(sheet->topics.GetSize(), topics);
    EXPECT_EQ(sheet->lines.GetSize(), 0);

    // A binding topic whose typing is cancelled goes with its lines and leaves no step.
    Select({a, b});
    // Run by itself leaves the new topic's label open for typing, with both lines already in the
    // map; that is the state the Escape below has to clear away.
    ASSERT_TRUE(Run(32842));
    ASSERT_NE(Program().g_editingLabel, nullptr);
    EXPECT_EQ(sheet->lines.GetSize(), 2);
    QTest::keyClick(EditWindowOf(Program().g_editingLabel->editor), Qt::Key_Escape);
    EXPECT_EQ(sheet->topics.GetSize(), topics);
    EXPECT_EQ(sheet->lines.GetSize(), 0);
    // The lines must also leave the lists of the topics they joined, or an entry here would refer
    // to a line that is no longer in the map.
    EXPECT_TRUE(a->attached.IsEmpty());
    EXPECT_EQ(Program().g_pendingUndoStep, nullptr);
}

TEST_F(ViewCommands, AConnectorToolStartsALineOfItsShapeAndArrowheads)
{
    struct Case {
        int32_t tool, shape, arrows;
    };
    // Tools 0, 4 and 8 each pair a different shape with a different arrowhead setting, so neither
    // value can pass by being left over from the tool before.
    for (const Case& tool : {Case{0, LINE_STRAIGHT, CRelationLine::ARROW_NONE},
                             Case{4, LINE_CURVE, CRelationLine::ARROW_AT_END1},
                             Case{8, LINE_ELBOW, CRelationLine::ARROW_BOTH}}) {
        // Back to normal first, so that the new-line mode seen below comes from this drop and not
        // from the previous one.
        view->SetMode(VIEW_NORMAL);
        EXPECT_TRUE(view->OnToolboxDrop(1, tool.tool));
        EXPECT_EQ(view->GetViewMode(), VIEW_NEW_LINE) << tool.tool;
        EXPECT_EQ(sheet->newLineShape, tool.shape) << tool.tool;
        EXPECT_EQ(sheet->newLineStyle, tool.arrows) << tool.tool;
    }
    // No connector tool beyond the ninth, and no line from another page.
    view->SetMode(VIEW_NORMAL);
    // The connector tools run from 0 to 8, so 9 is the first index past them. Tool 0 is good on
    // page 1 but must start no line when it comes from page 0.
    view->OnToolboxDrop(1, 9);
    view->OnToolboxDrop(0, 0);
    EXPECT_EQ(view->GetViewMode(), VIEW_NORMAL);
}

TEST_F(ViewCommands, EmbeddedObjectsAreGreyedWithTheReasonAsTheirPrompt)
{
    Select({root});
    EXPECT_FALSE(Enabled(57856));
    EXPECT_FALSE(Run(57856));
    QAction* action = Frame()->Actions().Action(57856);
    // The action takes its enabled state and prompt texts from this update, so it has to run
    // before they are read.
    Frame()->Actions().UpdateAll();
    const QString reason = tw::LoadResourceString(102).value_or(QString());
    // If the string failed to load, reason would be empty and could match an empty tip, so the
    // comparisons below would prove nothing.
    ASSERT_FALSE(reason.isEmpty());
    EXPECT_FALSE(action->isEnabled());
    EXPECT_EQ(action->statusTip(), reason);
    EXPECT_EQ(action->toolTip(), reason);
    // Another command keeps its own prompt.
    QAction* zoom = Frame()->Actions().Action(32801);
    Frame()->Actions().UpdateAll();
    EXPECT_EQ(zoom->statusTip(), tw::CommandActions::Prompt(32801));
}

TEST_F(ViewCommands, DuringAPresentationEveryGatedCommandIsDisabled)
{
    Select({root});
    // Save needs a changed document. Without this it would be disabled anyway, and finding it
    // disabled during the presentation would say nothing about the gate.
    document->SetModifiedFlag(true);
    EXPECT_TRUE(Enabled(57603));
    Program().g_presentationMode = 1;
    // The mode is a plain program variable; writing it does not refresh the commands, so the
    // refresh is asked for here and again after it is switched back.
    view->UpdateCommandState();
    for (uint32_t id : {33256u, 32783u, 33013u, 32796u, 57642u, 33233u, 32844u, 57603u, 32809u, 32824u, 33207u})
        EXPECT_FALSE(Enabled(id)) << id;
    // Zooming is no selection command.
    EXPECT_TRUE(Enabled(32801));
    Program().g_presentationMode = 0;
    view->UpdateCommandState();
    EXPECT_TRUE(Enabled(33256));
}

TEST_F(ViewCommands, SaveNeedsAChangedWritableDocument)
{
    // The state is refreshed once at the start; the later changes to the modified flag and to
    // readOnly must show without another refresh from the test.
    view->UpdateCommandState();
    document->SetModifiedFlag(false);
    EXPECT_FALSE(Enabled(57603));
    document->SetModifiedFlag(true);
    EXPECT_TRUE(Enabled(57603));
    // The document is still marked as changed, so it is readOnly alone that turns saving off here.
    document->readOnly = 1;
    EXPECT_FALSE(Enabled(57603));
}

TEST_F(ViewCommands, ModesAndFlagsShowTheirChecks)
{
    EXPECT_EQ(Checked(32844), false);
    EXPECT_TRUE(Run(32844));
    // The check of 32844 follows the view's mode: the first run enters text placing and shows it,
    // and the second goes back to normal.
    EXPECT_EQ(view->GetViewMode(), VIEW_PLACE_TEXT);
    EXPECT_EQ(Checked(32844), true);
    EXPECT_TRUE(Run(32844));
    EXPECT_EQ(view->GetViewMode(), VIEW_NORMAL);

    EXPECT_TRUE(Run(32822));
    EXPECT_EQ(Checked(32822), true);
    EXPECT_TRUE(Run(32822));
    EXPECT_EQ(Checked(32822), false);

    // Free movement: the check shows the lock, which the file keeps, so the map changed.
    document->SetModifiedFlag(false);
    EXPECT_EQ(Checked(33020), false);
    EXPECT_TRUE(Run(33020));
    EXPECT_TRUE(view->IsMoveLocked());
    EXPECT_EQ(Checked(33020), true);
    EXPECT_TRUE(document->IsModified());
    EXPECT_TRUE(Run(33020));
    EXPECT_FALSE(view->IsMoveLocked());
}

TEST_F(ViewCommands, ADisabledCommandIsNotRunFromItsKey)
{
    Frame()->activateWindow();
    // Qt shortcuts fire only in the active window. Without this wait the first Ctrl+Z could do
    // nothing for that reason, and the check after it would pass for the wrong cause.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    view->setFocus();
    Select({root});
    ASSERT_NE(InsertWithText(33256, "Alpha"), nullptr);
    ASSERT_EQ(root->children.GetSize(), 1);

    // During a presentation undo is disabled: Ctrl+Z does nothing.
    Program().g_presentationMode = 1;
    view->UpdateCommandState();
    // The key goes to the main window and not to the map view, so it has to reach undo as the
    // command's shortcut.
    QTest::keyClick(Frame(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(root->children.GetSize(), 1);

    // Enabled again, the same key undoes.
    Program().g_presentationMode = 0;
    view->UpdateCommandState();
    QTest::keyClick(Frame(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(root->children.GetSize(), 0);
}

TEST_F(ViewCommands, ZoomCommandsSetStepAndStopAtTheLimits)
{
    const std::pair<uint32_t, int32_t> fixed[] = {{32800, 200}, {32799, 400}, {32802, 66}, {32803, 50},
                                                  {32804, 33},  {32801, 100}, {32806, 100}};
    for (const auto& [id, percent] : fixed) {
        EXPECT_TRUE(Run(id));
        EXPECT_EQ(view->GetZoomX(), percent) << id;
    }
    // The table ends at 100 percent; from there 32795 adds 10 and 32797 takes 10 away, so the
    // values run 110, 100, 90.
    EXPECT_TRUE(Run(32795));
    EXPECT_EQ(view->GetZoomX(), 110);
    EXPECT_TRUE(Run(32797));
    EXPECT_TRUE(Run(32797));
    EXPECT_EQ(view->GetZoomX(), 90);
    // The range ends at 400 and at 10. A step at either end leaves the zoom alone, yet the command
    // still counts as run.
    view->SetZoom(400, 1, 0);
    EXPECT_TRUE(Run(32795));
    EXPECT_EQ(view->GetZoomX(), 400);
    view->SetZoom(10, 1, 0);
    EXPECT_TRUE(Run(32797));
    EXPECT_EQ(view->GetZoomX(), 10);
}

// The parser drops blanks wherever they stand, needs at least one digit, takes a percent sign only
// at the end and rejects a minus. A number too large for 32 bits becomes INT32_MAX instead of
// wrapping. It does not apply the zoom limits: "5" stays 5 and "0" stays 0.
TEST(ZoomBoxText, DigitsWithAtMostATrailingPercentSign)
{
    const std::pair<const char*, std::optional<int32_t>> cases[] = {
        {"150", 150},      {"150%", 150},        {" 1 5 0 % ", 150}, {"5", 5},
        {"0", 0},          {"%150", std::nullopt}, {"1%50", std::nullopt}, {"150%%", std::nullopt},
        {"%", std::nullopt}, {"", std::nullopt},   {"   ", std::nullopt}, {"15a", std::nullopt},
        {"-20", std::nullopt}, {"99999999999", INT32_MAX},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(CLoomworkView::ParseZoomBoxText(QString::fromLatin1(text)), expected) << text;
}

TEST_F(ViewCommands, TheZoomBoxAppliesItsTextOrDropsTheEdit)
{
    QComboBox* box = Frame()->ViewToolBar()->ZoomBox();
    ASSERT_NE(box, nullptr);
    // The cases build on one another. "5" is raised to 10 and "500" cut to 400, and the two
    // entries that cannot be read then leave the 400 in force until "75" replaces it.
    const std::pair<const char*, int32_t> cases[] = {
        {"150%", 150}, {"5", 10}, {"500", 400}, {"1%50", 400}, {"", 400}, {"75", 75}};
    for (const auto& [text, zoom] : cases) {
        box->setEditText(QString::fromLatin1(text));
        EXPECT_TRUE(Run(32878));
        EXPECT_EQ(view->GetZoomX(), zoom) << text;
    }
    // The zoom is 75 from the last case, so the rejected text gives way to the current value,
    // shown without a percent sign.
    box->setEditText(QStringLiteral("%75"));
    Run(32878);
    EXPECT_EQ(box->currentText(), QStringLiteral("75")); // the bad edit is gone
}

TEST_F(ViewCommands, EqualSizeTakesTheLastSelectedTopicsSizeInOneStep)
{
    CTopic* shortTopic = root->AddChildWithText("A", nullptr);
    CTopic* longTopic = root->AddChildWithText("A much longer text\r\nover two lines", nullptr);
    // The same text as the first topic gives the same size, which the last part needs for a run
    // with nothing to change.
    CTopic* twin = root->AddChildWithText("A", nullptr);
    // Both dimensions must differ, or the comparisons with the reference would hold even if the
    // command did nothing.
    ASSERT_NE(shortTopic->rect.Width(), longTopic->rect.Width());
    ASSERT_NE(shortTopic->rect.Height(), longTopic->rect.Height());
    const tw::Rect before = shortTopic->rect;
    const tw::Rect reference = longTopic->rect;

    // The last one selected is the model, so the long topic keeps its size and the short one
    // changes. 32921 sets the width only, 32922 both width and height.
    Select({shortTopic, longTopic});
    EXPECT_TRUE(Run(32921));
    EXPECT_EQ(shortTopic->rect.Width(), reference.Width());
    EXPECT_EQ(shortTopic->rect.left, before.left); // right of its parent: the left edge stays
    EXPECT_EQ(shortTopic->rect.Height(), before.Height());
    EXPECT_EQ(longTopic->rect, reference);

    EXPECT_TRUE(Run(57643));
    EXPECT_EQ(shortTopic->rect, before);
    Select({shortTopic, longTopic});
    EXPECT_TRUE(Run(32922));
    EXPECT_EQ(shortTopic->rect.Width(), reference.Width());
    EXPECT_EQ(shortTopic->rect.Height(), reference.Height());
    EXPECT_TRUE(Run(57643));
    EXPECT_EQ(shortTopic->rect, before);
    // Nothing is left after one undo, which also shows that AddChildWithText, used to build the
    // map, records no step of its own.
    EXPECT_FALSE(Enabled(57643)); // both sizes were one step

    // Equal sizes make no step.
    ASSERT_EQ(twin->rect.Width(), before.Width());
    ASSERT_EQ(twin->rect.Height(), before.Height());
    Select({shortTopic, twin});
    // The command counts as run even though both sizes already match; only the undo step is left
    // out.
    EXPECT_TRUE(Run(32922));
    EXPECT_FALSE(Enabled(57643));

    // A line as the last selected object: nothing to take the size from.
    Select({shortTopic, longTopic, &longTopic->branchLine});
    EXPECT_FALSE(Enabled(32920));
    EXPECT_FALSE(Run(32920));
    EXPECT_EQ(shortTopic->rect, before);
}

TEST_F(ViewCommands, EqualWidthOnTheLeftKeepsTheRightEdge)
{
    // Set before the children are added, so that they are placed on the left; the assertion on the
    // side below makes sure of it.
    root->childStyle = LAYOUT_LEFT;
    CTopic* left = root->AddChildWithText("L", nullptr);
    CTopic* wide = root->AddChildWithText("A wide reference topic", nullptr);
    ASSERT_EQ(left->GetSideOfParent(), ANCHOR_LEFT);
    const tw::Rect before = left->rect;
    Select({left, wide});
    EXPECT_TRUE(Run(32921));
    EXPECT_EQ(left->rect.Width(), wide->rect.Width());
    // The right edge faces the parent here, so the topic grows away from it: one reaching from 100
    // to 140 and made 90 wide would span 50 to 140.
    EXPECT_EQ(left->rect.right, before.right);
}

// Gives a tree with two branches of unequal depth: three levels lie below a, and the third is
// reached only through a2. That tells a command working from a apart from one working from a1.
class Levels : public ViewCommands {
protected:
    void SetUp() override
    {
        // The root topic comes from the base set-up, so the tree can only be built after it.
        ViewCommands::SetUp();
        // a ─ a1 ─ a1x
        //   └ a2 ─ a2x ─ a2xy
        a = root->AddChildWithText("a", nullptr);
        a1 = a->AddChildWithText("a1", nullptr);
        a1x = a1->AddChildWithText("a1x", nullptr);
        a2 = a->AddChildWithText("a2", nullptr);
        a2x = a2->AddChildWithText("a2x", nullptr);
        a2xy = a2x->AddChildWithText("a2xy", nullptr);
    }

    CTopic *a = nullptr, *a1 = nullptr, *a1x = nullptr, *a2 = nullptr, *a2x = nullptr, *a2xy = nullptr;
};

TEST_F(Levels, HidingALevelAppliesOnlyThroughTheSelectedAncestor)
{
    Select({a, a1});
    EXPECT_TRUE(Run(32826));
    // Through a the deepest shown level goes: a2x closes. a1 alone would have closed itself.
    EXPECT_FALSE(a2x->expanded);
    EXPECT_FALSE(a2xy->visible);
    EXPECT_TRUE(a1->expanded);
    EXPECT_TRUE(a1x->visible);
    // Both selected topics are still in sight after the level is hidden, so neither is dropped
    // from the selection.
    EXPECT_EQ(sheet->selection.GetSize(), 2);

    // 32825 is the counterpart that opens one level: a2x unfolds and a2xy can be seen again.
    EXPECT_TRUE(Run(32825));
    EXPECT_TRUE(a2x->expanded);
    EXPECT_TRUE(a2xy->visible);
}

TEST_F(Levels, CollapsingDeselectsWhatWentOutOfSightAndUndoesInOneStep)
{
    Select({a, a1, a2xy});
    EXPECT_TRUE(Run(32824));
    EXPECT_FALSE(a->expanded);
    EXPECT_FALSE(a1->visible);
    // a1 and a2xy are both hidden under a, one directly and one three levels down. They must leave
    // the sheet's list and also lose their own selected state, which is checked separately.
    ASSERT_EQ(sheet->selection.GetSize(), 1);
    EXPECT_EQ(sheet->selection.ItemAt<CMapObject>(0), a);
    EXPECT_FALSE(a1->IsSelected());
    EXPECT_FALSE(a2xy->IsSelected());

    EXPECT_TRUE(Run(57643));
    EXPECT_TRUE(a->expanded);
    EXPECT_TRUE(a2xy->visible);
    // The step holds the selection too: the undo brings back all three objects, including the two
    // that collapsing had dropped.
    EXPECT_EQ(sheet->selection.GetSize(), 3);
    EXPECT_FALSE(Enabled(57643));

    // Expand all opens every level again after collapsing.
    EXPECT_TRUE(Run(57644));
    // The redo just before has folded a again, which gives the expand command something to open.
    Select({a});
    EXPECT_TRUE(Run(32823));
    EXPECT_TRUE(a2xy->visible);
    EXPECT_TRUE(a1x->visible);
}

TEST_F(ViewCommands, ObjectUnderlineTogglesTheJoinModeOfBranchesWithAParent)
{
    CTopic* a = root->AddChildWithText("A", nullptr);
    Select({a});
    ASSERT_TRUE(Enabled(33250));
    const uint8_t before = a->branchLine.joinMode;
    EXPECT_TRUE(Run(33250));
    // The command switches between 0 and 1: a branch that starts at 0 goes to 1, and any other
    // value goes to 0.
    EXPECT_EQ(a->branchLine.joinMode, before == 0 ? 1 : 0);
    EXPECT_TRUE(Run(33250));
    EXPECT_EQ(a->branchLine.joinMode, before);
}

TEST_F(ViewCommands, SetAsDefaultTakesTheTopicsTextFormatAndShape)
{
    CTopic* a = root->AddChildWithText("A", nullptr);
    CTextLabel* label = a->GetLabel();
    ASSERT_NE(label, nullptr);
    label->format.font.weight = 700;
    label->format.font.italic = 1;
    label->format.textColor = 0x0000FF;
    // Two flags are set so that one can be seen to go: the stored default keeps the centring and
    // drops the baseline flag.
    label->format.flags = CLabelFormat::FLAG_CENTRE | CLabelFormat::FLAG_BASELINE;
    Select({a});
    // Cleared after the label was changed by hand, so that a modified document further down could
    // only be the command's doing.
    document->SetModifiedFlag(false);
    EXPECT_TRUE(Run(33207));

    const NodeFormatRecord& format = document->file.style.nodeFormat;
    CLabelFormat stored;
    stored.FromFileBlock(format.text);
    EXPECT_EQ(stored.font.weight, 700);
    EXPECT_EQ(stored.font.italic, 1);
    EXPECT_EQ(stored.textColor, 0x0000FFu);
    EXPECT_EQ(stored.flags, CLabelFormat::FLAG_CENTRE); // no vertical placement
    // Margins are the gaps between the label and the topic around it, with index 0 for the left
    // and 3 for the bottom. A topic starting at 100 with its label at 108 gives a left margin of
    // 8.
    EXPECT_EQ(format.margins[0], label->rect.left - a->rect.left);
    EXPECT_EQ(format.margins[3], a->rect.bottom - label->rect.bottom);
    const auto* shape = a->FindPart(KIND_NODE_SHAPE);
    EXPECT_EQ(format.shapeKind, shape ? static_cast<const CNodeShape*>(shape)->shapeKind : 0);
    EXPECT_EQ(format.pictureKind, 0);
    // The user is told; the map itself did not change.
    ASSERT_FALSE(modal.boxes.empty());
    EXPECT_EQ(modal.boxes.back().text, tw::LoadResourceString(62037).value_or(QString()));
    EXPECT_FALSE(document->IsModified());

    // The next new topic takes the format.
    CTopic* next = root->AddChildWithText("B", nullptr);
    // The new topic was given only its text, so the italic must come from the default stored in
    // the document's style.
    EXPECT_EQ(next->GetLabel()->format.font.italic, 1);
}

TEST_F(ViewCommands, SetAsDefaultWithoutALabelResetsTheTextFormatAndStillTakesTheShape)
{
    CTopic* a = root->AddChildWithText("A", nullptr);
    auto* shape = static_cast<CNodeShape*>(a->FindPart(KIND_NODE_SHAPE));
    ASSERT_NE(shape, nullptr);
    // A colour picked to stand out, so that finding it in the stored format shows it was taken
    // from this shape.
    shape->lineColor = 0x123456;
    CTextLabel* label = a->GetLabel();
    // The label has to leave the part list before it is deleted, or the topic would keep a pointer
    // to freed memory. Deleting it falls to the test once it is out of the list.
    a->parts.RemoveAt(a->parts.Find(label));
    delete label;
    // Both fields are zeroed so that the values found after the command must have been written by
    // it and not left from before.
    document->file.style.nodeFormat.shapeKind = 0;
    document->file.style.nodeFormat.text.fill(0);
    Select({a});
    EXPECT_TRUE(Run(33207));

    NodeFormatRecord reset;
    // The expected text block is built with the program's own initialiser, so the test does not
    // repeat the layout of the record.
    InitTextFormatRecord(reset, 72);
    const NodeFormatRecord& format = document->file.style.nodeFormat;
    EXPECT_EQ(format.text, reset.text);
    EXPECT_EQ(format.shapeKind, shape->shapeKind);
    EXPECT_EQ(format.shapeLineColor, 0x123456u);
}

TEST_F(ViewCommands, SelectCommandsGrowTheSelectionAndPaintOnly)
{
    CTopic* a = root->AddChildWithText("A", nullptr);
    CTopic* b = root->AddChildWithText("B", nullptr);
    a->AddChildWithText("A1", nullptr);
    CTopic* a1 = a->ChildAt(0);
    Select({a});
    EXPECT_TRUE(Run(32786));
    EXPECT_TRUE(b->IsSelected());
    // Children are selected with their branch lines, all the way down.
    Select({root});
    // Starting from the root this reaches every topic and branch line, which is why select all has
    // nothing to add in the check below.
    EXPECT_TRUE(Run(32784));
    EXPECT_TRUE(a1->IsSelected());
    EXPECT_TRUE(b->branchLine.IsSelected());
    EXPECT_FALSE(Enabled(57642)); // everything is selected already
    Select({a});
    EXPECT_TRUE(Run(32784));
    EXPECT_TRUE(a1->IsSelected());
    // The command only goes downwards: starting from a it takes in A1 but not the sibling B, which
    // leaves select all something to do.
    EXPECT_FALSE(b->IsSelected());
    EXPECT_TRUE(Run(57642));
    EXPECT_TRUE(b->IsSelected());
    EXPECT_FALSE(Enabled(57642)); // everything is selected
    EXPECT_FALSE(Enabled(57643)); // selecting is no step
}

TEST_F(ViewCommands, DetachAndEditTextWorkOnTheSelection)
{
    CTopic* a = root->AddChildWithText("A", nullptr);
    Select({a});
    EXPECT_TRUE(Run(32796));
    ASSERT_NE(Program().g_editingLabel, nullptr);
    EXPECT_EQ(Program().g_editingLabel->OwnerTopic(), a);
    // The typing has to end before the next command, which then works on a topic whose label is no
    // longer open.
    sheet->CommitTextEditing();

    Select({a});
    EXPECT_TRUE(Run(32798));
    // A detached topic has no parent and leaves the root's child list as well; the undo has to
    // restore the link to the root.
    EXPECT_EQ(a->parent, nullptr);
    EXPECT_TRUE(root->children.IsEmpty());
    EXPECT_TRUE(Run(57643));
    EXPECT_EQ(a->parent, root);
}

} // namespace
} // namespace apptest
