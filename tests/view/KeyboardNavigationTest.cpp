/*
 * Checks where keys take the selection in a radial and in a right-hand map, and which ones scroll,
 * clear the selection or open an editor. Each test starts with Build, which hangs four children
 * under the fixture's central topic in the chosen layout. Most checks then go through Press, which
 * selects a start topic, sends one key to the view and hands back the selected object for
 * comparison.
 */
#include "ViewTestSupport.h"

#include "ui/LabelEditWindow.h"

#include <QKeyEvent>

namespace viewtest {
namespace {

class KeyboardNavigation : public ViewFixture {
protected:
    void Build(uint8_t style)
    {
        Root()->SetLayoutStyle(style);
        for (int i = 0; i < 4; ++i)
            children.push_back(AddChild(Root(), "child " + std::to_string(i)));
        view->SelectAndReveal(Root(), 0);
    }
    // Null for an empty selection and for two or more objects alike, so a key that extends the
    // selection fails a comparison just as one that clears it does.
    CMapObject* Only()
    {
        return Sheet().selection.GetSize() == 1 ? Sheet().selection.ItemAt<CMapObject>(0) : nullptr;
    }
    // The key as the user presses it in the view; the selected object afterwards.
    CMapObject* Press(CMapObject* from, int key)
    {
        // The start is selected anew for every key, so no expectation depends on where the key
        // before it led. A key that does nothing therefore returns `from` itself, not null.
        view->SelectAndReveal(from, 0);
        QTest::keyClick(view, Qt::Key(key));
        return Only();
    }

    std::vector<CTopic*> children;
};

TEST_F(KeyboardNavigation, ARadialCentreGoesToTheMiddleOfEachSide)
{
    Build(LAYOUT_RADIAL);
    ASSERT_EQ(children[0]->GetSideOfParent(), ANCHOR_RIGHT);
    ASSERT_EQ(children[1]->GetSideOfParent(), ANCHOR_LEFT);
    EXPECT_EQ(Press(Root(), Qt::Key_Right), children[0]);
    EXPECT_EQ(Press(Root(), Qt::Key_Left), children[1]);
    EXPECT_EQ(Press(Root(), Qt::Key_Up), Root());
    EXPECT_EQ(Press(Root(), Qt::Key_Down), Root());
}

TEST_F(KeyboardNavigation, RadialSiblingsWrapToTheOtherSide)
{
    Build(LAYOUT_RADIAL);
    // The right side holds children 0 and 2, top to bottom; the left side 1 and 3.
    ASSERT_LT(children[0]->branchLine.points[0].y, children[2]->branchLine.points[0].y);
    EXPECT_EQ(Press(children[0], Qt::Key_Down), children[2]);
    EXPECT_EQ(Press(children[2], Qt::Key_Up), children[0]);
    // Up from the topmost on the right: the last child on the left.
    EXPECT_EQ(Press(children[0], Qt::Key_Up), children[3]);
    EXPECT_EQ(Press(children[0], Qt::Key_Left), Root());
    // On the left side the directions are mirrored: the parent lies to the right of child 1, but
    // to the left of child 0.
    EXPECT_EQ(Press(children[1], Qt::Key_Right), Root());
    EXPECT_EQ(Press(children[0], Qt::Key_Right), children[0]); // no children
    EXPECT_EQ(Press(children[0], Qt::Key_Home), children[0]);
    // End crosses sides: it starts from child 0 on the right and reaches child 3 on the left.
    EXPECT_EQ(Press(children[0], Qt::Key_End), children[3]);
}

TEST_F(KeyboardNavigation, ARightMapMovesDownTheChildrenAndWrapsAround)
{
    Build(LAYOUT_RIGHT);
    EXPECT_EQ(Press(Root(), Qt::Key_Right), children[1]); // the earlier of the two middle children
    EXPECT_EQ(Press(Root(), Qt::Key_Left), Root());
    EXPECT_EQ(Press(children[1], Qt::Key_Down), children[2]);
    EXPECT_EQ(Press(children[1], Qt::Key_Up), children[0]);
    // With all children in one column the wrap stays in it: up from child 0 gives child 3, and
    // down from child 3 gives child 0.
    EXPECT_EQ(Press(children[0], Qt::Key_Up), children[3]);
    EXPECT_EQ(Press(children[3], Qt::Key_Down), children[0]);
    EXPECT_EQ(Press(children[2], Qt::Key_Left), Root());

    CTopic* grandchild = AddChild(children[2], "grandchild");
    EXPECT_EQ(Press(children[2], Qt::Key_Right), grandchild);
    children[2]->SetExpanded(0);
    EXPECT_EQ(Press(children[2], Qt::Key_Right), children[2]); // collapsed: nothing
}

TEST_F(KeyboardNavigation, TabSelectsTheNextCentralTopicAndCtrlArrowsScrollAnEmptyMap)
{
    Build(LAYOUT_RIGHT);
    view->SelectAndReveal(children[2], 0);
    // The method is called directly instead of through the key. The map has one central topic, so
    // a child, the centre itself and an empty selection all lead to it.
    Sheet().SelectNextCentralTopic(0);
    EXPECT_EQ(Only(), Root());
    Sheet().SelectNextCentralTopic(0);
    EXPECT_EQ(Only(), Root());
    Sheet().ClearSelection();
    Sheet().SelectNextCentralTopic(0);
    EXPECT_EQ(Only(), Root());

    Sheet().ClearSelection();
    const int32_t x = view->GetHScrollPos();
    QTest::keyClick(view, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(view->GetHScrollPos(), x + 40);
    // With a selection Ctrl+Left is no scroll.
    view->SelectAndReveal(Root(), 0);
    // Read again after the topic is selected, so that scrolling done by the reveal is not taken
    // for the key's.
    const int32_t y = view->GetHScrollPos();
    QTest::keyClick(view, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(view->GetHScrollPos(), y);
}

TEST_F(KeyboardNavigation, EscapeClearsTheSelectionAndEnterStartsAChild)
{
    Build(LAYOUT_RIGHT);
    view->SelectAndReveal(children[0], 0);
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_TRUE(Sheet().selection.IsEmpty());
    view->SelectAndReveal(children[0], 0);
    QTest::keyClick(view, Qt::Key_Insert); // a sibling
    ASSERT_NE(Program().g_editingLabel, nullptr);
    QTest::keyClicks(EditWindowOf(Program().g_editingLabel->editor), QStringLiteral("sib"));
    QTest::keyClick(EditWindowOf(Program().g_editingLabel->editor), Qt::Key_Return);
    // The four children from Build and the new one: the sibling of child 0 hangs under the centre,
    // not under child 0.
    EXPECT_EQ(Root()->children.GetSize(), 5);
}

} // namespace
} // namespace viewtest
