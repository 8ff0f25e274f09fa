// Pasting a line that carries a chain of hung topics (each hanging from the one before) and a line
// between two of them, which stand in the top-level list in the reverse order of how they are copied:
// the paste places them by that list, and its undo and redo give back the map exactly, as often as
// they are taken.
#include "undo/UndoTestSupport.h"

#include "support/RelationLines.h"

namespace {

using PasteHungChain = UndoFixture;

TEST_F(PasteHungChain, UndoAndRedoGiveBackTheMapWhateverOrderTheChainStandsIn)
{
    NewMap();
    // The last of the chain comes first into the top-level list, and a line between two of its topics
    // comes before the pasted line.
    CTopic* third = FreeTopic({1280, 2060, 1320, 2080}, "third");
    CTopic* second = FreeTopic({1280, 1990, 1320, 2010}, "second");
    CTopic* first = FreeTopic({1280, 1860, 1320, 1880}, "first");
    AddRelationLine(sheet, LINE_CURVE, first, ANCHOR_RIGHT, second, ANCHOR_RIGHT);
    CRelationLine* loose = AddRelationLine(sheet, LINE_STRAIGHT, nullptr, 0, nullptr, 0, {1200, 1900}, {1400, 1950});
    const auto hang = [](CTopic* topic, CMapContainer* holder) {
        topic->connector = holder;
        holder->attached.Add(topic);
    };
    hang(first, loose);
    hang(second, first);
    hang(third, second);
    ASSERT_TRUE(third->AddChildWithText("child", nullptr));
    ASSERT_TRUE(Consistent());

    SelectOnly(loose);
    const QByteArray records = sheet.WriteClipboardRecords();
    ASSERT_FALSE(records.isEmpty());
    const int32_t topicsBefore = sheet.topics.GetSize();
    const int32_t linesBefore = sheet.lines.GetSize();
    const std::string before = MapState();
    ASSERT_EQ(sheet.PasteClipboardRecords(records, {2000, 2000}), 1);
    ASSERT_EQ(sheet.topics.GetSize(), topicsBefore + 4);
    ASSERT_EQ(sheet.lines.GetSize(), linesBefore + 2);
    ASSERT_TRUE(Consistent());
    const std::string after = MapState();

    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(sheet.UndoRedo(1), 1) << "round " << round;
        EXPECT_EQ(MapState(), before) << "round " << round;
        EXPECT_TRUE(Consistent());
        ASSERT_EQ(sheet.UndoRedo(0), 1) << "round " << round;
        EXPECT_EQ(MapState(), after) << "round " << round;
        EXPECT_TRUE(Consistent());
    }
}

} // namespace
