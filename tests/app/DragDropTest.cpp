// Dragging topics onto other topics with the pointer in the running program: the zone under the pointer
// shows while dragging, the release drops, and undo takes the drop back.
#include "MapViewTestSupport.h"

#include "model/CommandIds.h"
#include "model/MapViewServices.h"

#include <QPainter>
#include <QTest>

namespace apptest {
namespace {

class DragDrop : public MapViewFixture {
protected:
    void SetUp() override
    {
        MapViewFixture::SetUp();
        root->SetLayoutStyle(LAYOUT_RIGHT);
        for (const char* text : {"Plan", "Budget", "People"})
            children.push_back(root->AddChildWithText(text, nullptr));
        view->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
        Flush();
    }

    QPoint ToClient(tw::Point p) const
    {
        view->MapPointToClient(p);
        return {p.x, p.y};
    }

    // Presses on the object, moves the pointer in steps to the point and stays there, button held.
    void DragTo(const CMapObject* object, QPoint to)
    {
        view->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow); // the selection marks show where the drag starts
        const QPoint from = ClientCentre(view, object);
        QTest::mouseMove(view, from);
        QTest::mousePress(view, Qt::LeftButton, {}, from);
        for (int i = 1; i <= 8; ++i)
            QTest::mouseMove(view, from + (to - from) * i / 8);
    }

    // The window as it shows the drag, with the cursor of the drop zone drawn where the pointer is,
    // saved beside the test program for review.
    void SaveDragShot(const char* name, QPoint pointer)
    {
        Flush();
        QImage shot = view->grab().toImage();
        const QPixmap cursor = view->cursor().pixmap();
        if (!cursor.isNull()) {
            QPainter painter(&shot);
            painter.drawPixmap(pointer - view->cursor().hotSpot(), cursor);
        }
        EXPECT_TRUE(shot.save(QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(name)));
    }

    std::vector<CTopic*> children;
};

} // namespace

TEST_F(DragDrop, DraggingATopicOntoTheChildZoneOfAnotherMakesItTheLastChild)
{
    CTopic* plan = children[0];
    CTopic* budget = children[1];
    Select({plan});
    // The band along the target's right edge, on the side away from its parent.
    const QPoint zone = ToClient({budget->rect.right - 3, budget->rect.CenterPoint().y});
    DragTo(plan, zone);
    EXPECT_EQ(view->GetViewMode(), VIEW_DROP_CHILD_RIGHT);
    EXPECT_EQ(sheet->dropTarget, budget);
    SaveDragShot("drag-drop-child-zone.png", zone);
    EXPECT_FALSE(view->cursor().pixmap().isNull()) << "the zone's cursor shows the drop";

    QTest::mouseRelease(view, Qt::LeftButton, {}, zone);
    Flush();
    EXPECT_EQ(plan->parent, budget);
    EXPECT_EQ(plan->depth, 2);
    EXPECT_EQ(root->children.Find(plan), -1);
    EXPECT_EQ(view->GetViewMode(), VIEW_NORMAL);
    EXPECT_EQ(sheet->dropTarget, nullptr);
    // Placed beside its new parent, away from the old place.
    EXPECT_GT(plan->rect.left, budget->rect.right);

    ASSERT_TRUE(Run(ID_UNDO));
    EXPECT_EQ(plan->parent, root);
    EXPECT_EQ(root->children.Find(plan), 0);
    ASSERT_TRUE(Run(ID_REDO));
    EXPECT_EQ(plan->parent, budget);
}

TEST_F(DragDrop, DraggingOntoTheLowerStripOfASiblingReordersAfterIt)
{
    CTopic* plan = children[0];
    CTopic* people = children[2];
    Select({plan});
    const QPoint zone = ToClient({people->rect.CenterPoint().x, people->rect.bottom - 2});
    DragTo(plan, zone);
    EXPECT_EQ(view->GetViewMode(), VIEW_DROP_SIBLING_BELOW);
    SaveDragShot("drag-drop-sibling-zone.png", zone);
    QTest::mouseRelease(view, Qt::LeftButton, {}, zone);
    Flush();
    EXPECT_EQ(plan->parent, root);
    EXPECT_EQ(root->children.Find(plan), 2);
    EXPECT_EQ(root->children.Find(people), 1);
}

TEST_F(DragDrop, OverItsOwnChildATopicFindsNoTargetAndMovesPlainly)
{
    CTopic* budget = children[1];
    CTopic* costs = budget->AddChildWithText("Costs", nullptr);
    view->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
    Select({budget});
    const QPoint over = ToClient({costs->rect.right - 3, costs->rect.CenterPoint().y});
    DragTo(budget, over);
    EXPECT_EQ(sheet->dropTarget, nullptr);
    EXPECT_EQ(view->GetViewMode(), VIEW_DRAG);
    QTest::mouseRelease(view, Qt::LeftButton, {}, over);
    Flush();
    EXPECT_EQ(budget->parent, root);
    EXPECT_EQ(costs->parent, budget);
}

} // namespace apptest
