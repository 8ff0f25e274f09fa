#include "sheet/MapSheet.h"
#include "model/Topic.h"
#include "support/StandInObjects.h"

#include <gtest/gtest.h>
#include <cstdint>
#include <vector>

TEST(MapSheet, ConstructionDefaults)
{
    CMapSheet sheet;
    EXPECT_EQ(sheet.view, nullptr);
    EXPECT_EQ(sheet.newLineShape, 1);
    EXPECT_EQ(sheet.newLineStyle, 0);
    EXPECT_TRUE(sheet.topics.IsEmpty());
    EXPECT_EQ(sheet.wholeMapSlide.slideKind, 0);
}

TEST(MapSheet, SelectedTopicQueryChecksKindAndRange)
{
    CMapSheet sheet;
    StandInTopic topic;
    CMapObject plain; // kind 1 counts as a topic
    StandInLine line;
    sheet.selection.Add(&topic);
    sheet.selection.Add(&line);
    sheet.selection.Add(&plain);
    EXPECT_EQ(sheet.GetSelectedTopic(0), &topic);
    EXPECT_EQ(sheet.GetSelectedTopic(1), nullptr);
    EXPECT_EQ(sheet.GetSelectedTopic(2), &plain);
    EXPECT_EQ(sheet.GetSelectedTopic(-1), nullptr);
    EXPECT_EQ(sheet.GetSelectedTopic(3), nullptr);
    sheet.selection.RemoveAll();
}

TEST(MapSheet, RootTopicSkipsAttachedTopicsButTheEndQueryCountsThem)
{
    CMapSheet sheet;
    StandInLine line;
    StandInTopic attached, free1, free2;
    attached.attachedTo = &line;
    for (CMapObject* o : std::initializer_list<CMapObject*>{&attached, &line, &free1, &free2})
        sheet.topLevel.Add(o);
    EXPECT_EQ(sheet.GetRootTopic(0), &free1);
    EXPECT_EQ(sheet.GetRootTopic(1), &free2);
    EXPECT_EQ(sheet.GetRootTopic(2), nullptr);
    EXPECT_EQ(sheet.GetTopLevelTopicFromEnd(0), &free2);
    EXPECT_EQ(sheet.GetTopLevelTopicFromEnd(2), &attached);
    EXPECT_EQ(sheet.GetTopLevelTopicFromEnd(3), nullptr);
    sheet.topLevel.RemoveAll();
}

TEST(MapSheet, DeleteContentsFreesEverythingOnce)
{
    const int topicsBefore = StandInTopic::alive;
    const int linesBefore = StandInLine::alive;
    // Attached topics before their containers and after them: either way each is freed once.
    for (bool containersFirst : {false, true}) {
        CMapSheet sheet;
        auto* central = new StandInTopic(&sheet);
        auto* onCentral = new StandInTopic(&sheet); // attached: the container deletes it
        onCentral->attachedTo = central;
        central->attached.Add(onCentral);
        auto* line = new StandInLine;
        line->from = central;
        central->attached.Add(line);
        auto* onLine = new StandInTopic(&sheet);
        onLine->attachedTo = line;
        line->attached.Add(onLine);

        const std::vector<CMapObject*> order = containersFirst ? std::vector<CMapObject*>{central, onCentral, onLine}
                                                               : std::vector<CMapObject*>{onCentral, onLine, central};
        for (CMapObject* t : order)
            sheet.topics.Add(t);
        sheet.topics.Add(nullptr);
        sheet.lines.Add(line);
        sheet.topLevel.Add(central);
        sheet.topLevel.Add(line);
        sheet.selection.Add(central);
        auto* slide = new CPresentationSlide;
        slide->object = central;
        sheet.slides.Add(slide);

        sheet.DeleteContents();
        EXPECT_TRUE(sheet.topics.IsEmpty());
        EXPECT_TRUE(sheet.lines.IsEmpty());
        EXPECT_TRUE(sheet.topLevel.IsEmpty());
        EXPECT_TRUE(sheet.selection.IsEmpty());
        EXPECT_TRUE(sheet.slides.IsEmpty());
        EXPECT_EQ(StandInTopic::alive, topicsBefore) << containersFirst;
        EXPECT_EQ(StandInLine::alive, linesBefore) << containersFirst;
    }
}

namespace {

// A topic that adds up, as it is deleted, the lengths of the lists it would still have to search on its
// way out: the sheet's topic and top-level lists, its group's parts and children, and the attached
// list of the object it hangs from.
class LeavingTopic : public CTopic {
public:
    LeavingTopic(CMapSheet* sheet, int64_t& work) : CTopic(nullptr, sheet), work(work) {}
    ~LeavingTopic() override
    {
        work += sheet->topics.GetSize() + sheet->topLevel.GetSize();
        if (parent)
            work += parent->parts.GetSize() + parent->children.GetSize();
        if (connector)
            work += static_cast<CMapContainer*>(connector)->attached.GetSize();
    }

private:
    int64_t& work;
};

} // namespace

// Closing a map whose topics are mostly group members or hanging topics: each goes with its group or
// holder and finds the lists it belonged to already left, so the work is in proportion to the map and
// not to its square.
TEST(MapSheet, ClosingGroupsAndHeldTopicsSearchesNoList)
{
    constexpr int kCount = 3000;
    int64_t work = 0;
    {
        CMapSheet sheet;
        auto* group = new CTopic(nullptr, &sheet);
        auto* holder = new CTopic(nullptr, &sheet);
        for (int i = 0; i < kCount; ++i) {
            auto* member = new LeavingTopic(&sheet, work);
            member->parent = group;
            group->parts.Add(member);
            sheet.topics.Add(member);
            auto* held = new LeavingTopic(&sheet, work);
            held->connector = holder;
            holder->attached.Add(held);
            sheet.topics.Add(held);
            sheet.topLevel.Add(held);
        }
        // The owners after what they own, so that nothing owned has left the list when it is reached.
        for (CTopic* owner : {group, holder}) {
            sheet.topics.Add(owner);
            sheet.topLevel.Add(owner);
        }
        ASSERT_TRUE(group->IsGroup());
        sheet.DeleteContents();
        EXPECT_TRUE(sheet.topics.IsEmpty());
    }
    EXPECT_LE(work, int64_t(kCount));
}
