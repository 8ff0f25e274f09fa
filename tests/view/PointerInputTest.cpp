/*
 * Drives the view with hand-made mouse events and checks selecting, dragging, resizing, panning,
 * capturing and opening the text editor. Send delivers one event; Press, Move and Release fill in
 * its buttons, and Click joins the three. Tests read the outcome from the sheet's selection and
 * undo steps, from the topics' rectangles and from the view's mode, which is 0 between gestures.
 * Topic positions are in map coordinates and pass through ClientOf or CentreOf before they are
 * used as pointer positions.
 */
#include "ViewTestSupport.h"

#include "ui/LabelEditWindow.h"

#include <QCursor>
#include <QMouseEvent>

namespace viewtest {
namespace {

// Starts each test with two children on the right of the centre and nothing selected. With both on
// one side, a band can enclose them and leave the centre out.
class PointerInput : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        Root()->SetLayoutStyle(LAYOUT_RIGHT);
        first = AddChild(Root(), "first");
        second = AddChild(Root(), "second");
        Sheet().ClearSelection();
        view->OnDraw();
    }

    // The real cursor is moved as well, so that code asking QCursor and code reading the event see
    // the same point. sendEvent returns after the view has handled the event, so the result can be
    // checked on the next line.
    void Send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QCursor::setPos(view->mapToGlobal(at));
        QMouseEvent event(type, QPointF(at), view->mapToGlobal(QPointF(at)), button, buttons, modifiers);
        QApplication::sendEvent(view, &event);
    }
    void Press(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        Send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, modifiers);
    }
    void Move(QPoint at, bool held, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // As in Qt's own events, a move names no button that caused it; a drag is recognised by
        // the held buttons alone.
        Send(QEvent::MouseMove, at, Qt::NoButton, held ? Qt::LeftButton : Qt::NoButton, modifiers);
    }
    void Release(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The held buttons are those left after the event, so the released one is no longer among
        // them.
        Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, modifiers);
    }
    void Click(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The hover before the press counts: the view may choose its mode from it, as it does over
        // a corner handle.
        Move(at, false, modifiers);
        Press(at, modifiers);
        Release(at, modifiers);
    }
    // A point of the window with no topic under it.
    QPoint Empty() const { return {20, 20}; }

    CTopic* first = nullptr;
    CTopic* second = nullptr;
};

TEST_F(PointerInput, AClickSelectsOnlyTheTopicUnderThePointer)
{
    Click(CentreOf(first));
    EXPECT_EQ(Sheet().selection.GetSize(), 1);
    EXPECT_TRUE(IsSelected(first));
    Click(CentreOf(second));
    // A size of 1 together with the check below proves that the first topic was dropped when the
    // second was clicked.
    EXPECT_EQ(Sheet().selection.GetSize(), 1);
    EXPECT_TRUE(IsSelected(second));
    EXPECT_EQ(view->GetViewMode(), 0);
    // A click on empty canvas clears the selection.
    Click(Empty());
    EXPECT_TRUE(Sheet().selection.IsEmpty());
    EXPECT_EQ(view->GetViewMode(), 0);
}

TEST_F(PointerInput, CtrlAndShiftClicksAddAndToggleOff)
{
    Click(CentreOf(first));
    Click(CentreOf(second), Qt::ControlModifier);
    EXPECT_TRUE(IsSelected(first));
    EXPECT_TRUE(IsSelected(second));
    // A Ctrl click on a selected topic deselects it on release.
    Move(CentreOf(first), false, Qt::ControlModifier);
    // Press and release are sent apart to show that the topic is still selected between them.
    Press(CentreOf(first), Qt::ControlModifier);
    EXPECT_TRUE(IsSelected(first));
    Release(CentreOf(first), Qt::ControlModifier);
    EXPECT_FALSE(IsSelected(first));
    EXPECT_TRUE(IsSelected(second));
    // Shift adds as Ctrl does; released without the key the press keeps the selection.
    Click(CentreOf(Root()), Qt::ShiftModifier);
    EXPECT_TRUE(IsSelected(Root()));
    // The centre and the second topic; the first was toggled off above.
    EXPECT_EQ(Sheet().selection.GetSize(), 2);
    Move(CentreOf(Root()), false);
    Press(CentreOf(Root()), Qt::ShiftModifier);
    Release(CentreOf(Root()));
    EXPECT_TRUE(IsSelected(Root()));
}

TEST_F(PointerInput, ARubberBandSelectsWhatItEncloses)
{
    tw::Rect around = first->rect;
    around.Union(around, second->rect);
    // Starting 15 beyond the union of both rectangles puts the press off the topics and both of
    // them wholly inside the band.
    const QPoint from = ClientOf({around.left - 15, around.top - 15});
    const QPoint to = ClientOf({around.right + 15, around.bottom + 15});
    Move(from, false);
    Press(from);
    EXPECT_EQ(view->GetViewMode(), VIEW_RUBBER_BAND);
    Move((from + to) / 2, true);
    Move(to, true);
    Release(to);
    EXPECT_TRUE(IsSelected(first));
    EXPECT_TRUE(IsSelected(second));
    EXPECT_FALSE(IsSelected(Root()));
    EXPECT_EQ(view->GetViewMode(), 0);
}

TEST_F(PointerInput, DraggingASelectedTopicMovesItInOneUndoStep)
{
    Click(CentreOf(first));
    const tw::Rect before = first->rect;
    const int32_t steps = Sheet().undoSteps.GetSize();
    const QPoint start = CentreOf(first);
    // No hover is needed here, since the click above left the pointer at this point.
    Press(start);
    Move(start + QPoint(30, 10), true);
    Move(start + QPoint(60, 40), true);
    EXPECT_EQ(view->GetViewMode(), VIEW_DRAG);
    Release(start + QPoint(60, 40));
    // Offsets are measured from the press, not added up: moves to (30, 10) and then (60, 40) shift
    // the topic by (60, 40), not by (90, 50).
    EXPECT_EQ(first->rect.left - before.left, 60);
    EXPECT_EQ(first->rect.top - before.top, 40);
    EXPECT_EQ(first->rect.GetSize(), before.GetSize());
    // Two moves, but one step: the whole drag is recorded once.
    EXPECT_EQ(Sheet().undoSteps.GetSize(), steps + 1);
    EXPECT_EQ(view->GetViewMode(), 0);
    const tw::Rect moved = first->rect;
    // Undo takes the move back as one step; redo makes it again.
    ASSERT_EQ(Sheet().UndoRedo(1), 1);
    EXPECT_EQ(first->rect, before);
    ASSERT_EQ(Sheet().UndoRedo(0), 1);
    EXPECT_EQ(first->rect, moved);
}

TEST_F(PointerInput, AOnePixelDragMovesByThatPixel)
{
    Click(CentreOf(second));
    const tw::Rect before = second->rect;
    const QPoint start = CentreOf(second);
    Press(start);
    // No minimum distance applies to a drag of a selected topic: a single pixel counts.
    Move(start + QPoint(1, 0), true);
    Release(start + QPoint(1, 0));
    EXPECT_EQ(second->rect.left, before.left + 1);
}

TEST_F(PointerInput, WithTheMoveLockAFreeDragLeavesTheTopicInPlace)
{
    Click(CentreOf(first));
    const tw::Rect before = first->rect;
    const int32_t steps = Sheet().undoSteps.GetSize();
    // The lock comes from the file header, read at the initial update.
    document->file.header.moveLocked = 1;
    view->OnInitialUpdate();
    ASSERT_TRUE(view->IsMoveLocked());
    const QPoint start = CentreOf(first);
    Move(start, false);
    Press(start);
    // Up into empty canvas: below lies the other child, where the release would drop the topic.
    Move(start + QPoint(50, -60), true);
    Release(start + QPoint(50, -60));
    EXPECT_EQ(first->rect, before);
    // The refused drag may leave one undo step or none; the test accepts both, as long as the
    // rectangle is unchanged.
    EXPECT_LE(Sheet().undoSteps.GetSize(), steps + 1);
}

TEST_F(PointerInput, DraggingACornerHandleResizesTheTopic)
{
    Click(CentreOf(Root()));
    const tw::Rect before = Root()->rect;
    const QPoint corner = ClientOf(before.BottomRight());
    Move(corner, false);
    // The hover alone selects the resize mode, before any button is down.
    EXPECT_EQ(view->GetViewMode(), VIEW_RESIZE);
    Press(corner);
    Move(corner + QPoint(20, 10), true);
    Move(corner + QPoint(40, 30), true);
    Release(corner + QPoint(40, 30));
    // The size grows by the last offset, (40, 30), while the opposite corner stays fixed.
    EXPECT_EQ(Root()->rect.Width(), before.Width() + 40);
    EXPECT_EQ(Root()->rect.Height(), before.Height() + 30);
    EXPECT_EQ(Root()->rect.TopLeft(), before.TopLeft());
    ASSERT_EQ(Sheet().UndoRedo(1), 1);
    EXPECT_EQ(Root()->rect, before);
}

TEST_F(PointerInput, HoldingStillOnEmptyCanvasPansTheMap)
{
    const QPoint start = Empty() + QPoint(100, 300);
    Move(start, false);
    Press(start);
    EXPECT_EQ(view->GetViewMode(), VIEW_RUBBER_BAND);
    // No mouse event arrives during the wait; the change of mode comes from time passing with the
    // button held still.
    QTest::qWait(500);
    EXPECT_EQ(view->GetViewMode(), VIEW_LONG_PRESS);
    const int32_t x = view->GetHScrollPos();
    const int32_t y = view->GetVScrollPos();
    Move(start + QPoint(-50, -30), true);
    // The map follows the pointer, so the scroll position runs against it: 50 pixels to the left
    // raise it by 50.
    EXPECT_EQ(view->GetHScrollPos(), x + 50);
    EXPECT_EQ(view->GetVScrollPos(), y + 30);
    Release(start + QPoint(-50, -30));
    EXPECT_EQ(view->GetViewMode(), 0);
    EXPECT_TRUE(Sheet().selection.IsEmpty());
}

TEST_F(PointerInput, MovingBeforeTheLongPressKeepsTheRubberBand)
{
    const QPoint start = Empty() + QPoint(100, 300);
    Move(start, false);
    Press(start);
    // One pixel of movement is enough to keep the wait below from turning the band into a long
    // press.
    Move(start + QPoint(1, 0), true);
    QTest::qWait(500);
    EXPECT_EQ(view->GetViewMode(), VIEW_RUBBER_BAND);
    Release(start + QPoint(1, 0));
}

TEST_F(PointerInput, SpaceHeldPansAndReturnsToTheModeBefore)
{
    view->SendCommand(32844); // text placement
    EXPECT_EQ(view->GetViewMode(), VIEW_PLACE_TEXT);
    // Only the press is sent, so the key counts as held until the keyRelease below.
    QTest::keyPress(view, Qt::Key_Space);
    EXPECT_EQ(view->GetViewMode(), VIEW_SPACE_PAN);
    const QPoint start{300, 300};
    const int32_t x = view->GetHScrollPos();
    Press(start);
    Move(start + QPoint(-40, 0), true);
    Release(start + QPoint(-40, 0));
    EXPECT_EQ(view->GetHScrollPos(), x + 40);
    QTest::keyRelease(view, Qt::Key_Space);
    // The release brings back the text placement that was active before, not mode 0.
    EXPECT_EQ(view->GetViewMode(), VIEW_PLACE_TEXT);
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_EQ(view->GetViewMode(), 0);
}

TEST_F(PointerInput, ACaptureClickSavesTheRectangleThroughTheFileChooser)
{
    QTemporaryDir folder;
    struct Case {
        QString name;
        bool written;
    };
    // The ending of the chosen name decides whether a file is written: .jpeg gives one, .xyz gives
    // none, and the mode returns to 0 in both cases.
    for (const Case& c : {Case{QStringLiteral("shot.jpeg"), true}, Case{QStringLiteral("shot.xyz"), false}}) {
        modal.fileAnswer = folder.filePath(c.name);
        view->SetMode(VIEW_CAPTURE);
        // The band is filled in by hand instead of being dragged. The click at (200, 170) falls
        // inside it.
        Sheet().rubberBand.view = view;
        Sheet().rubberBand.newRect = {100, 100, 300, 250};
        Click({200, 170});
        EXPECT_EQ(view->GetViewMode(), 0);
        EXPECT_EQ(QFileInfo::exists(*modal.fileAnswer), c.written) << c.name.toStdString();
    }
    // The chooser was asked both times, so the unknown ending is turned down after the choice, not
    // before it.
    ASSERT_EQ(modal.choices.size(), 2u);
    EXPECT_EQ(modal.choices[0].defaultExtension, QStringLiteral("bmp"));
    EXPECT_TRUE(modal.choices[0].overwritePrompt);
    EXPECT_FALSE(modal.choices[0].fileName.contains(QLatin1Char('(')) && modal.choices[0].fileName.endsWith(".cld"));
    // The image writer leaves out the rectangle's outermost pixel on every side.
    const QImage saved(folder.filePath(QStringLiteral("shot.jpeg")));
    // The band is 300 - 100 = 200 wide and 250 - 100 = 150 high; less one pixel on each side that
    // leaves 198 by 148.
    EXPECT_EQ(saved.size(), QSize(198, 148));
}

TEST_F(PointerInput, ADoubleClickOnTheTextOpensItsEditor)
{
    CTextLabel* label = first->GetLabel();
    ASSERT_NE(label, nullptr);
    const QPoint at = ClientOf(label->rect.CenterPoint());
    Click(at);
    // Qt sends a double click as press, release, double click, release; the double-click event
    // takes the place of the second press.
    Send(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
    Release(at);
    ASSERT_EQ(Program().g_editingLabel, label);
    ASSERT_NE(EditWindowOf(label->editor), nullptr);
    EXPECT_TRUE(EditWindowOf(label->editor)->isVisible());
    EXPECT_TRUE(label->visible);
    QTest::keyClick(EditWindowOf(label->editor), Qt::Key_Escape);
    EXPECT_EQ(Program().g_editingLabel, nullptr);

    // Beside the text, on the topic's margin, the double click opens nothing.
    const QPoint margin = ClientOf({first->rect.left + 1, first->rect.top + 1});
    // Guards the test's own premise: the point must lie outside the label, or the editor would
    // rightly open.
    ASSERT_FALSE(label->rect.Contains({first->rect.left + 1, first->rect.top + 1}));
    Click(margin);
    Send(QEvent::MouseButtonDblClick, margin, Qt::LeftButton, Qt::LeftButton);
    Release(margin);
    // Shows that the clicks did reach the topic, so the missing editor is not due to a miss.
    EXPECT_TRUE(IsSelected(first));
    EXPECT_EQ(Program().g_editingLabel, nullptr);
}

} // namespace
} // namespace viewtest
