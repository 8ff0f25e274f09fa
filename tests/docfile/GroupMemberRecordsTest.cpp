// A group member is stored twice, inside its group's record and in a record of its own: whichever
// comes first, reading makes one topic of it, the member of its group.
#include "model/ProgramState.h"
#include "model/Topic.h"
#include "support/HostileDocuments.h"
#include "support/SeedDocuments.h"

#include <gtest/gtest.h>

namespace {

using hostile::TopicFields;

// Topic 0 is a member of the group, topic 1.
TopicFields Member()
{
    TopicFields member;
    member.own = 0;
    member.parent = 1;
    member.rect = {120, 110, 200, 150};
    return member;
}

QByteArray GroupWithMembers(const QByteArray& memberRecords, uint8_t memberCount)
{
    TopicFields group;
    group.own = 1;
    group.rect = {100, 100, 300, 200};
    group.partCount = memberCount;
    group.parts = memberRecords;
    return hostile::TopicRecord(group);
}

class GroupMemberRecords : public ::testing::Test {
protected:
    void SetUp() override { Program().Reset(); }
    void TearDown() override { Program().Reset(); }

    static void ExpectOneMemberInItsGroup(const OpenedDocument& opened, const char* what)
    {
        ASSERT_EQ(opened.result, 0) << what;
        ASSERT_EQ(opened.sheet.topics.GetSize(), 2) << what;
        auto* member = opened.sheet.topics.ItemAt<CTopic>(0);
        auto* group = opened.sheet.topics.ItemAt<CTopic>(1);
        ASSERT_EQ(group->parts.GetSize(), 1) << what;
        EXPECT_EQ(group->parts.GetAt(0), member) << what;
        EXPECT_EQ(member->parent, group) << what;
        EXPECT_TRUE(group->children.IsEmpty()) << what;
        ASSERT_EQ(opened.sheet.topLevel.GetSize(), 1) << what;
        EXPECT_EQ(opened.sheet.topLevel.GetAt(0), group) << what;
    }
};

} // namespace

TEST_F(GroupMemberRecords, AMemberStoredTwiceIsReadAsOneTopicWhicheverComesFirst)
{
    const QByteArray member = hostile::TopicRecord(Member());
    ExpectOneMemberInItsGroup(OpenedDocument(hostile::Document(member + GroupWithMembers(member, 1))), "own record first");
    ExpectOneMemberInItsGroup(OpenedDocument(hostile::Document(GroupWithMembers(member, 1) + member)), "group first");
    // Only inside its group, as other writers may store it.
    ExpectOneMemberInItsGroup(OpenedDocument(hostile::Document(GroupWithMembers(member, 1))), "inside only");
}

TEST_F(GroupMemberRecords, AMemberClaimedTwiceStaysWithTheFirstGroup)
{
    const QByteArray member = hostile::TopicRecord(Member());
    // The group's record holds the same member twice: the repeated one goes.
    ExpectOneMemberInItsGroup(OpenedDocument(hostile::Document(member + GroupWithMembers(member + member, 2))), "twice");
}
