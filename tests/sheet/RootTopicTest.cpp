// Topics without a parent that the sheet makes itself: a new map's central topic and the free topics
// an importer adds.
#include "undo/UndoTestSupport.h"

#include "model/LabelFormat.h"
#include "shapes/NodeShape.h"

#include <QtEndian>

namespace {

struct RootTopics : UndoFixture {
    // The default text format's alignment flags.
    void SetDefaultFlags(int32_t flags)
    {
        CLabelFormat format;
        format.FromFileBlock(document.style.nodeFormat.text);
        format.flags = flags;
        document.style.nodeFormat.text = format.ToFileBlock();
    }
    // The flags field of the label's record as it is written.
    static int32_t WrittenFlags(CTextLabel& label)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        tw::BinaryWriter out(buffer);
        EXPECT_EQ(label.WriteRecord(out), 1);
        // tag 2, size 4, rectangle 16, then the format block with its flags at 46
        const QByteArray bytes = buffer.data().mid(2 + 4 + 16 + 46, 4);
        return qFromLittleEndian<int32_t>(bytes.constData());
    }
};

TEST_F(RootTopics, LabelsOfNewTopicsTakeTheDefaultAlignmentButKeepTheirBaseline)
{
    using F = CLabelFormat;
    struct Case {
        int32_t defaultFlags;
        int32_t labelFlags;
    };
    // Only the alignments 0 to 2 change a new label's alignment; its baseline placement stays.
    const Case cases[] = {
        {0, F::FLAG_BASELINE},
        {F::FLAG_CENTRE, F::FLAG_BASELINE | F::FLAG_CENTRE},
        {F::FLAG_RIGHT, F::FLAG_BASELINE | F::FLAG_RIGHT},
        {F::FLAG_CENTRE | F::FLAG_RIGHT, F::FLAG_BASELINE},
        {F::FLAG_BOTTOM, F::FLAG_BASELINE},
        {F::FLAG_BASELINE | F::FLAG_CENTRE, F::FLAG_BASELINE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.defaultFlags);
        SetDefaultFlags(c.defaultFlags);
        CMapSheet map;
        ASSERT_EQ(map.AttachView(&view, 0, 0), 1);
        auto* central = map.topics.ItemAt<CTopic>(0);
        ASSERT_NE(central->GetLabel(), nullptr);
        EXPECT_EQ(central->GetLabel()->format.flags, c.labelFlags);
        EXPECT_EQ(WrittenFlags(*central->GetLabel()), c.labelFlags);
        // The central topic's label is made as every other new label is.
        CTopic* child = central->AddChildWithText("child", nullptr);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->GetLabel()->format.flags, c.labelFlags);
        ASSERT_EQ(map.AddRootTopic({100, 100, 200, 140}, "free"), 1);
        EXPECT_EQ(static_cast<CTopic*>(map.GetTopLevelTopicFromEnd(0))->GetLabel()->format.flags, c.labelFlags);
    }
}

TEST_F(RootTopics, AnImportedTopicJoinsTheMapUnrecordedAndUnselected)
{
    CTopic* central = NewMap();
    const int32_t repaints = int32_t(view.backBufferUpdates.size());

    ASSERT_EQ(sheet.AddRootTopic({100, 200, 180, 240}, "first\tline"), 1);
    ASSERT_EQ(sheet.AddRootTopic({400, 200, 480, 240}, "second"), 1);
    ASSERT_EQ(sheet.topics.GetSize(), 3);
    auto* first = sheet.topics.ItemAt<CTopic>(1);
    auto* second = sheet.topics.ItemAt<CTopic>(2);
    EXPECT_EQ(sheet.topLevel.GetSize(), 3);
    EXPECT_EQ(sheet.GetTopLevelTopicFromEnd(0), second) << "importers reach what they just added";
    EXPECT_EQ(sheet.GetTopLevelTopicFromEnd(1), first);
    EXPECT_EQ(sheet.GetRootTopic(1), first);

    // The importer records, selects and repaints for itself.
    EXPECT_TRUE(sheet.undoSteps.IsEmpty());
    EXPECT_EQ(Program().g_pendingUndoStep, nullptr);
    ASSERT_EQ(sheet.selection.GetSize(), 1);
    EXPECT_EQ(sheet.selection.GetAt(0), central);
    EXPECT_FALSE(first->IsSelected());
    EXPECT_EQ(int32_t(view.backBufferUpdates.size()), repaints);
    EXPECT_TRUE(Consistent());

    // In the document's default format, laid out around its text from the given corner.
    EXPECT_EQ(first->GetText(false), "first line");
    EXPECT_EQ(first->parent, nullptr);
    EXPECT_EQ(first->depth, 0);
    EXPECT_EQ(first->rect.TopLeft(), (tw::Point{100, 200}));
    const CTextLabel* label = first->GetLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_GT(label->rect.Width(), 0);
    EXPECT_TRUE(first->rect.Contains(label->rect.TopLeft()));
    EXPECT_LE(label->rect.right, first->rect.right);
    EXPECT_EQ(label->format.transparent, 1);
    EXPECT_EQ(label->editor.pointSize, 14);
    const CNodeShape* shape = first->GetNodeShape();
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->shapeKind, document.style.nodeFormat.shapeKind);
    EXPECT_EQ(shape->rect, first->rect);
}

TEST_F(RootTopics, AnImportIntoAnEmptiedSheetStartsTheLists)
{
    NewMap();
    sheet.DeleteContents();
    ASSERT_EQ(sheet.AddRootTopic({0, 0, 0, 0}, ""), 1);
    ASSERT_EQ(sheet.topics.GetSize(), 1);
    EXPECT_EQ(sheet.GetRootTopic(0), sheet.topics.GetAt(0));
    EXPECT_EQ(sheet.GetTopLevelTopicFromEnd(0), sheet.topics.GetAt(0));
    EXPECT_TRUE(sheet.selection.IsEmpty());
    EXPECT_TRUE(Consistent());
}

} // namespace
