/*
 * Drives the splitter alone with bare widgets, then the started program's main window with its
 * child frames, tabs and map views. The splitter cases hide and show rows and compare geometry and
 * pane ids. The others share a fixture that starts the program; they make or close maps and send
 * command numbers through the child frame or the main window's actions. Effects are read back from
 * more than one place, such as the splitter and the document's settings, or the tab label and the
 * map's title. Cases that paint or take keys show the window first and wait until it is exposed.
 */
#include "AppTestSupport.h"

#include "app/ChildFrame.h"
#include "app/DocTemplate.h"
#include "app/LoomworkDoc.h"
#include "app/LoomworkView.h"
#include "platform/CommandActions.h"
#include "platform/DocumentTabArea.h"
#include "ui/PHSplitterWnd.h"

#include <QLineEdit>
#include <QTest>

namespace apptest {
namespace {

TEST(Splitter, HidingAndShowingTheFirstRow)
{
    CPHSplitterWnd splitter;
    splitter.resize(400, 500);
    splitter.CreateStatic(2, 1);
    QWidget top, bottom;
    // The size's second number is the row's wished height. The top row gets its 150, while the
    // last row takes whatever is left, so its 200 gives way to 500 - 150 - kGapY. The single
    // column stretches to the full 400 rather than keeping 300.
    splitter.SetPane(0, 0, &top, {300, 150});
    splitter.SetPane(1, 0, &bottom, {300, 200});
    splitter.RecalcLayout();
    EXPECT_EQ(top.geometry(), QRect(0, 0, 400, 150));
    EXPECT_EQ(bottom.geometry(), QRect(0, 150 + CPHSplitterWnd::kGapY, 400, 500 - 150 - CPHSplitterWnd::kGapY));

    splitter.HideRow(0);
    EXPECT_EQ(splitter.GetRowCount(), 1);
    EXPECT_EQ(splitter.HiddenRow(), 0);
    // Pane ids follow the current position, 16 apart per row. The bottom pane moves up to the
    // first id, and the hidden one is parked one row past the original count: 59648 + 32 = 59680
    // for two rows, an id that no shown row can have.
    EXPECT_EQ(CPHSplitterWnd::PaneId(&bottom), 59648);
    EXPECT_EQ(CPHSplitterWnd::PaneId(&top), 59648 + 16 * 2);
    EXPECT_TRUE(top.isHidden());
    EXPECT_EQ(bottom.geometry(), QRect(0, 0, 400, 500));
    // Row 0 is the bottom pane by now, so carrying this out would leave the splitter with no row
    // at all.
    splitter.HideRow(0); // one row out at a time
    EXPECT_EQ(splitter.GetRowCount(), 1);

    splitter.ShowRow();
    EXPECT_EQ(splitter.GetRowCount(), 2);
    EXPECT_EQ(splitter.HiddenRow(), -1);
    EXPECT_EQ(splitter.GetPane(0, 0), &top);
    EXPECT_EQ(splitter.GetPane(1, 0), &bottom);
    EXPECT_FALSE(top.isHidden());
    EXPECT_EQ(top.geometry().height(), 150); // its former height
    splitter.ShowRow(); // nothing out: nothing changes
    EXPECT_EQ(splitter.GetRowCount(), 2);
    // Both widgets live on this function's stack, while a Qt parent deletes the children it still
    // has. Detaching them leaves a single owner.
    top.setParent(nullptr);
    bottom.setParent(nullptr);
}

// A hidden row must return to its own index. With row 2 out of three, putting it back at the top
// would shift the other two, which hiding the first row could not reveal.
TEST(Splitter, TheLastRowComesBackBelowTheOthers)
{
    CPHSplitterWnd splitter;
    splitter.resize(200, 300);
    splitter.CreateStatic(3, 1);
    QWidget rows[3];
    for (int r = 0; r < 3; ++r)
        splitter.SetPane(r, 0, &rows[r], {200, 60});
    splitter.RecalcLayout();
    splitter.HideRow(2);
    EXPECT_EQ(splitter.GetPane(0, 0), &rows[0]);
    EXPECT_EQ(splitter.GetPane(1, 0), &rows[1]);
    // Three rows put the parking id at 59648 + 48 = 59696, while rows 0 and 1 keep their places.
    EXPECT_EQ(CPHSplitterWnd::PaneId(&rows[2]), 59648 + 16 * 3);
    splitter.ShowRow();
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(splitter.GetPane(r, 0), &rows[r]);
    // QRect's bottom() is the last line inside the rectangle, top + height - 1, so a greater top
    // means that the two rows do not overlap.
    EXPECT_GT(rows[2].geometry().top(), rows[1].geometry().bottom());
    for (QWidget& row : rows)
        row.setParent(nullptr);
}

class Frames : public AppFixture {
protected:
    // Frame() is used only once Start has succeeded: a failed ASSERT leaves SetUp, and the test
    // framework then skips the test body.
    void SetUp() override
    {
        AppFixture::SetUp();
        Install();
        ASSERT_TRUE(Start());
        Frame()->resize(1000, 700);
    }
};

TEST_F(Frames, ANewMapShowsOnlyItsViewAndTheScheduleRowToggles)
{
    CLoomworkDoc* document = Frame()->NewMap();
    CChildFrame* child = Frame()->ActiveChild();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetDocument(), document);
    CLoomworkView* view = child->GetMapView();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(child->IsScheduleRowShown());
    EXPECT_EQ(child->OuterSplitter()->GetRowCount(), 1);
    // The pane holds the view with its rulers round it.
    EXPECT_EQ(child->OuterSplitter()->GetPane(0, 0), view->parentWidget());

    // The document's schedule settings carry the row's flag, the list width and the row height; a new
    // map's row opens 150 pixels high.
    EXPECT_TRUE(child->RunCommand(33050));
    // The same command number switches the row on and off. The schedule row goes in above the map,
    // so the view's pane moves from row 0 to row 1.
    EXPECT_TRUE(child->IsScheduleRowShown());
    EXPECT_TRUE(document->file.IsSchedulePaneShown());
    EXPECT_EQ(child->OuterSplitter()->GetRowCount(), 2);
    EXPECT_EQ(child->OuterSplitter()->GetPane(1, 0), view->parentWidget());
    EXPECT_EQ(child->OuterSplitter()->RowIdeal(0), 150);

    EXPECT_TRUE(child->RunCommand(33050));
    EXPECT_FALSE(document->file.IsSchedulePaneShown());
    EXPECT_EQ(child->OuterSplitter()->GetRowCount(), 1);
}

TEST_F(Frames, TheViewCentresTheNewMapAndPaintsItsCentralTopic)
{
    Frame()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
    CLoomworkDoc* document = Frame()->NewMap();
    Flush();
    CLoomworkView* view = document->FindMapView();
    ASSERT_GT(view->width(), 100);
    // The canvas centre is at the client centre, beside the scroll bars.
    tw::Point centre{1800, 1350};
    // The point is converted in place: it goes in as map coordinates and comes out as client
    // pixels, which the checks and the pixel scan below rely on.
    view->MapPointToClient(centre);
    const tw::Rect client = view->GetClientRect();
    EXPECT_LT(client.Width(), view->width());
    // Halving an odd width or height drops half a pixel, hence the tolerance of one.
    EXPECT_NEAR(centre.x, client.Width() / 2, 1);
    EXPECT_NEAR(centre.y, client.Height() / 2, 1);
    const QImage shown = view->grab().toImage();
    const QColor background = shown.pixelColor(2, 2);
    EXPECT_EQ(background, QColor(Qt::white));
    // Counts the pixels that differ from the corner's background in a box 100 wide and 80 high
    // round the centre. More than 50 of these 8000 must differ, which proves that something is
    // painted there without fixing its exact look.
    int inked = 0;
    for (int y = centre.y - 40; y < centre.y + 40; ++y)
        for (int x = centre.x - 50; x < centre.x + 50; ++x)
            inked += shown.pixelColor(x, y) != background;
    EXPECT_GT(inked, 50);
}

TEST_F(Frames, TabsRenameAndGroup)
{
    Frame()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
    CLoomworkDoc* first = Frame()->NewMap();
    CLoomworkDoc* second = Frame()->NewMap();
    tw::DocumentTabArea& tabs = Frame()->Tabs();
    QWidget* secondFrame = second->FindMapView()->GetFrame();
    EXPECT_EQ(tabs.ActiveDocument(), secondFrame);
    EXPECT_EQ(tabs.Label(secondFrame), QStringLiteral("Map(2).cld"));

    // Escape keeps the name, so does an empty one; Enter renames the tab and its map.
    Frame()->StartTabRename();
    // The pointer is fetched once and used for all three renames, so the frame has to keep the
    // same edit field between them.
    QLineEdit* edit = Frame()->RenameEdit();
    ASSERT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->text(), QStringLiteral("Map(2).cld"));
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_FALSE(edit->isVisible());
    EXPECT_EQ(second->GetTitle(), QStringLiteral("Map(2).cld"));
    Frame()->StartTabRename();
    edit->clear();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(tabs.Label(secondFrame), QStringLiteral("Map(2).cld"));
    Frame()->StartTabRename();
    edit->setText(QStringLiteral("계획"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(tabs.Label(secondFrame), QStringLiteral("계획"));
    EXPECT_EQ(second->GetTitle(), QStringLiteral("계획"));
    EXPECT_TRUE(second->IsModified());

    // Two tabs in one group: a new group may be made either way; then the tab moves back.
    EXPECT_EQ(tabs.AllowedGroupCommands(), tw::DocumentTabArea::NewVerticalGroup | tw::DocumentTabArea::NewHorizontalGroup);
    // Groups count from 0, so the active tab, the second map's, lands in group 1. Being in the
    // last group, it can then only go back.
    EXPECT_TRUE(Frame()->Actions().Run(32992));
    EXPECT_EQ(tabs.GroupCount(), 2);
    EXPECT_EQ(tabs.GroupOf(secondFrame), 1);
    EXPECT_EQ(tabs.AllowedGroupCommands(), tw::DocumentTabArea::MoveToPreviousGroup);
    // Moving the only tab out of group 1 removes that group, which brings the count back to one.
    EXPECT_TRUE(Frame()->Actions().Run(32995));
    EXPECT_EQ(tabs.GroupCount(), 1);

    // Side by side: one group per map, in the documents' order.
    EXPECT_TRUE(Frame()->Actions().Run(57652));
    EXPECT_EQ(tabs.GroupCount(), 2);
    EXPECT_EQ(tabs.GroupOf(first->FindMapView()->GetFrame()), 0);
    EXPECT_EQ(tabs.GroupOf(secondFrame), 1);
}

TEST_F(Frames, ClosingATabClosesItsMap)
{
    CLoomworkDoc* document = Frame()->NewMap();
    QWidget* child = document->FindMapView()->GetFrame();
    // The tab area only asks for the close, naming the child frame; the main window has to act on
    // the signal. The checks wait for Flush so that work left to the event loop counts too.
    emit Frame()->Tabs().CloseRequested(child);
    Flush();
    EXPECT_TRUE(app->DocTemplate().Documents().empty());
    EXPECT_EQ(Frame()->ActiveChild(), nullptr);
}

} // namespace
} // namespace apptest
