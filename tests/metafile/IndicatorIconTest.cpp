// Indicator icons: their records, their place in the owner's row, clones, and the installed pictures.
#include "MetafileTestSupport.h"
#include "model/IndicatorIcon.h"
#include "model/TextLabel.h"
#include "platform/BinaryStream.h"
#include "support/TestImages.h"
#include "support/TreeFixture.h"

#include <QBuffer>
#include <QDir>
#include <gtest/gtest.h>

namespace {

// Builds topics holding small indicator parts and checks what survives writing, reading, layout
// and cloning. The fixture's helper gives an indicator a 13 by 13 picture, a kind and a value and
// adds it to its topic's part list, so a test starts with something to write and a place in a row.
// Written records go back in through the topic's reader or straight through an indicator's own
// reader. The last test stands apart: it loads picture files from disk and needs no topic.
struct IndicatorIconTest : TreeFixture {
    std::unique_ptr<tw::EnhancedMetafile> Mark()
    {
        return Record(13, 13, [](QPainter& p) { p.fillRect(QRect(2, 2, 9, 9), Qt::red); });
    }
    CIndicatorIcon* Indicator(CTopic* topic, uint16_t kind, int16_t value)
    {
        auto* icon = new CIndicatorIcon(&view, topic);
        icon->SetMetafile(Mark());
        icon->kind = kind;
        icon->value = value;
        topic->parts.AddUnique(icon);
        return icon;
    }
};

} // namespace

TEST_F(IndicatorIconTest, RecordRoundTripsThroughThePartTreeReader)
{
    CTopic* source = Root({0, 0, 120, 40});
    CIndicatorIcon* icon = Indicator(source, KIND_ICON_INDICATOR, 42);
    icon->SetRect(30, 13, 43, 26);
    QByteArray data;
    {
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        tw::BinaryWriter out(buffer);
        EXPECT_EQ(icon->WriteRecord(out), CIndicatorIcon::kFieldLength);
    }
    CTopic* target = Root({0, 0, 120, 40});
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    tw::BinaryReader in(buffer);
    uint16_t count = 1;
    ASSERT_EQ(target->ReadParts(in, count), 1);
    EXPECT_TRUE(in.AtEnd());
    ASSERT_EQ(target->parts.GetSize(), 1);
    auto* read = dynamic_cast<CIndicatorIcon*>(target->parts.ItemAt<CMapObject>(0));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->kind, KIND_ICON_INDICATOR);
    EXPECT_EQ(read->value, 42);
    EXPECT_EQ(read->metafile->Bytes(), icon->metafile->Bytes());
    // Reading has an effect on the topic too: the value of an icon indicator ends up as a set
    // flag, here number 42.
    EXPECT_EQ(target->GetIconFlag(42), 1);
}

TEST_F(IndicatorIconTest, EmptyIndicatorWritesNothingAndAWrongFieldLengthFails)
{
    CIndicatorIcon empty(&view, nullptr);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    tw::BinaryWriter out(buffer);
    EXPECT_EQ(empty.WriteRecord(out), 0);
    EXPECT_TRUE(data.isEmpty());

    CIndicatorIcon icon(&view, nullptr);
    icon.kind = KIND_NOTE_INDICATOR;
    icon.SetMetafile(Mark());
    // The result counts the fixed fields at the end of the record, not the kind tag, the picture
    // or the length field before them.
    ASSERT_EQ(icon.WriteRecord(out), 18);
    buffer.close();
    for (int32_t length : {18, 17, 19, 0}) {
        QByteArray bytes = data.mid(2); // past the kind tag
        // The last 22 bytes are the four-byte length and the 18 bytes it announces, so the length
        // can be found without knowing the picture's size. It is overwritten low byte first; 18
        // itself is among the cases to show that the patching alone does no harm.
        const qsizetype field = bytes.size() - 22;
        for (int i = 0; i < 4; ++i)
            bytes[field + i] = char(uint32_t(length) >> (8 * i));
        QBuffer reading(&bytes);
        reading.open(QIODevice::ReadOnly);
        tw::BinaryReader in(reading);
        CIndicatorIcon back(&view, nullptr);
        EXPECT_EQ(back.ReadRecord(in), length == 18 ? 18 : -1) << length;
    }
}

TEST_F(IndicatorIconTest, IndicatorsLineUpAfterTheLabelPassingOverTheBody)
{
    CTopic* topic = Root({100, 50, 300, 90});
    // The row depends on which parts the topic holds, so it has to start out empty.
    ASSERT_EQ(topic->parts.GetSize(), 0);
    auto* body = new CMetafilePart(&view, topic);
    body->SetRect(0, 0, 60, 40);
    topic->parts.AddUnique(body);
    auto* label = new CTextLabel(&view, topic);
    label->SetRect(0, 0, 80, 20);
    topic->parts.AddUnique(label);
    CIndicatorIcon* first = Indicator(topic, KIND_HYPERLINK_INDICATOR, 1);
    CIndicatorIcon* second = Indicator(topic, KIND_NOTE_INDICATOR, 0);
    second->SetRect(5, 6, 18, 19);
    // The second indicator is laid out first on purpose: its place must not depend on its
    // neighbour having been laid out already.
    second->LayoutRect({});
    first->LayoutRect({});
    // The topic starts at 100 and the label is 80 wide; one pixel of gap gives 181, and 13 more
    // end at 194. The next starts at 195. The 60 of the body are not added. Vertically, 50 + (40 -
    // 13) / 2 gives 63 in whole numbers.
    EXPECT_EQ(first->GetRect(), (tw::Rect{181, 63, 194, 76}));
    EXPECT_EQ(second->GetRect(), (tw::Rect{195, 63, 208, 76}));
    // Layout moves the part's rectangle but leaves the one set beforehand in baseRect.
    EXPECT_EQ(second->baseRect, (tw::Rect{5, 6, 18, 19}));
}

TEST_F(IndicatorIconTest, CloneOfANoteIndicatorKeepsKindValueAndPicture)
{
    CTopic* source = Root({0, 0, 100, 40});
    CTopic* target = Root({0, 100, 100, 140});
    CIndicatorIcon* icon = Indicator(source, KIND_NOTE_INDICATOR, 7);
    icon->CloneInto(target);
    ASSERT_EQ(target->parts.GetSize(), 1);
    auto* clone = dynamic_cast<CIndicatorIcon*>(target->parts.ItemAt<CMapObject>(0));
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->kind, KIND_NOTE_INDICATOR);
    EXPECT_EQ(clone->value, 7);
    EXPECT_EQ(clone->owner, target);
    EXPECT_EQ(clone->metafile->Bytes(), icon->metafile->Bytes());
}

TEST(IndicatorPictures, InstalledPicturesAre13By13AndDrawSomething)
{
    const QDir icons(QStringLiteral(TW_STAGE_ICONS));
    const char* names[] = {"Hyper.emf", "DHyper.emf", "note.emf", "schedule.emf"};
    QImage sheet = WhiteImage(4 * 60, 60);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 4; ++i) {
        CMetafilePart part(nullptr, nullptr);
        ASSERT_TRUE(part.LoadFromFile(icons.filePath(QLatin1String(names[i])))) << names[i];
        EXPECT_EQ(part.GetRect(), (tw::Rect{0, 0, 13, 13})) << names[i];
        // Cells are 60 pixels apart with a margin of 4, so picture 2 lies at 124 to 176 and the
        // ink check cannot pick up a neighbour's drawing.
        part.metafile->Play(painter, QRectF(4 + i * 60, 4, 52, 52));
        EXPECT_TRUE(HasInk(sheet, QRect(4 + i * 60, 4, 52, 52))) << names[i];
    }
    painter.end();
    sheet.save(QStringLiteral("indicator-icons.png"));
}
