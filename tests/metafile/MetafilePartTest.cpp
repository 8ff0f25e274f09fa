// Metafile parts: their records, loading, the part-tree reader, export and the recorder's frames.
#include "MetafileTestSupport.h"
#include "model/MetafilePart.h"
#include "model/MetafileRecorder.h"
#include "platform/BinaryStream.h"
#include "platform/DeviceContext.h"
#include "platform/ScreenMetrics.h"
#include "shapes/Orientation.h"
#include "support/TestImages.h"
#include "support/TreeFixture.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Puts metafile parts through their record format, files, cloning and drawing, and checks the
// recorder that makes new pictures. The fixture can build a record body by hand, with counts and
// padding of the test's choosing, and feed it to a part, so damaged and unusual records can be
// tried beside those the part writes itself. Bodies begin after the two-byte kind tag, which the
// part-tree reader consumes; a part's own reader expects it gone. Most checks compare the
// metafile's bytes before and after.
struct MetafilePartTest : TreeFixture {
    // The bytes being read are kept here because a buffer needs an array it may modify, while the
    // tests pass constant ones. Each use replaces the previous content.
    QByteArray data;

    std::unique_ptr<tw::EnhancedMetafile> Stripes()
    {
        // Forty stripes that differ only in their position give long runs of similar records,
        // which compress well.
        return Record(96, 96, [](QPainter& p) {
            for (int i = 0; i < 40; ++i)
                p.fillRect(QRect(i * 2, 0, 1, 96), QColor(0, 0, 200));
        });
    }

    // The body of a metafile record (after its kind) with the given stored bytes.
    static QByteArray Body(uint32_t n, const std::vector<uint8_t>& stored, uint8_t flag, uint8_t orientation,
                           int32_t extra = 0)
    {
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        tw::BinaryWriter w(buffer);
        // The length leaves out its own four bytes. Ten covers the two counts, the flag and the
        // orientation: 100 stored bytes with 7 extra announce 117.
        w.WriteI32(int32_t(10 + stored.size()) + extra);
        w.WriteU32(n);
        w.WriteU32(uint32_t(stored.size()));
        w.WriteU8(flag);
        w.Write(stored.data(), int64_t(stored.size()));
        w.WriteU8(orientation);
        // The filler lies after the orientation but inside the announced length, as fields added
        // to the end of a record would.
        for (int32_t i = 0; i < extra; ++i)
            w.WriteU8(0xEE);
        return out;
    }

    // Returns what the part's reader returns: the body length on success, 0 or -1 otherwise.
    int32_t ReadBody(CMetafilePart& part, const QByteArray& body)
    {
        data = body;
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        tw::BinaryReader in(buffer);
        return part.ReadRecord(in);
    }
};

} // namespace

TEST_F(MetafilePartTest, RecordIsCompressedOnlyWhenThatIsSmaller)
{
    struct Case {
        const char* what;
        std::unique_ptr<tw::EnhancedMetafile> metafile;
        uint8_t flag;
    };
    Case cases[] = {{"repetitive drawing", Stripes(), 1}, {"tiny metafile", Record(4, 4, [](QPainter&) {}), 0}};
    for (Case& c : cases) {
        ASSERT_TRUE(c.metafile) << c.what;
        // The bytes are copied out first because the metafile is moved into the part two lines
        // further down.
        const std::vector<uint8_t> bits = c.metafile->Bytes();
        CMetafilePart part(&view, nullptr);
        part.SetMetafile(std::move(c.metafile));
        part.SetOrientation(5);
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        tw::BinaryWriter w(buffer);
        const int32_t length = part.WriteRecord(w);
        // The six bytes are the two of the kind tag and the four of the length.
        ASSERT_EQ(out.size(), 6 + length) << c.what;
        EXPECT_EQ(uint8_t(out[0]), KIND_METAFILE);
        // Low byte first. The top byte is widened to unsigned before the shift, since as a plain
        // int it could run into the sign bit. The uncompressed count is at 6, the stored count at
        // 10 and the flag at 14.
        const uint32_t n = uint8_t(out[6]) | uint8_t(out[7]) << 8 | uint8_t(out[8]) << 16 | uint32_t(uint8_t(out[9])) << 24;
        const uint32_t s = uint8_t(out[10]) | uint8_t(out[11]) << 8 | uint8_t(out[12]) << 16 | uint32_t(uint8_t(out[13])) << 24;
        EXPECT_EQ(n, bits.size()) << c.what;
        EXPECT_EQ(uint8_t(out[14]), c.flag) << c.what;
        EXPECT_EQ(length, int32_t(10 + s)) << c.what;
        // Flag 0 means the bytes are stored as they are, so both counts agree; flag 1 is worth
        // having only when the stored count is lower.
        if (c.flag == 0)
            EXPECT_EQ(s, n) << c.what;
        else
            EXPECT_LT(s, n) << c.what;

        CMetafilePart back(&view, nullptr);
        // The first two bytes are the kind tag, which the reader does not expect.
        EXPECT_EQ(ReadBody(back, out.mid(2)), length) << c.what;
        ASSERT_TRUE(back.metafile) << c.what;
        EXPECT_EQ(back.metafile->Bytes(), bits) << c.what;
        EXPECT_EQ(back.orientation, 5) << c.what;
    }
}

TEST_F(MetafilePartTest, EmptyPartWritesNothingAndExportsNothing)
{
    CMetafilePart part(&view, nullptr);
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    tw::BinaryWriter w(buffer);
    EXPECT_EQ(part.WriteRecord(w), 0);
    EXPECT_TRUE(out.isEmpty());
    QTemporaryDir dir;
    EXPECT_EQ(part.ExportToEmf(dir.filePath(QStringLiteral("x.emf"))), 0);
    // Exporting an empty part must not leave an empty file behind.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.emf"))));

    part.SetMetafile(Stripes());
    EXPECT_EQ(part.ExportToEmf(dir.filePath(QStringLiteral("x.emf"))), 1);
    QFile file(dir.filePath(QStringLiteral("x.emf")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    EXPECT_EQ(std::vector<uint8_t>(written.begin(), written.end()), part.metafile->Bytes());
}

TEST_F(MetafilePartTest, WindowsMetafileBitsAreReadThroughTheirConversions)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> bits;
    };
    const Case cases[] = {{"placeable", PlaceableBlueRectangle()}, {"plain", BlueRectangleWmf(true)}};
    for (const Case& c : cases) {
        CMetafilePart part(&view, nullptr);
        // The flag is 0, so the bits reach the part uncompressed and it has to tell by their
        // content which kind of metafile they are.
        const QByteArray body = Body(uint32_t(c.bits.size()), c.bits, 0, 0);
        EXPECT_EQ(ReadBody(part, body), int32_t(10 + c.bits.size())) << c.what;
        ASSERT_TRUE(part.metafile) << c.what;
        QImage image = WhiteImage(50, 25);
        {
            QPainter painter(&image);
            part.metafile->Play(painter, QRectF(0, 0, 50, 25));
        }
        // The middle pixel lies inside the blue rectangle in both cases, since it covers the
        // middle of the window or box.
        EXPECT_EQ(image.pixel(25, 12), qRgb(0, 0, 255)) << c.what;
    }
    // The placeable header's box at its units per inch: one inch by half an inch.
    CMetafilePart part(&view, nullptr);
    const std::vector<uint8_t> placeable = PlaceableBlueRectangle();
    ReadBody(part, Body(uint32_t(placeable.size()), placeable, 0, 0));
    ASSERT_TRUE(part.metafile);
    EXPECT_EQ(part.metafile->Header().frame, (tw::Rect{0, 0, 2540, 1270}));
}

TEST_F(MetafilePartTest, LongerBodyIsSkippedSoTheNextRecordReads)
{
    const auto metafile = Stripes();
    // The 7 filler bytes are counted in the length, the four letters after them are not.
    const QByteArray body = Body(uint32_t(metafile->Bytes().size()), metafile->Bytes(), 0, 2, 7) + QByteArray("NEXT");
    data = body;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    tw::BinaryReader in(buffer);
    CMetafilePart part(&view, nullptr);
    // The result includes the filler. A reader that stopped after the orientation would find 0xEE
    // bytes where the next record should start.
    EXPECT_EQ(part.ReadRecord(in), int32_t(10 + metafile->Bytes().size() + 7));
    std::string next;
    ASSERT_TRUE(in.ReadBytes(next, 4));
    EXPECT_EQ(next, "NEXT");
}

TEST_F(MetafilePartTest, DamagedRecordsFailWithoutReadingPastTheirBuffers)
{
    const std::vector<uint8_t> bits = Stripes()->Bytes();
    CMetafilePart part(&view, nullptr);
    // Zero body length; stored count past the body; stored count above the uncompressed count.
    EXPECT_EQ(ReadBody(part, QByteArray(4, '\0')), -1);
    QByteArray lying = Body(uint32_t(bits.size()), bits, 0, 0);
    // Byte 10 is the third byte of the stored count, which starts at 8. Setting it to 0xFF raises
    // the count to at least 16711680, far past the body.
    lying[10] = char(0xFF);
    EXPECT_EQ(ReadBody(part, lying), -1);
    std::vector<uint8_t> longer = bits;
    // Here the stored count is 100 above the uncompressed one, yet the record is read: the surplus
    // is left out of the metafile and the whole body still counts as consumed.
    longer.resize(bits.size() + 100, 0);
    EXPECT_EQ(ReadBody(part, Body(uint32_t(bits.size()), longer, 0, 0)), int32_t(10 + longer.size()));
    ASSERT_TRUE(part.metafile);
    EXPECT_EQ(part.metafile->Bytes(), bits);
    // Bytes that are no metafile of any kind, and a body cut short.
    EXPECT_EQ(ReadBody(part, Body(100, std::vector<uint8_t>(100, 0x41), 0, 0)), 0);
    // The part still held a good metafile from the read before, so this also shows that the old
    // content does not outlive a failed read. Bytes of an unknown kind give 0, while a body that
    // cannot be read in full gives -1.
    EXPECT_FALSE(part.metafile);
    EXPECT_EQ(ReadBody(part, Body(uint32_t(bits.size()), bits, 0, 0).left(200)), -1);
}

TEST_F(MetafilePartTest, FewerThan44BytesAreNeverAnEnhancedMetafile)
{
    const std::vector<uint8_t> bits = Stripes()->Bytes();
    CMetafilePart part(&view, nullptr);
    // The signature takes bytes 40 to 43, so 43 bytes cannot hold all of it.
    EXPECT_FALSE(part.MetafileFromBits(std::span(bits).first(43)));
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("short.emf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bits.data()), 43);
    file.close();
    // A metafile is put in first so that the failed load has something to remove.
    part.SetMetafile(Stripes());
    EXPECT_FALSE(part.LoadFromFile(file.fileName()));
    EXPECT_FALSE(part.metafile); // the old content went first
}

TEST_F(MetafilePartTest, LoadedFileSizesThePartAndReadPartTakesItsOwnersRectangle)
{
    QTemporaryDir dir;
    const auto metafile = Stripes();
    QFile file(dir.filePath(QStringLiteral("stripes.emf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(metafile->Bytes().data()), qsizetype(metafile->Bytes().size()));
    // Closing writes out what is still buffered; the part opens the file by its name and must find
    // all of it.
    file.close();
    CMetafilePart loaded(&view, nullptr);
    loaded.SetRect(10, 20, 11, 21);
    ASSERT_TRUE(loaded.LoadFromFile(file.fileName()));
    // The top-left corner stays and the size comes from the picture: 10 + 96 = 106 and 20 + 96 =
    // 116.
    EXPECT_EQ(loaded.GetRect(), (tw::Rect{10, 20, 106, 116}));

    CTopic* topic = Root({100, 200, 300, 260});
    CMetafilePart part(&view, topic);
    ASSERT_GT(ReadBody(part, Body(uint32_t(metafile->Bytes().size()), metafile->Bytes(), 0, 0)), 0);
    // A part read from a record ignores the 96 by 96 of its picture and takes the rectangle of the
    // topic it belongs to, in both of its rectangles.
    EXPECT_EQ(part.GetRect(), (tw::Rect{100, 200, 300, 260}));
    EXPECT_EQ(part.baseRect, (tw::Rect{100, 200, 300, 260}));
}

TEST_F(MetafilePartTest, PartTreeReaderPutsAMetafilePartFirst)
{
    CTopic* topic = Root({0, 0, 100, 40});
    const auto metafile = Stripes();
    QByteArray run;
    // The kind tag is two bytes, low byte first.
    run.append(char(KIND_METAFILE)).append('\0');
    run.append(Body(uint32_t(metafile->Bytes().size()), metafile->Bytes(), 0, 0));
    data = run;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    tw::BinaryReader in(buffer);
    const int32_t before = topic->parts.GetSize();
    uint16_t count = 1;
    EXPECT_EQ(topic->ReadParts(in, count), 1);
    ASSERT_EQ(topic->parts.GetSize(), before + 1);
    // The part is looked for at index 0, in front of whatever the topic held before.
    auto* part = dynamic_cast<CMetafilePart*>(static_cast<CMapObject*>(topic->parts.GetAt(0)));
    ASSERT_TRUE(part);
    EXPECT_EQ(part->metafile->Bytes(), metafile->Bytes());
}

TEST_F(MetafilePartTest, CloneCopiesMetafileOrientationAndRectangles)
{
    CTopic* topic = Root({0, 0, 100, 40});
    CMetafilePart part(&view, nullptr);
    part.SetMetafile(Stripes());
    // A turn and a flip do not commute, so exchanging these two calls would ask for a different
    // orientation.
    part.ComposeOrientation(ORIENT_TURN_RIGHT);
    part.ComposeOrientation(ORIENT_FLIP_HORIZONTAL);
    EXPECT_EQ(part.orientation, 5);
    const int32_t before = topic->parts.GetSize();
    part.CloneInto(topic);
    ASSERT_EQ(topic->parts.GetSize(), before + 1);
    // Unlike a part that is read, a clone goes to the end of the list.
    auto* clone = dynamic_cast<CMetafilePart*>(static_cast<CMapObject*>(topic->parts.GetAt(before)));
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->owner, topic);
    EXPECT_EQ(clone->orientation, 5);
    EXPECT_EQ(clone->GetRect(), part.GetRect());
    EXPECT_EQ(clone->metafile->Bytes(), part.metafile->Bytes());
    // Equal bytes in a separate object: the clone does not share the original's metafile.
    EXPECT_NE(clone->metafile.get(), part.metafile.get());
}

TEST_F(MetafilePartTest, QuarterTurnDrawsIntoTheExchangedRectangle)
{
    CMetafilePart part(&view, nullptr);
    part.SetMetafile(Record(48, 24, [](QPainter& p) { p.fillRect(QRect(0, 0, 24, 24), Qt::black); }));
    part.SetRect(100, 100, 148, 124);
    QImage image = WhiteImage(200, 200);
    {
        // The device context is closed by its block before the image is examined.
        tw::DeviceContext dc(&image);
        // The two numbers are where the origin of the view lies, so the part at 100, 100 appears
        // at 50, 50.
        part.Draw(dc, 50, 50);
    }
    EXPECT_EQ(InkBounds(image), QRect(50, 50, 24, 24));
    // The exchanged rectangle runs from 62 to 86 across and 38 to 86 down. The black half takes 62
    // to 74 of it, and the turn brings that to 50 to 62 down and 50 to 98 across.
    part.SetOrientation(1);
    image = WhiteImage(200, 200);
    {
        tw::DeviceContext dc(&image);
        part.Draw(dc, 50, 50);
    }
    // Stretched into the 24 by 48 rectangle about the centre (74, 62) and turned right, the picture fills
    // the part again; its left half, squeezed to 12 by 48, now lies across the top.
    EXPECT_EQ(InkBounds(image), QRect(50, 50, 48, 12));
}

TEST(MetafileRecorder, FramesAreInHundredthsOfAMillimetre)
{
    const tw::ReferenceDevice screen{{1024, 768}, {320000, 240000}};
    // 320000 micrometres over 1024 pixels are 312.5 for each, so 96 pixels make 30000 micrometres,
    // or 3000 hundredths of a millimetre.
    EXPECT_EQ(CMetafileRecorder::FrameFromPixels({0, 0, 96, 48}, screen), (tw::Rect{0, 0, 3000, 1500}));

    // Without a screen there is no device to record for, and Begin reports 0.
    EXPECT_EQ(CMetafileRecorder(nullptr, 0, 0, 10, 10).Begin(), 0);
    const QScreen* primary = QGuiApplication::primaryScreen();
    // An empty rectangle leaves the frame to the drawing. The bounds include the last pixel, so 10
    // to 29 is 20 wide.
    CMetafileRecorder empty(primary, 0, 0, 0, 0);
    ASSERT_EQ(empty.Begin(), 1);
    empty.GetDC()->FillSolidRect({10, 10, 30, 20}, 0);
    const auto drawn = empty.End();
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->Header().bounds, (tw::Rect{10, 10, 29, 19}));
    EXPECT_EQ(drawn->Width(), 20);

    CMetafileRecorder framed(primary, 0, 0, 96, 48);
    ASSERT_EQ(framed.Begin(), 1);
    // Computed from the actual screen, because its size and resolution differ from one machine to
    // the next.
    const tw::Rect expected = CMetafileRecorder::FrameFromPixels({0, 0, 96, 48}, tw::ScreenReferenceOf(primary));
    EXPECT_EQ(framed.rect, expected);
    // Nothing has been drawn, yet the given frame must come through unchanged.
    const auto recorded = framed.End();
    ASSERT_TRUE(recorded);
    EXPECT_EQ(recorded->Header().frame, expected);
}
