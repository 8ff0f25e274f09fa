// The five docking panes beside a real map view: what they hold, tools and clip art dragged onto the
// map, icons applied to the selection, notes typed and undone, and the overview moving the view.
#include "PanesSupport.h"

#include "app/ChildFrame.h"
#include "model/CommandIds.h"
#include "model/IndicatorIcon.h"
#include "platform/TextCodec.h"
#include "shapes/NodeShape.h"
#include "sheet/FindOptions.h"
#include "sheet/UndoStep.h"
#include "ui/ClipartFolderCombo.h"
#include "ui/ClipartGrid.h"
#include "ui/OverviewWnd.h"
#include "ui/PHNoteBar.h"
#include "ui/PHPictureBar.h"
#include "ui/PHToolBoxBarEx.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

namespace panestest {
namespace {

using Panes = PanesFixture;

// CellRect answers in the grid's content coordinates, while a mouse event needs viewport
// coordinates, so the scroll bar's value comes off y: a cell centred at y 120 in a grid scrolled
// by 50 is pressed at 70. An index that is scrolled out of sight gives a point outside the
// viewport.
QPoint CellCentre(const CClipartGrid& grid, int index)
{
    const tw::Rect cell = CClipartGrid::CellRect(index, grid.GetColumns());
    return {cell.CenterPoint().x, cell.CenterPoint().y - grid.verticalScrollBar()->value()};
}

TEST_F(Panes, TheFivePanesHoldTheirToolsLibrariesOverviewAndNotes)
{
    CPHToolBoxBarEx* tools = Frame()->ToolBox();
    ASSERT_EQ(tools->PageCount(), CPHToolBoxBarEx::kPageCount); // the fifth caption makes no page
    EXPECT_EQ(tools->ToolCount(0), 15);
    EXPECT_EQ(tools->ToolCount(1), 9);
    EXPECT_EQ(tools->ToolCount(2), 9);
    EXPECT_EQ(tools->ToolCount(3), 28);
    // Page 3, tool 15 is the pair that the shape tests below use as well; it maps to kind 64 there
    // and is dragged as SHAPE_FLOW_DECISION, so caption, table and drag must stay in step.
    EXPECT_EQ(tools->Tool(3, 15)->text(), QStringLiteral("판단"));

    // The clip-art pane shows the first library folder in sorted order.
    CPHPictureBar* clipart = Frame()->ClipartPane();
    EXPECT_TRUE(clipart->FolderCombo()->CurrentFolderPath().endsWith(QStringLiteral("/Images/도형")));
    // The combo and the grid each know a folder, and the two must name the same one from the
    // start, before anybody picks a folder.
    EXPECT_EQ(clipart->CurrentFolder(), clipart->FolderCombo()->CurrentFolderPath());
    EXPECT_GE(clipart->Grid()->Items().size(), 5u);
    EXPECT_FALSE(clipart->Grid()->IsIconMode());
    // The icon pane's first folder holds icons 1 to 33, each a metafile with its number.
    const CClipartGrid* icons = Frame()->IconPane()->Grid();
    EXPECT_TRUE(icons->IsIconMode());
    // An exact count, fatal on failure, because an empty grid would let the loop below pass
    // without checking anything.
    ASSERT_EQ(icons->Items().size(), 33u);
    for (const auto& item : icons->Items()) {
        EXPECT_EQ(item->kind, KIND_METAFILE) << item->path.toStdString();
        EXPECT_GE(item->iconNumber, 1);
        EXPECT_LE(item->iconNumber, 33);
    }
    EXPECT_EQ(Frame()->OverviewPane()->Overview()->Sheet(), sheet);
    // The note pane shows the selected central topic's (empty) note and may be typed into.
    Select({root});
    EXPECT_EQ(Frame()->NotePane()->AttachedObject(), root);
    EXPECT_FALSE(Frame()->NotePane()->Edit()->isReadOnly());
    // With no topic to receive the text the pane must detach and lock its editor, otherwise typed
    // words would belong to nothing.
    Select({});
    EXPECT_EQ(Frame()->NotePane()->AttachedObject(), nullptr);
    EXPECT_TRUE(Frame()->NotePane()->Edit()->isReadOnly());
}

TEST_F(Panes, EachShapeToolMakesItsShapeKind)
{
    // Each row is page, tool, expected kind, with 0 for "no shape". Page 3 is a plain offset from
    // 49, so tool 15 gives 64 and tool 27 gives 76. Page 0 is not: tool 9 gives 12 and tool 14
    // gives 83. Page 2 starts with its first two kinds swapped, 34 then 33. The zero rows are one
    // past the end of pages 3 and 0 (28 and 15 tools), the connector page 1, and page 4, which
    // does not exist.
    const std::tuple<int32_t, int32_t, int32_t> cases[] = {
        {3, 15, 64}, {3, 14, 63}, {3, 0, 49}, {3, 27, 76}, {0, 0, 1},  {0, 9, 12}, {0, 14, 83},
        {2, 0, 34},  {2, 1, 33},  {2, 8, 41}, {3, 28, 0},  {0, 15, 0}, {1, 0, 0},  {4, 0, 0}};
    for (const auto& [page, tool, kind] : cases)
        EXPECT_EQ(CLoomworkView::ToolShapeKind(page, tool), kind) << page << "/" << tool;
}

TEST_F(Panes, ASecondToolReplacesTheDraggedShapeAndAConnectorMakesNone)
{
    // Page 1 holds connectors, so the view goes into its line-drawing mode instead of carrying an
    // item under the pointer.
    view->OnToolboxDrop(1, 0, tw::Point{10, 10});
    EXPECT_EQ(view->ToolboxDragItem(), nullptr);
    EXPECT_EQ(view->GetViewMode(), VIEW_NEW_LINE);
    // Leaves the line mode, so that the shape drags that follow do not start inside it.
    sheet->CancelMode();

    view->OnToolboxDrop(3, 15, tw::Point{10, 10});
    CClipartItem* first = view->ToolboxDragItem();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->kind, KIND_NODE_SHAPE);
    EXPECT_EQ(first->GetPrototypeShape()->shapeKind, SHAPE_FLOW_DECISION);
    // The thumbnail is a square of 100 units that reaches from -40 to 60 on both axes; the dropped
    // topic in the next test is 100 wide to match.
    EXPECT_EQ(first->GetThumbnailRect(), (tw::Rect{-40, -40, 60, 60}));
    // The view and the sheet each keep a pointer to the dragged item. They have to change
    // together, which is why both are checked after the replacement and again after the drag has
    // ended.
    EXPECT_EQ(sheet->draggedLibraryItem, first);

    view->OnToolboxDrop(0, 2, tw::Point{10, 10});
    CClipartItem* second = view->ToolboxDragItem();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetPrototypeShape()->shapeKind, SHAPE_RECTANGLE);
    EXPECT_EQ(sheet->draggedLibraryItem, second);

    // A tool without a shape ends the drag and leaves no item.
    view->OnToolboxDrop(0, 15, tw::Point{10, 10});
    EXPECT_EQ(view->ToolboxDragItem(), nullptr);
    EXPECT_EQ(sheet->draggedLibraryItem, nullptr);
}

TEST_F(Panes, AToolBoxShapeFollowsThePointerAndDropsAsANewTopic)
{
    // The old count doubles as the index of the topic made by the drop, since a new topic is
    // appended to the list.
    const int32_t topics = sheet->topics.GetSize();
    // The drop call is given screen coordinates, whereas the mouse events below use the view's
    // own. An x of -30 lies left of the view, so the drag begins outside it and the first move
    // brings it in.
    const QPoint start = view->mapToGlobal(QPoint(-30, 40)); // beside the map, as over the tool box
    view->OnToolboxDrop(0, 0, tw::Point{start.x(), start.y()});
    const QPoint over(120, 100);
    // No button is held here: a tool box shape hangs on the pointer after the tool was chosen, and
    // a plain move is enough to enter VIEW_DRAG. The press and release at the same spot then put
    // it down.
    SendMouse(view, QEvent::MouseMove, over);
    EXPECT_EQ(view->GetViewMode(), VIEW_DRAG);
    SendMouse(view, QEvent::MouseButtonPress, over, Qt::LeftButton);
    SendMouse(view, QEvent::MouseButtonRelease, over);
    ASSERT_EQ(sheet->topics.GetSize(), topics + 1);
    auto* made = sheet->topics.ItemAt<CTopic>(topics);
    auto* shape = static_cast<CNodeShape*>(made->FindPart(KIND_NODE_SHAPE));
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->shapeKind, SHAPE_CIRCLE);
    EXPECT_EQ(made->rect.Width(), 100);
    EXPECT_EQ(sheet->selection.GetSize(), 1);
    EXPECT_EQ(sheet->draggedLibraryItem, nullptr);
    // One step must cover the new topic with its shape and its selection. The check is fatal
    // because the undo below relies on there being a step to take back.
    ASSERT_EQ(sheet->undoSteps.GetSize(), 1);
    sheet->UndoRedo(1);
    EXPECT_EQ(sheet->topics.GetSize(), topics);
}

TEST_F(Panes, AClipartPictureDraggedOntoATopicBecomesItsNewNeighbourInOneStep)
{
    CClipartGrid* grid = Frame()->ClipartPane()->Grid();
    ASSERT_FALSE(grid->Items().empty());
    const int32_t topics = sheet->topics.GetSize();
    // The press goes to the grid, but the view takes the mouse grab in answer to it. That is why
    // the moves and the release further down are sent to the view and not to the grid.
    SendMouse(grid->viewport(), QEvent::MouseButtonPress, CellCentre(*grid, 0), Qt::LeftButton);
    EXPECT_EQ(sheet->draggedLibraryItem, grid->Items()[0].get());
    EXPECT_EQ(QWidget::mouseGrabber(), view);

    const QPoint target = ClientCentre(view, root);
    // Two moves one pixel apart, so the pointer really travels before it rests on the topic's
    // centre; the drop target is read after the second.
    SendMouse(view, QEvent::MouseMove, target + QPoint(0, 1), Qt::LeftButton);
    SendMouse(view, QEvent::MouseMove, target, Qt::LeftButton);
    EXPECT_EQ(sheet->dropTarget, root);
    SendMouse(view, QEvent::MouseButtonRelease, target);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    // The grid never sees the release, as the view had the grab, so its own button flag has to be
    // cleared by the end of the drag. Left set, the grid would still believe the button was down.
    EXPECT_FALSE(grid->IsButtonDown());

    ASSERT_EQ(sheet->topics.GetSize(), topics + 1);
    auto* made = sheet->topics.ItemAt<CTopic>(topics);
    EXPECT_NE(made->FindPart(grid->Items()[0]->kind), nullptr);
    // Dropped on the central topic: it hangs from it as a child or an attached object.
    EXPECT_TRUE(made->parent == root || made->connector == root);
    EXPECT_EQ(sheet->undoSteps.GetSize(), 1);
    // A single undo has to remove the topic and also its link to the root; the empty child list
    // shows that no dangling entry stays behind.
    sheet->UndoRedo(1);
    EXPECT_EQ(sheet->topics.GetSize(), topics);
    EXPECT_TRUE(root->children.IsEmpty());
}

TEST_F(Panes, AClipartPictureReleasedWhereItWasPressedBecomesTheSelectedTopicsBody)
{
    CClipartGrid* grid = Frame()->ClipartPane()->Grid();
    // A release without a drag applies the picture to the selection, so there must be a selected
    // topic to take it.
    Select({root});
    const int32_t topics = sheet->topics.GetSize();
    SendMouse(grid->viewport(), QEvent::MouseButtonPress, CellCentre(*grid, 0), Qt::LeftButton);
    // The release comes back where the press was, in the view's client pixels.
    QPoint pressed = view->mapFromGlobal(grid->viewport()->mapToGlobal(CellCentre(*grid, 0)));
    // No move is sent in between, and the release point equals the press point, so the view takes
    // the gesture for a click. The picture becomes a part of the root, and the number of topics
    // stays as it was.
    SendMouse(view, QEvent::MouseButtonRelease, pressed);
    EXPECT_EQ(sheet->topics.GetSize(), topics);
    EXPECT_NE(root->FindPart(grid->Items()[0]->kind), nullptr);
    EXPECT_EQ(sheet->undoSteps.GetSize(), 1);
}

TEST_F(Panes, AnIconClickedInTheIconPaneGoesToBothSelectedTopicsAndIsMarkedUsed)
{
    Select({root}); // a new map starts with nothing selected
    CTopic* a = InsertWithText(ID_INSERT_CHILD, "a");
    // Selecting the root again makes b a second child of the root, whatever the first insert left
    // selected.
    Select({root});
    CTopic* b = InsertWithText(ID_INSERT_CHILD, "b");
    ASSERT_TRUE(a && b);
    Select({a, b});
    // Counted after both inserts, so the difference below is the icon's alone.
    const int32_t steps = sheet->undoSteps.GetSize();
    CClipartGrid* icons = Frame()->IconPane()->Grid();
    // The cell is looked up by icon number because its position depends on the folder's order; -1
    // survives the loop if the icon is missing and stops the test.
    int index = -1;
    for (size_t i = 0; i < icons->Items().size(); ++i)
        if (icons->Items()[i]->iconNumber == 3)
            index = int(i);
    ASSERT_GE(index, 0);
    SendMouse(icons->viewport(), QEvent::MouseButtonPress, CellCentre(*icons, index), Qt::LeftButton);
    // Unlike a clip-art picture, an icon gets its release in the grid itself, so both halves of
    // the click go to the same viewport.
    SendMouse(icons->viewport(), QEvent::MouseButtonRelease, CellCentre(*icons, index));
    EXPECT_EQ(a->GetIconFlag(3), 1);
    EXPECT_EQ(b->GetIconFlag(3), 1);
    EXPECT_NE(a->FindPart(KIND_ICON_INDICATOR), nullptr);
    // Two topics were changed, yet the user clicked once, so one undo must take the icon off both.
    EXPECT_EQ(sheet->undoSteps.GetSize(), steps + 1);
    // The used mark is brought up to date by the view's command update, called directly here. It
    // is one bit of the item's state, hence the mask.
    view->UpdateCommandState();
    EXPECT_TRUE(icons->Items()[size_t(index)]->state & CClipartItem::STATE_USED);

    // With nothing selected an icon does nothing.
    Select({});
    SendMouse(icons->viewport(), QEvent::MouseButtonPress, CellCentre(*icons, index), Qt::LeftButton);
    SendMouse(icons->viewport(), QEvent::MouseButtonRelease, CellCentre(*icons, index));
    EXPECT_EQ(sheet->undoSteps.GetSize(), steps + 1);
}

TEST_F(Panes, ANoteTypedInThePaneIsStoredWithOneStepWhenAnotherTopicIsSelectedAndUndone)
{
    Select({root}); // a new map starts with nothing selected
    CTopic* child = InsertWithText(ID_INSERT_CHILD, "child");
    ASSERT_NE(child, nullptr);
    Select({root});
    const int32_t steps = sheet->undoSteps.GetSize();
    CPHNoteBar* notes = Frame()->NotePane();
    ASSERT_EQ(notes->AttachedObject(), root);
    notes->Edit()->insertPlainText(QStringLiteral("첫 노트"));
    EXPECT_TRUE(root->note.empty()); // nothing is written on each keystroke

    // Changing the selection is what commits the text: the pane has to write the root's note
    // before it attaches to the child, or the words would be lost or land on the wrong topic.
    Select({child});
    // Notes are kept as encoded bytes and not as a QString, so the expected text goes through the
    // same conversion.
    EXPECT_EQ(root->note, tw::ToAnsi(QStringLiteral("첫 노트")));
    EXPECT_EQ(sheet->undoSteps.GetSize(), steps + 1);
    EXPECT_EQ(notes->AttachedObject(), child);
    EXPECT_TRUE(notes->Edit()->toPlainText().isEmpty());

    // The pane is attached to the child at this moment, while the undo changes the root. The
    // command update afterwards gives the pane its chance to react, and it must add no step of its
    // own.
    sheet->UndoRedo(1);
    view->UpdateCommandState();
    EXPECT_TRUE(root->note.empty());
    // The undo is not written back over by the pane.
    EXPECT_EQ(sheet->undoSteps.GetSize(), steps);
    Select({root});
    EXPECT_TRUE(notes->Edit()->toPlainText().isEmpty());
}

TEST_F(Panes, EscRestoresTheNoteAndDeletingTheNoteDiscardsWhatWasTyped)
{
    // Written straight into the topic, so no undo step arises, and before the selection, because
    // the pane loads its text when the topic is selected.
    root->note = "kept";
    Select({root});
    CNoteEdit* edit = Frame()->NotePane()->Edit();
    Frame()->ShowNotePane(true);
    QApplication::setActiveWindow(Frame());
    edit->setFocus();
    QCoreApplication::processEvents();
    // The typed text has to be appended, so the cursor is moved behind the loaded note first; at
    // the start the result would read " morekept".
    edit->moveCursor(QTextCursor::End);
    QTest::keyClicks(edit, QStringLiteral(" more"));
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("kept more"));
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("kept"));

    // Leaves an uncommitted "kept!" in the editor. Deleting the note must add exactly one step,
    // and selecting the root again must not store the typed text as a fresh note.
    QTest::keyClicks(edit, QStringLiteral("!"));
    const int32_t steps = sheet->undoSteps.GetSize();
    sheet->DeleteNotes();
    EXPECT_TRUE(root->note.empty());
    EXPECT_EQ(sheet->undoSteps.GetSize(), steps + 1);
    Select({root});
    EXPECT_TRUE(edit->toPlainText().isEmpty());
}

TEST_F(Panes, CopyAndPasteKeysInTheNoteEditorWorkOnItsTextNotOnTheMap)
{
    root->note = "abc";
    Select({root});
    CNoteEdit* edit = Frame()->NotePane()->Edit();
    QApplication::setActiveWindow(Frame());
    edit->setFocus();
    QCoreApplication::processEvents();
    edit->selectAll();
    // Emptied first, so the "abc" found afterwards can have come from no other place than the key
    // press.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("abc"));
    const int32_t topics = sheet->topics.GetSize();
    // Drops the selection as well as moving the cursor. With everything still selected the paste
    // would replace "abc" by "abc", and the test could not tell it from a paste that did nothing.
    edit->moveCursor(QTextCursor::End);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("abcabc"));
    // The map has a paste command too; an unchanged topic count shows that the key did not reach
    // it.
    EXPECT_EQ(sheet->topics.GetSize(), topics);
}

TEST_F(Panes, TheNoteEditorsMenuGreysWhatTheSelectionAndTextDoNotAllow)
{
    Select({root});
    CNoteEdit* edit = Frame()->NotePane()->Edit();
    // The menu is built anew for each question, since its items are enabled or greyed from the
    // editor's state at that time. An id that is not found reports a failure of its own, otherwise
    // a missing item would pass for a greyed one.
    auto enabled = [&](uint32_t id) {
        std::unique_ptr<QMenu> menu = edit->BuildContextMenu();
        for (QAction* action : menu->actions())
            if (action->data().toUInt() == id)
                return action->isEnabled();
        ADD_FAILURE() << "no item " << id;
        return false;
    };
    EXPECT_FALSE(enabled(ID_CUT));
    EXPECT_FALSE(enabled(ID_COPY));
    EXPECT_FALSE(enabled(ID_DELETE));
    EXPECT_FALSE(enabled(ID_SELECT_ALL));
    EXPECT_TRUE(enabled(ID_PASTE));
    edit->setPlainText(QStringLiteral("text"));
    edit->selectAll();
    EXPECT_TRUE(enabled(ID_CUT));
    // Select All depends on there being text, not on what is selected, so it stays enabled even
    // when everything is marked already.
    EXPECT_TRUE(enabled(ID_SELECT_ALL));
}

TEST_F(Panes, TheNoteCommandAndTheNoteIndicatorOpenThePaneForTyping)
{
    Select({root});
    Frame()->NotePane()->hide();
    ASSERT_TRUE(Run(ID_EDIT_NOTE));
    EXPECT_TRUE(Frame()->NotePane()->isVisible());
    // Asked again, the pane stays open (the pane toggle would close it).
    view->ShowNotePane(true);
    EXPECT_TRUE(Frame()->NotePane()->isVisible());
}

TEST_F(Panes, ASearchThatIncludesNotesShowsTheHiddenNotePane)
{
    Frame()->NotePane()->hide();
    FindOptions options;
    options.findText = "nothing";
    sheet->FindNext(options, nullptr);
    EXPECT_FALSE(Frame()->NotePane()->isVisible());
    // The same search is repeated with this one field changed, so the pane's appearance can be put
    // down to the notes option.
    options.includeNotes = 1;
    sheet->FindNext(options, nullptr);
    EXPECT_TRUE(Frame()->NotePane()->isVisible());
}

TEST_F(Panes, DraggingInTheOverviewScrollsTheViewByTheScaledStep)
{
    COverviewWnd* overview = Frame()->OverviewPane()->Overview();
    ASSERT_EQ(overview->Sheet(), sheet);
    overview->grab(); // painting measures the overview rectangle
    ASSERT_FALSE(sheet->overviewRect.IsEmpty());
    const int32_t before = view->GetHScrollPos();
    const QPoint from(overview->width() / 2, overview->height() / 2);
    SendMouse(overview, QEvent::MouseButtonPress, from, Qt::LeftButton);
    EXPECT_TRUE(overview->IsDragging());
    // Asked between the press and the move, while the drag still starts at the pressed point, so
    // the answer covers the same 10 pixels that the move then makes.
    const QPoint step = overview->DragStep(from + QPoint(10, 0));
    SendMouse(overview, QEvent::MouseMove, from + QPoint(10, 0), Qt::LeftButton);
    SendMouse(overview, QEvent::MouseButtonRelease, from + QPoint(10, 0));
    EXPECT_FALSE(overview->IsDragging());

    const int32_t W = sheet->overviewRect.Width();
    const int32_t H = sheet->overviewRect.Height();
    const int32_t w = overview->width();
    const int32_t h = overview->height();
    // Compares W/w with H/h by cross-multiplying, which avoids fractions; the larger ratio belongs
    // to the axis that limits the overview's scale. The products are taken in 64 bits because two
    // large extents could overflow 32.
    const bool horizontal = int64_t(h) * W > int64_t(w) * H;
    // The order of the integer steps matters, as each division truncates. At zoom 100 with W 2000
    // and w 200, 10 pixels become 10 and then 100 units; at zoom 55 the first division already
    // gives 5 and not 5.5.
    const int32_t expected = 10 * (view->GetZoomX()) / 100 * (horizontal ? W : H) / (horizontal ? w : h);
    EXPECT_EQ(step.x(), expected);
    EXPECT_GT(expected, 0);
    // The scroll position stops at the view's limit, so a map with little room left moves by less
    // than the full step.
    EXPECT_EQ(view->GetHScrollPos(), std::min(before + expected, view->GetScrollLimitX()));
}

TEST_F(Panes, APressInTheOverviewWithoutAMapStartsNoDrag)
{
    COverviewWnd* overview = Frame()->OverviewPane()->Overview();
    Frame()->ShowInOverview(nullptr);
    SendMouse(overview, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
    EXPECT_FALSE(overview->IsDragging());
}

// The main window with every pane filled, saved beside the test program for review: the window with
// each tabbed pane in front in turn, and the panes side by side.
TEST_F(Panes, TheMainWindowShowsTheFivePanesFilled)
{
    Frame()->resize(1280, 860);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
    Select({root}); // a new map starts with nothing selected
    CTopic* child = InsertWithText(ID_INSERT_CHILD, "topic with a note");
    ASSERT_NE(child, nullptr);
    Select({child});
    Frame()->NotePane()->Edit()->insertPlainText(QStringLiteral("노트 창에 적은 글입니다.\n두 번째 줄."));
    // Selecting another topic and coming back stores the typed note in the child and loads it into
    // the pane again, so the pictures show a saved note.
    Select({root});
    Select({child});
    Flush();

    const QString folder = QCoreApplication::applicationDirPath();
    // Twice the window's size in both directions, for four shots in two rows of two.
    QImage combined(Frame()->size() * 2, QImage::Format_RGB32);
    combined.fill(Qt::white);
    QPainter painter(&combined);
    // Panes 0, 1, 2 and 4 share tabs and have to be raised in turn; pane 3 stays visible beside
    // them and is checked once at the end.
    const int order[] = {0, 1, 2, 4};
    for (int i = 0; i < 4; ++i) {
        Frame()->Pane(order[i])->raise();
        Flush();
        ASSERT_TRUE(Frame()->Pane(order[i])->isVisible());
        const QImage shot = Frame()->grab().toImage();
        // The remainder picks the column and the quotient the row: shot 3 goes one window width
        // right and one window height down.
        painter.drawImage(QPoint((i % 2) * Frame()->width(), (i / 2) * Frame()->height()), shot);
        if (i == 1) {
            EXPECT_TRUE(shot.save(folder + QStringLiteral("/panes-main-window.png")));
        }
    }
    // Finishes the drawing before the image is saved.
    painter.end();
    EXPECT_TRUE(combined.save(folder + QStringLiteral("/panes-all-tabs.png")));
    EXPECT_TRUE(Frame()->Pane(3)->isVisible());
    EXPECT_EQ(child->note, tw::ToAnsi(QStringLiteral("노트 창에 적은 글입니다.\n두 번째 줄.")));
}

} // namespace
} // namespace panestest
