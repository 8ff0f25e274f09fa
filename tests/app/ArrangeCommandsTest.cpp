// The arrange commands of the Format menu driven through the main window's route and keys: layout
// directions, drawing order, groups, alignment, attached sides and nudging, each one undo step, each
// enabled by the command state.
#include "MapViewTestSupport.h"

#include "model/CommandIds.h"
#include "model/Topic.h"

#include <QCoreApplication>
#include <QTest>

namespace apptest {
namespace {

using ArrangeCommands = MapViewFixture;

TEST_F(ArrangeCommands, TheDownDirectionLaysTheSelectedTopicsChildrenOutBelowIt)
{
    std::vector<CTopic*> children;
    for (const char* text : {"Plan", "Budget", "People", "Schedule"})
        children.push_back(root->AddChildWithText(text, nullptr));
    children[0]->AddChildWithText("Goals", nullptr);
    view->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
    std::vector<tw::Rect> before;
    for (const CTopic* child : children)
        before.push_back(child->rect);

    Select({});
    EXPECT_FALSE(Enabled(ID_LAYOUT_DOWN));
    Select({root});
    ASSERT_TRUE(Enabled(ID_LAYOUT_DOWN));
    ASSERT_TRUE(Run(ID_LAYOUT_DOWN));
    EXPECT_EQ(root->childStyle, LAYOUT_DOWN);
    // One row under the central topic, in sibling order, each branch line leaving its bottom.
    for (size_t i = 0; i < children.size(); ++i) {
        EXPECT_GT(children[i]->rect.top, root->rect.bottom) << i;
        if (i > 0) {
            EXPECT_GT(children[i]->rect.left, children[i - 1]->rect.right) << i;
        }
        EXPECT_EQ(children[i]->rect.top, children[0]->rect.top) << i;
    }
    view->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
    QCoreApplication::processEvents();
    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/layout-down.png");
    ASSERT_TRUE(view->grab().toImage().save(file));

    ASSERT_TRUE(Run(ID_UNDO));
    for (size_t i = 0; i < children.size(); ++i)
        EXPECT_EQ(children[i]->rect, before[i]) << i;
}

TEST_F(ArrangeCommands, GroupingDrawingOrderAndAlignmentFollowTheCommandState)
{
    CTopic* a = FreeTopic({100, 100, 200, 140}, "A");
    CTopic* b = FreeTopic({300, 200, 380, 240}, "B");
    Select({a});
    EXPECT_FALSE(Enabled(ID_GROUP)); // one topic is no group
    EXPECT_FALSE(Enabled(ID_ALIGN_OBJECTS_LEFT));
    ASSERT_TRUE(Enabled(ID_SEND_TO_BACK));
    ASSERT_TRUE(Run(ID_SEND_TO_BACK));
    EXPECT_EQ(sheet->topLevel.Find(a), 0);
    ASSERT_TRUE(Run(ID_UNDO));
    EXPECT_EQ(sheet->topLevel.Find(a), 1);

    Select({a, b});
    ASSERT_TRUE(Enabled(ID_ALIGN_OBJECTS_TOP));
    ASSERT_TRUE(Run(ID_ALIGN_OBJECTS_TOP));
    EXPECT_EQ(a->rect.top, b->rect.top);
    ASSERT_TRUE(Enabled(ID_GROUP));
    ASSERT_TRUE(Run(ID_GROUP));
    ASSERT_EQ(sheet->selection.GetSize(), 1);
    auto* group = sheet->selection.ItemAt<CTopic>(0);
    EXPECT_EQ(a->parent, group);
    // The new group can be taken apart at once.
    EXPECT_FALSE(Enabled(ID_GROUP));
    ASSERT_TRUE(Enabled(ID_UNGROUP));
    ASSERT_TRUE(Run(ID_UNGROUP));
    EXPECT_EQ(a->parent, nullptr);
    EXPECT_EQ(sheet->selection.GetSize(), 2);
    // Ungrouping, grouping and aligning each undo in one step.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Run(ID_UNDO)) << i;
    EXPECT_EQ(a->rect.top, 100);
}

TEST_F(ArrangeCommands, CtrlArrowNudgesAndAttachedSidesMoveHangingTopics)
{
    CTopic* host = FreeTopic({400, 300, 480, 340}, "Host");
    CTopic* hanging = FreeTopic({100, 100, 150, 120}, "Note");
    hanging->connector = host;
    host->attached.Add(hanging);
    Select({hanging});
    ASSERT_TRUE(Enabled(ID_ATTACHED_LEFT));
    ASSERT_TRUE(Run(ID_ATTACHED_LEFT));
    EXPECT_EQ(hanging->rect.right, host->rect.left);
    EXPECT_EQ(hanging->rect.CenterPoint().y, host->rect.CenterPoint().y);

    const tw::Rect placed = hanging->rect;
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(hanging->rect, (tw::Rect{placed.left + 1, placed.top, placed.right + 1, placed.bottom}));
    ASSERT_TRUE(Run(ID_UNDO));
    EXPECT_EQ(hanging->rect, placed);
}

} // namespace
} // namespace apptest
