// Pasting a line whose hung topic carries a collapsed branch with a line of its own: the hidden line
// comes in hidden and unselected, and redoing the paste gives back the same selection.
#include "undo/UndoTestSupport.h"

#include "support/RelationLines.h"

namespace {

using PasteHiddenLine = UndoFixture;

TEST_F(PasteHiddenLine, AHiddenPastedLineIsNotSelectedAndRedoGivesTheSameSelection)
{
    NewMap();
    CRelationLine* loose = AddRelationLine(sheet, LINE_STRAIGHT, nullptr, 0, nullptr, 0, {1200, 1900}, {1400, 1950});
    CTopic* hung = FreeTopic({1280, 1860, 1320, 1880}, "hung");
    // The hang is linked by hand from both sides: the topic names its line, and the line lists the
    // topic.
    hung->connector = loose;
    loose->attached.Add(hung);
    CTopic* first = hung->AddChildWithText("first", nullptr);
    CTopic* second = hung->AddChildWithText("second", nullptr);
    ASSERT_TRUE(first && second);
    // Both ends sit on children of hung, so collapsing hung hides this line while loose stays
    // visible.
    CRelationLine* inner = AddRelationLine(sheet, LINE_CURVE, first, ANCHOR_RIGHT, second, ANCHOR_RIGHT);
    ASSERT_EQ(hung->SetExpanded(0), 1);
    ASSERT_FALSE(inner->visible);
    ASSERT_TRUE(loose->visible);

    SelectOnly(loose);
    const QByteArray records = sheet.WriteClipboardRecords();
    ASSERT_FALSE(records.isEmpty());
    // Read before the paste, since the loop below takes every line from this index on as pasted.
    const int32_t firstNewLine = sheet.lines.GetSize();
    const std::string before = MapState();

    ASSERT_EQ(sheet.PasteClipboardRecords(records, {2000, 2000}), 1);
    // Only loose was selected, yet two lines arrive: its copy and that of inner, from the
    // collapsed branch.
    ASSERT_EQ(sheet.lines.GetSize(), firstNewLine + 2);
    int32_t hidden = 0;
    for (int32_t i = firstNewLine; i < sheet.lines.GetSize(); ++i) {
        auto* line = sheet.lines.ItemAt<CRelationLine>(i);
        if (line->visible)
            continue;
        ++hidden;
        EXPECT_FALSE(line->IsSelected());
    }
    // Without this count the loop would also pass when no pasted line is hidden.
    EXPECT_EQ(hidden, 1);
    // Checks whatever is selected, topics included, where the loop above looks at new lines only.
    for (void* entry : sheet.selection)
        EXPECT_TRUE(static_cast<CMapObject*>(entry)->visible);
    EXPECT_TRUE(Consistent());
    const std::string after = MapState();

    ASSERT_EQ(sheet.UndoRedo(1), 1);
    EXPECT_EQ(MapState(), before);
    ASSERT_EQ(sheet.UndoRedo(0), 1);
    EXPECT_EQ(MapState(), after);
    EXPECT_TRUE(Consistent());
}

} // namespace
