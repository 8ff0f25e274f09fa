/*
 * Checks the geometry of map objects, such as bounds, hit tests and anchor points, and how a
 * container looks after what is attached to it. Showing, hiding and measuring pass from the
 * container to its topics and lines, and through a line to the topics attached to that line. On
 * destruction a container deletes its attached topics but only lets go of its lines. Tests that
 * attach objects from the stack therefore empty the lists before the container goes.
 */
#include "model/MapObject.h"
#include "sheet/MapSheet.h"
#include "support/StandInObjects.h"

#include <gtest/gtest.h>

TEST(MapObject, FreshObjectDefaults)
{
    CMapObject object;
    EXPECT_EQ(object.kind, KIND_PLAIN);
    EXPECT_EQ(object.visible, 1);
    EXPECT_EQ(object.view, nullptr);
    EXPECT_EQ(object.owner, nullptr);
    EXPECT_EQ(object.GetListIndex(), -1);
    EXPECT_TRUE(object.rect.IsNull());
    EXPECT_EQ(object.GetOwnerScreen(), nullptr);
}

TEST(MapObject, UnionBoundsIgnoresNullAndNegativeRectangles)
{
    const tw::Rect start{10, 10, 20, 20};
    // The third rectangle has a size but ends at (0, 0), and it is left out like the null one: an
    // object has to reach past the origin to count.
    for (const tw::Rect r : {tw::Rect{0, 0, 0, 0}, tw::Rect{-50, -40, -10, -5}, tw::Rect{-5, -5, 0, 0}}) {
        CMapObject object;
        object.rect = r;
        tw::Rect bounds = start;
        object.UnionBounds(bounds);
        EXPECT_EQ(bounds, start);
    }
    CMapObject straddling;
    // It starts below zero but ends at (15, 30), so it counts as a whole: left and top come from
    // it, right stays 20 and bottom becomes 30.
    straddling.rect = {-5, -5, 15, 30};
    tw::Rect bounds = start;
    straddling.UnionBounds(bounds);
    EXPECT_EQ(bounds, (tw::Rect{-5, -5, 20, 30}));
}

TEST(MapObject, InsideRectAndHitTestEdges)
{
    CMapObject object;
    object.rect = {10, 10, 20, 20};
    EXPECT_EQ(object.IsInsideRect({10, 10, 20, 20}), 1); // exactly on the edges is inside
    EXPECT_EQ(object.IsInsideRect({11, 10, 20, 20}), 0);
    // Being hidden rules out IsInsideRect but not HitTest, which still answers 1 below.
    object.visible = 0;
    EXPECT_EQ(object.IsInsideRect({0, 0, 100, 100}), 0);

    // The left and top edges belong to the object, the right and bottom ones do not.
    EXPECT_EQ(object.HitTest({10, 10}), 1);
    EXPECT_EQ(object.HitTest({20, 15}), 0);
    EXPECT_EQ(object.HitTest({15, 20}), 0);
}

TEST(MapObject, AnchorPointsAndMove)
{
    CMapObject object;
    // The middle of -11 and 0 is -5.5 and has to round down to -6, where plain integer division
    // would give -5. The height of 9 gives 4.
    object.rect = {-11, 0, 0, 9};
    EXPECT_EQ(object.GetAnchorPoint(SIDE_RIGHT), (tw::Point{0, 4}));
    EXPECT_EQ(object.GetAnchorPoint(SIDE_LEFT), (tw::Point{-11, 4}));
    EXPECT_EQ(object.GetAnchorPoint(SIDE_TOP), (tw::Point{-6, 0}));
    EXPECT_EQ(object.GetAnchorPoint(SIDE_BOTTOM), (tw::Point{-6, 9}));

    // MoveBy shifts baseRect by the same (5, -3) as rect, so the offset between the two stays.
    object.baseRect = {1, 1, 2, 2};
    int32_t dx = 5, dy = -3;
    object.MoveBy(dx, dy);
    EXPECT_EQ(object.rect, (tw::Rect{-6, -3, 5, 6}));
    EXPECT_EQ(object.baseRect, (tw::Rect{6, -2, 7, -1}));
}

TEST(MapContainer, SavedIndexSlots)
{
    CMapContainer container;
    // The index comes first and the slot second. Slots run from 0 to 5: a write to -1 or 6 is
    // dropped and a read there gives -1. An unused slot reads 0, so 0 alone does not tell whether
    // an index was saved.
    container.SetSavedListIndex(7, 5);
    container.SetSavedListIndex(9, -1);
    container.SetSavedListIndex(9, 6);
    EXPECT_EQ(container.GetSavedListIndex(5), 7);
    EXPECT_EQ(container.GetSavedListIndex(6), -1);
    EXPECT_EQ(container.GetSavedListIndex(-1), -1);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(container.GetSavedListIndex(i), 0);
}

TEST(MapContainer, ChildTopicAtPrefersTheLastTopicAndSkipsLines)
{
    CMapContainer container;
    StandInTopic lower(nullptr, {0, 0, 50, 50});
    StandInTopic upper(nullptr, {20, 20, 70, 70});
    StandInLine line;
    line.rect = {0, 0, 100, 100};
    container.attached.Add(&lower);
    container.attached.Add(&upper);
    container.attached.Add(&line);
    // (30, 30) lies in both topics and the later one wins; (90, 90) lies only in the line's
    // rectangle.
    EXPECT_EQ(container.ChildTopicAt({30, 30}), &upper);
    EXPECT_EQ(container.ChildTopicAt({5, 5}), &lower);
    EXPECT_EQ(container.ChildTopicAt({90, 90}), nullptr);
    container.attached.RemoveAll(); // stack objects: keep the container's destructor away from them
}

TEST(MapContainer, AttachedVisibilityAndBoundsFollowTopicsAndLines)
{
    CMapContainer container;
    StandInTopic topic(nullptr, {10, 10, 20, 20});
    topic.subtreeBounds = {10, 10, 40, 60};
    StandInLine line;
    line.rect = {100, 100, 120, 110};
    StandInTopic onLine(nullptr, {200, 200, 210, 210});
    line.attached.Add(&onLine);
    container.attached.Add(&topic);
    container.attached.Add(&line);

    container.SetAttachedVisible(0);
    EXPECT_EQ(topic.visible, 0);
    EXPECT_EQ(topic.subtreeVisible, 0);
    EXPECT_EQ(line.visible, 0);
    EXPECT_EQ(onLine.visible, 0); // the line passes the flag on

    tw::Rect bounds;
    container.UnionAttachedBounds(bounds);
    EXPECT_TRUE(bounds.IsNull()); // hidden objects add nothing

    container.SetAttachedVisible(1);
    container.UnionAttachedBounds(bounds);
    // The null start value does not pull in the origin, and 210 comes from onLine, which is
    // reached through the line.
    EXPECT_EQ(bounds, (tw::Rect{10, 10, 210, 210}));

    line.attached.RemoveAll();
    container.attached.RemoveAll();
}

TEST(MapContainer, DestructorDeletesAttachedTopicsButOnlyDetachesLines)
{
    CMapSheet sheet;
    auto* container = new StandInTopic(&sheet);
    auto* topic = new StandInTopic(&sheet);
    topic->attachedTo = container;
    StandInLine line;
    // The line points back at the container, and this pointer would dangle if the destructor did
    // not clear it.
    line.to = container;
    container->attached.Add(topic);
    container->attached.Add(&line);
    sheet.topics.Add(topic);
    sheet.topLevel.Add(topic);
    // Counted once both topics exist, so the drop of 2 is the container and its attached topic,
    // whatever else is alive.
    const int topicsBefore = StandInTopic::alive;

    delete container;

    EXPECT_EQ(StandInTopic::alive, topicsBefore - 2);
    // The sheet holds the topic in two lists, and both have to drop it or they would keep a
    // dangling pointer.
    EXPECT_EQ(sheet.topics.Find(topic), -1);
    EXPECT_EQ(sheet.topLevel.Find(topic), -1);
    EXPECT_EQ(line.to, nullptr); // alive, with its end cleared
}
