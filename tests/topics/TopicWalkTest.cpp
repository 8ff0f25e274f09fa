#include "model/Topic.h"
#include "support/TreeFixture.h"

#include <QThread>

#include <gtest/gtest.h>

#include <memory>

namespace {

struct TopicWalks : TreeFixture {
    // A topic whose first parts are two member topics: a group.
    CTopic* Group(tw::Rect r, tw::Rect first, tw::Rect second)
    {
        CTopic* group = Root(r);
        for (tw::Rect m : {first, second}) {
            auto* member = new CTopic(&view, &sheet);
            member->SetRectAndTracker(m.left, m.top, m.right, m.bottom);
            member->owner = group;
            group->parts.InsertAt(group->parts.GetSize(), member);
        }
        return group;
    }
    CTopic* AttachTo(CTopic* holder, tw::Rect r)
    {
        CTopic* topic = Root(r);
        topic->connector = holder;
        holder->attached.Add(topic);
        return topic;
    }
};

} // namespace

TEST_F(TopicWalks, PointSearchesSkipCollapsedSubtreesAndPreferLaterChildren)
{
    CTopic* root = Root({0, 0, 100, 40});
    CTopic* first = Child(root, {200, 0, 300, 40});
    CTopic* second = Child(root, {250, 20, 350, 60}); // overlaps the first: later children win
    CTopic* grandchild = Child(first, {400, 0, 500, 40});

    EXPECT_EQ(root->TopicAtPoint({260, 30}), second);
    EXPECT_EQ(root->TopicAtPoint({450, 20}), grandchild);
    first->SetExpanded(0);
    EXPECT_EQ(root->TopicAtPoint({450, 20}), nullptr);
    EXPECT_EQ(root->TopicAtPointDeep({450, 20}), nullptr);
    EXPECT_EQ(root->TopicAtPointDeep({50, 20}), root);
    EXPECT_EQ(root->TopicAtPoint({150, 20}), nullptr);
}

TEST_F(TopicWalks, GroupsAreHitThroughTheirMembers)
{
    CTopic* group = Group({0, 0, 200, 100}, {10, 10, 60, 40}, {100, 50, 190, 90});
    CTopic* second = group->parts.ItemAt<CTopic>(1);

    CTopic* hit = nullptr;
    group->TopicAtPointInGroups({120, 60}, hit);
    EXPECT_EQ(hit, group);
    group->TopicAtPointInGroups({80, 20}, hit); // inside the group's rectangle, outside every member
    EXPECT_EQ(hit, nullptr);
    EXPECT_EQ(group->TopicAtPointDeep({120, 60}), second);
    EXPECT_TRUE(group->HitTestAsGroup({20, 20}));
    group->visible = 0;
    EXPECT_FALSE(group->HitTestAsGroup({20, 20}));
}

TEST_F(TopicWalks, RubberBandSelectsVisibleTopicsInsideAndTheirAttachedObjects)
{
    CTopic* root = Root({0, 0, 100, 40});
    CTopic* inside = Child(root, {200, 0, 300, 40});
    CTopic* hidden = Child(inside, {210, 100, 290, 140});
    CTopic* outside = Child(root, {200, 400, 300, 440});
    CTopic* hanging = AttachTo(inside, {320, 0, 360, 30});
    inside->SetExpanded(0);

    int32_t any = 0;
    root->SelectInRect({150, -10, 400, 200}, any);
    EXPECT_EQ(any, 1);
    EXPECT_TRUE(inside->IsSelected());
    EXPECT_FALSE(hidden->IsSelected());
    EXPECT_FALSE(outside->IsSelected());
    EXPECT_FALSE(root->IsSelected());
    EXPECT_FALSE(hanging->IsSelected()); // attached objects come in the second pass

    root->SelectAttachedInRect({150, -10, 400, 200}, any);
    EXPECT_TRUE(hanging->IsSelected());
    EXPECT_TRUE(sheet.selection.Find(inside) >= 0 && sheet.selection.Find(hanging) >= 0);

    any = 0;
    root->SelectInRect({150, -10, 400, 200}, any); // nothing new to select
    EXPECT_EQ(any, 0);
}

TEST_F(TopicWalks, AttachedTopicsFollowTheNearestEdgeOrTheCentreOfAResize)
{
    CTopic* holder = Root({0, 0, 90, 90});
    struct Case {
        tw::Point centre;
        tw::Point moved;
    } const cases[] = {
        {{10, 10}, {0, -30}},   // first thirds: with the left and top edges
        {{80, 80}, {90, 30}},   // last thirds: with the right and bottom edges
        {{45, 45}, {45, 0}},    // middle: with the centre
        {{29, 61}, {0, 30}},    // 29 < 0 + 30 is in the first third; 61 > 90 - 30 in the last
        {{30, 60}, {45, 0}},    // exactly on the thirds: the centre
    };
    std::vector<CTopic*> attached;
    for (const Case& c : cases)
        attached.push_back(AttachTo(holder, {c.centre.x - 5, c.centre.y - 5, c.centre.x + 5, c.centre.y + 5}));
    holder->MoveAttachedWithResize({0, 0, 90, 90}, {0, -30, 180, 120});
    for (size_t i = 0; i < attached.size(); ++i) {
        const tw::Point expected{cases[i].centre.x + cases[i].moved.x, cases[i].centre.y + cases[i].moved.y};
        EXPECT_EQ(attached[i]->GetCentre(), expected) << i;
    }
}

TEST_F(TopicWalks, MovingWithChildrenCarriesTheSubtreeAndAttachedObjects)
{
    CTopic* root = Root({0, 0, 100, 40});
    CTopic* child = Child(root, {200, 0, 300, 40});
    CTopic* grandchild = Child(child, {400, 0, 500, 40});
    CTopic* hanging = AttachTo(grandchild, {520, 0, 560, 30});

    child->MoveWithChildren(0, 0);
    EXPECT_EQ(child->rect, (tw::Rect{200, 0, 300, 40}));
    child->MoveWithChildren(10, 5);
    EXPECT_EQ(root->rect, (tw::Rect{0, 0, 100, 40}));
    EXPECT_EQ(child->rect, (tw::Rect{210, 5, 310, 45}));
    EXPECT_EQ(grandchild->rect, (tw::Rect{410, 5, 510, 45}));
    EXPECT_EQ(hanging->rect, (tw::Rect{530, 5, 570, 35}));
}

// Hanging topics and parents can make a chain as long as the map. Whether one topic lies within another
// is asked step by step up that chain, so even a thread with a small stack can ask it at any depth.
TEST_F(TopicWalks, WithinIsAnsweredUpALongChainOnASmallStack)
{
    constexpr int kLength = 20000;
    CTopic* top = Root({0, 0, 10, 10});
    CTopic* bottom = top;
    for (int i = 1; i < kLength; ++i) {
        if (i % 200 == 0) {
            bottom = AttachTo(bottom, {0, 0, 10, 10});
        } else if (i % 200 == 100) {
            // Hanging from a branch line.
            CTopic* hanging = Root({0, 0, 10, 10});
            hanging->connector = &bottom->branchLine;
            bottom->branchLine.attached.Add(hanging);
            bottom = hanging;
        } else {
            bottom = Child(bottom, {0, 0, 10, 10});
        }
    }
    CTopic* aside = Root({0, 0, 10, 10});

    int32_t within = -1, withinLine = -1, above = -1, apart = -1;
    std::unique_ptr<QThread> asking(QThread::create([&] {
        within = bottom->IsWithin(top);
        withinLine = bottom->IsWithin(&top->branchLine);
        above = top->IsWithin(bottom);
        apart = bottom->IsWithin(aside);
    }));
    asking->setStackSize(256 * 1024);
    asking->start();
    asking->wait();
    EXPECT_EQ(within, 1);
    EXPECT_EQ(withinLine, 1);
    EXPECT_EQ(above, 0);
    EXPECT_EQ(apart, 0);
}
