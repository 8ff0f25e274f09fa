/*
 * Checks a picture part from loading through its document record to turning, drawing, exporting
 * and copying. Loading a file leaves both a decoded image and the file's bytes in the part; the
 * record's encoding follows the image's format, and reading restores image, bytes and orientation.
 * Written gives a record with its two-byte kind tag, whereas ReadBody and RecordBody work on what
 * follows the tag. The 40 by 20 test image has a different colour in each quarter, which shows how
 * it was turned.
 */
#include "PictureTestSupport.h"

#include "model/ProgramState.h"
#include "platform/DeviceContext.h"
#include "platform/MemoryZip.h"
#include "shapes/Orientation.h"
#include "support/StandInObjects.h"
#include "support/TestImages.h"

#include <QFileInfo>
#include <QImageReader>

#include <memory>

using namespace picture_test;

namespace {

// Goes through a real file, so the part has file bytes as well as an image. A failed load is
// reported under the file's name, and the part is returned all the same.
std::unique_ptr<CPicturePart> Holding(const QByteArray& file, const QTemporaryDir& dir, const QString& name)
{
    auto part = std::make_unique<CPicturePart>();
    EXPECT_NE(part->LoadFromFile(WriteFile(dir, name, file)), nullptr) << name.toStdString();
    return part;
}

// The stored bytes of a record the part writes, after checking its framing.
QByteArray StoredBytes(CPicturePart& part)
{
    int32_t length = 0;
    QByteArray record = Written(part, &length);
    QBuffer buffer(&record);
    buffer.open(QIODevice::ReadOnly);
    tw::BinaryReader in(buffer);
    int16_t tag = 0;
    int32_t l = 0;
    uint32_t n = 0, s = 0;
    // Starts at 9, neither of the two flag values in use, so a read that stops early cannot pass
    // for an uncompressed record.
    uint8_t flag = 9;
    EXPECT_TRUE(in.ReadI16(tag) && in.ReadI32(l) && in.ReadU32(n) && in.ReadU32(s) && in.ReadU8(flag));
    EXPECT_EQ(tag, KIND_PICTURE);
    EXPECT_EQ(l, length);
    // The length counts what follows it: two counts of 4 bytes, the flag, the s stored bytes and
    // the orientation byte, so 4 + 4 + 1 + s + 1 = 10 + s.
    EXPECT_EQ(int64_t(l), 10 + int64_t(s));
    EXPECT_EQ(n, s);
    EXPECT_EQ(flag, 0);
    // The 6 covers the 2 byte tag and the 4 byte length, which the length does not include.
    EXPECT_EQ(record.size(), 6 + l);
    EXPECT_EQ(uint8_t(record.back()), part.orientation);
    // The stored bytes start at 15: tag 2, length 4, two counts 8, flag 1.
    return record.mid(15, qsizetype(s));
}

} // namespace

TEST(PicturePart, LoadsAFileKeepingItsBytesAndCorner)
{
    QTemporaryDir dir;
    const QByteArray png = Encoded(Quartered(), "png");
    CPicturePart part;
    part.rect = {5, 7, 9, 9};
    ASSERT_NE(part.LoadFromFile(WriteFile(dir, "q.png", png)), nullptr);
    EXPECT_EQ(part.imageBytes, png);
    EXPECT_EQ(part.imageByteCount, uint32_t(png.size()));
    // The corner 5, 7 stays and the size comes from the image: 5 + 40 = 45 and 7 + 20 = 27.
    EXPECT_EQ(part.rect, (tw::Rect{5, 7, 45, 27}));
    EXPECT_EQ(part.GetImageSize(), (tw::Size{40, 20}));
    EXPECT_EQ(part.kind, KIND_PICTURE);

    // A file that is missing, or holds no picture, leaves the part empty.
    EXPECT_EQ(part.LoadFromFile(dir.filePath("missing.png")), nullptr);
    EXPECT_EQ(part.GetImage(), nullptr);
    EXPECT_TRUE(part.imageBytes.isEmpty());
    EXPECT_EQ(part.GetImageSize(), (tw::Size{0, 0}));
    // Loaded again so that the next failure has a picture to clear. A failed load drops the old
    // image and its bytes and does not fall back on them.
    ASSERT_NE(part.LoadFromFile(WriteFile(dir, "q.png", png)), nullptr);
    EXPECT_EQ(part.LoadFromFile(WriteFile(dir, "notes.png", "just some text")), nullptr);
    EXPECT_EQ(part.GetImage(), nullptr);
    EXPECT_EQ(part.imageByteCount, 0u);
}

// PNG, GIF and ICO files are stored as PNG, TIFF stays TIFF, and BMP and JPEG are stored as JPEG.
// The first bytes of the stored data tell which encoder ran.
TEST(PicturePart, RecordEncoderFollowsTheFormatThePictureCameIn)
{
    QTemporaryDir dir;
    const QImage image = Quartered();
    struct Case {
        const char* name;
        QByteArray file;
        QByteArray signature;
    };
    // The signatures are given with their lengths because the TIFF one ends in a zero byte, which
    // a plain C string would drop.
    const QByteArray png("\x89PNG", 4);
    const QByteArray jpeg("\xFF\xD8\xFF", 3);
    const Case cases[] = {
        {"a.png", Encoded(image, "png"), png},
        {"a.gif", TinyGif(), png},
        {"a.ico", Encoded(image, "ico"), png},
        {"a.tif", Encoded(image, "tiff"), QByteArray("II*\0", 4)},
        {"a.bmp", Encoded(image, "bmp"), jpeg},
        {"a.jpg", Encoded(image, "jpeg"), jpeg},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto part = Holding(c.file, dir, c.name);
        const QByteArray stored = StoredBytes(*part);
        EXPECT_TRUE(stored.startsWith(c.signature));
        // The block in memory stays the file as loaded.
        EXPECT_EQ(part->imageBytes, c.file);
    }

    // A bitmap made in memory has no file format: it is stored as a JPEG.
    CPicturePart made;
    // The image is given without a raw format, and the part has no file bytes to fall back on.
    ASSERT_NE(made.SetImage(std::make_unique<tw::RasterImage>(tw::RasterImage{image})), nullptr);
    EXPECT_TRUE(StoredBytes(made).startsWith(jpeg));
    EXPECT_EQ(made.rect, (tw::Rect{0, 0, 40, 20}));
}

TEST(PicturePart, BitmapComesBackFromTheDocumentAsJpeg)
{
    QTemporaryDir dir;
    auto part = Holding(Encoded(Quartered(), "bmp"), dir, "q.bmp");
    part->orientation = 6;
    QByteArray record = Written(*part);
    StandInTopic owner(nullptr, {100, 100, 300, 200});
    CPicturePart read(nullptr, &owner);
    // The tag is cut off, as ReadBody starts at the length. The result is the record's length
    // field, thus the record's size less the 2 byte tag and the 4 byte length.
    EXPECT_EQ(ReadBody(read, record.mid(2)), record.size() - 6);
    ASSERT_NE(read.GetImage(), nullptr);
    EXPECT_EQ(read.GetImage()->rawFormat, tw::ImageRawFormat::Jpeg);
    EXPECT_EQ(read.GetImageSize(), (tw::Size{40, 20}));
    EXPECT_EQ(read.orientation, 6);
    // The quarters survive a quality-90 JPEG well enough to tell apart.
    EXPECT_EQ(qRed(read.GetImage()->pixels.pixel(5, 5)) > 200, true);
    EXPECT_EQ(qBlue(read.GetImage()->pixels.pixel(35, 5)) > 200, true);
    // Whatever the picture's size, it takes its owner's rectangle.
    EXPECT_EQ(read.rect, (tw::Rect{100, 100, 300, 200}));
    EXPECT_EQ(read.baseRect, (tw::Rect{100, 100, 300, 200}));
}

TEST(PicturePart, NoImageMeansNoRecord)
{
    CPicturePart empty;
    // Starts at -1, so the 0 below must have been written by the call.
    int32_t result = -1;
    EXPECT_TRUE(Written(empty, &result).isEmpty());
    EXPECT_EQ(result, 0);
}

// With the flag at 1, the first count is the size after inflating and the second the size of the
// archive in the record. The result still follows the archive, 10 + s, while the part ends up with
// the inflated bytes.
TEST(PicturePart, ZippedRecordInflatesToThePicture)
{
    const QByteArray bmp = Encoded(Quartered(), "bmp");
    const auto archive = tw::ZipSingleItem(
        "picture", {reinterpret_cast<const std::uint8_t*>(bmp.constData()), size_t(bmp.size())});
    ASSERT_TRUE(archive);
    const QByteArray zipped(reinterpret_cast<const char*>(archive->data()), qsizetype(archive->size()));
    const uint32_t s = uint32_t(zipped.size());
    // If the archive were no smaller than the bitmap, the two counts would no longer tell the
    // inflated size from the stored one.
    ASSERT_LT(s, uint32_t(bmp.size())) << "the test picture must compress";

    CPicturePart part;
    EXPECT_EQ(ReadBody(part, RecordBody(int32_t(10 + s), uint32_t(bmp.size()), s, 1, zipped, 3)), int32_t(10 + s));
    ASSERT_NE(part.GetImage(), nullptr);
    EXPECT_EQ(part.imageBytes, bmp);
    EXPECT_EQ(part.imageByteCount, uint32_t(bmp.size()));
    EXPECT_EQ(part.GetImage()->rawFormat, tw::ImageRawFormat::Bmp);
    EXPECT_EQ(part.GetImage()->pixels.pixel(30, 15), kYellow);
    EXPECT_EQ(part.orientation, 3);

    // An archive that does not open leaves the stored bytes: the record still reads, without a picture.
    QByteArray broken = zipped;
    // An archive begins with the letter P, so changing the first byte keeps it from opening while
    // the length stays right.
    broken[0] = 'X';
    EXPECT_EQ(ReadBody(part, RecordBody(int32_t(10 + s), uint32_t(bmp.size()), s, 1, broken)), int32_t(10 + s));
    // The part still had the yellow-cornered picture from the read before, so this also shows that
    // a read clears the old image.
    EXPECT_EQ(part.GetImage(), nullptr);
    EXPECT_EQ(part.imageBytes, broken);
}

TEST(PicturePart, RecordWithoutPictureBytesReadsAsEmptyPicture)
{
    // What a failed encoder leaves: N = S = 0.
    CPicturePart part;
    // The length of 10 is the smallest that works: two counts, the flag and the orientation byte
    // with nothing stored.
    EXPECT_EQ(ReadBody(part, RecordBody(10, 0, 0, 0, {})), 10);
    EXPECT_EQ(part.GetImage(), nullptr);
}

// Damage to the framing gives -1 and an empty part. That differs from stored bytes that merely
// fail to open as an archive, where the record still reads and the part keeps them.
TEST(PicturePart, DamagedRecordsFail)
{
    const QByteArray png = Encoded(Quartered(), "png");
    const uint32_t s = uint32_t(png.size());
    const int32_t l = int32_t(10 + s);
    // The rows start from this record, which is right in every field, so that a single change is
    // what makes them fail. It begins with the length, without the tag.
    const QByteArray good = RecordBody(l, s, s, 0, png);
    struct Case {
        const char* what;
        QByteArray body;
    };
    // Cutting to 4 bytes leaves just the length, and to 7 ends inside the first count. In the row
    // with the huge stored count, 10 + 0x7FFFFFF0 is 0x7FFFFFFA, which still fits an int32_t;
    // length and count agree there, and the missing data is what fails.
    const Case cases[] = {
        {"zero length", RecordBody(0, s, s, 0, png)},
        {"negative length", RecordBody(-5, s, s, 0, png)},
        {"length beyond the stored bytes", RecordBody(l + 1, s, s, 0, png)},
        {"length short of them", RecordBody(l - 1, s, s, 0, png)},
        {"no orientation byte", good.left(good.size() - 1)},
        {"stored bytes cut short", good.left(good.size() - 40)},
        {"cut inside the counts", good.left(7)},
        {"nothing after the length", good.left(4)},
        {"stored more than the picture has", RecordBody(l, s - 1, s, 0, png)},
        {"stored count beyond the data", RecordBody(int32_t(10 + 0x7FFFFFF0u), 0xFFFFFFFFu, 0x7FFFFFF0u, 0, png)},
        {"archive claiming more than deflate gives", RecordBody(l, 0xFFFFFFFFu, s, 1, png)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPicturePart part;
        EXPECT_EQ(ReadBody(part, c.body), -1);
        EXPECT_EQ(part.GetImage(), nullptr);
        EXPECT_TRUE(part.imageBytes.isEmpty());
    }
    // A stored picture whose N claims more than it has reads the stored bytes, allocating nothing more.
    CPicturePart part;
    // With the flag at 0 a first count larger than the stored one is let through, and a smaller
    // one fails, as in the row with s - 1. The byte count kept is what was stored.
    EXPECT_EQ(ReadBody(part, RecordBody(l, 0xFFFFFFFFu, s, 0, png)), l);
    EXPECT_EQ(part.imageBytes, png);
    EXPECT_EQ(part.imageByteCount, s);
}

// A command acts on the current state, so four right turns pass 1, 2 and 3 and come back to 0, and
// two equal flips cancel out. SetOrientation replaces the state instead.
TEST(PicturePart, OrientationCommandsCompose)
{
    CPicturePart part;
    std::vector<int> states;
    for (int i = 0; i < 4; ++i) {
        part.ComposeOrientation(ORIENT_TURN_RIGHT);
        states.push_back(part.GetOrientation());
    }
    EXPECT_EQ(states, (std::vector<int>{1, 2, 3, 0}));
    part.ComposeOrientation(ORIENT_FLIP_HORIZONTAL);
    part.ComposeOrientation(ORIENT_FLIP_HORIZONTAL);
    EXPECT_EQ(part.GetOrientation(), 0);
    part.SetOrientation(1);
    part.ComposeOrientation(ORIENT_FLIP_HORIZONTAL);
    // A right turn, then a horizontal flip: state 1 shows green, red over yellow, blue; swapping
    // left and right gives red, green over blue, yellow, which is state 5 in the drawing table
    // below.
    EXPECT_EQ(part.GetOrientation(), 5);
    part.ComposeOrientation(ORIENT_RESET);
    EXPECT_EQ(part.GetOrientation(), 0);
}

namespace {

// The scroll values are passed on to Draw, which subtracts them from the part's rectangle. Ink is
// whatever differs from the white canvas.
QImage Paint(CPicturePart& part, int scrollX = 0, int scrollY = 0)
{
    QImage canvas = WhiteImage(100, 100);
    tw::DeviceContext dc(&canvas);
    part.Draw(dc, scrollX, scrollY);
    return canvas;
}

} // namespace

// The rectangle stays 40 by 20 even for quarter turns, where the image is stretched to fit. State
// 0 has red, blue over green, yellow; state 1 turns it right, so the bottom left green moves to
// the top left. States 4 to 7 are the mirrored ones.
TEST(PicturePart, EveryOrientationFillsThePartsRectangle)
{
    CPicturePart part;
    part.SetImage(std::make_unique<tw::RasterImage>(tw::RasterImage{Quartered()}));
    part.rect = {30, 40, 70, 60};
    // The colours found in the rectangle's top-left, top-right, bottom-left and bottom-right quarters.
    struct Case {
        uint8_t state;
        QRgb tl, tr, bl, br;
    };
    const Case cases[] = {
        {0, kRed, kBlue, kGreen, kYellow},  {1, kGreen, kRed, kYellow, kBlue}, {2, kYellow, kGreen, kBlue, kRed},
        {3, kBlue, kYellow, kRed, kGreen},  {4, kBlue, kRed, kYellow, kGreen}, {5, kRed, kGreen, kBlue, kYellow},
        {6, kGreen, kYellow, kRed, kBlue},  {7, kYellow, kBlue, kGreen, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.state));
        part.SetOrientation(c.state);
        const QImage image = Paint(part);
        // QRect takes a corner and a size, the part's rectangle four edges: 70 - 30 = 40 wide and
        // 60 - 40 = 20 high.
        EXPECT_EQ(InkBounds(image), QRect(30, 40, 40, 20));
        // The quarters meet at 50, 50. The sample points keep 14 pixels from that line across and
        // 6 down, so blending where colours meet cannot affect them.
        EXPECT_EQ(image.pixel(36, 44), c.tl);
        EXPECT_EQ(image.pixel(64, 44), c.tr);
        EXPECT_EQ(image.pixel(36, 56), c.bl);
        EXPECT_EQ(image.pixel(64, 56), c.br);
    }
}

TEST(PicturePart, DrawsAtTheScrollOriginAndNothingWithoutImage)
{
    CPicturePart empty;
    empty.rect = {0, 0, 50, 50};
    EXPECT_FALSE(HasInk(Paint(empty), {}));

    CPicturePart part;
    part.SetImage(std::make_unique<tw::RasterImage>(tw::RasterImage{Quartered()}));
    part.rect = {130, 240, 170, 260};
    // 130 - 100 = 30 and 240 - 200 = 40, with the size unchanged.
    EXPECT_EQ(InkBounds(Paint(part, 100, 200)), QRect(30, 40, 40, 20));

    // Drawn at a place and size of the caller's, the part keeps its own rectangle.
    QImage canvas = WhiteImage(100, 100);
    {
        tw::DeviceContext dc(&canvas);
        // The picture lands at the canvas origin, 80 by 40, wherever the part's own rectangle
        // lies.
        part.DrawAt(dc, 500, 500, 80, 40);
    }
    EXPECT_EQ(InkBounds(canvas), QRect(0, 0, 80, 40));
    // At twice the size, 70, 30 shows the image's point 35, 15, in the yellow quarter.
    EXPECT_EQ(canvas.pixel(70, 30), kYellow);
    EXPECT_EQ(part.rect, (tw::Rect{130, 240, 170, 260}));
}

TEST(PicturePart, PrinterPagesScaleByTheExtents)
{
    // The print zoom belongs to the program and not to the part, so the state is reset before the
    // test and again at its end to keep 50 from reaching other tests.
    Program().Reset();
    CPicturePart part;
    part.SetImage(std::make_unique<tw::RasterImage>(tw::RasterImage{Quartered()}));
    part.rect = {10, 10, 50, 30};
    const auto paintMapped = [&part](bool printing) {
        QImage canvas = WhiteImage(120, 120);
        tw::DeviceContext dc(&canvas, printing);
        dc.SetMapMode(tw::MapMode::Anisotropic);
        // A window of 200 on a viewport of 100 halves lengths: the rectangle at 10, 10 of 40 by 20
        // is drawn at 5, 5 as 20 by 10.
        dc.SetWindowExt(200, 200);
        dc.SetViewportExt(100, 100);
        part.Draw(dc, 0, 0);
        return InkBounds(canvas);
    };
    // The screen's mapping halves the picture; a page prepared at the view's zoom undoes that.
    EXPECT_EQ(paintMapped(false), QRect(5, 5, 20, 10));
    EXPECT_EQ(paintMapped(true), QRect(10, 10, 40, 20));
    // Printed at twice the view's zoom, the page scale doubles once more.
    Program().g_printZoom = 50;
    // The zoom of 50 doubles the corner along with the size: 10, 10 becomes 20, 20 and 40 by 20
    // becomes 80 by 40.
    EXPECT_EQ(paintMapped(true), QRect(20, 20, 80, 40));
    Program().Reset();
}

TEST(PicturePart, ExportsByTheExtension)
{
    QTemporaryDir dir;
    CPicturePart part;
    // An empty part returns 0 before a file is created, so a failed export leaves no empty file
    // behind.
    EXPECT_EQ(part.ExportToFile(dir.filePath("none.png")), 0);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("none.png")));
    part.SetImage(std::make_unique<tw::RasterImage>(tw::RasterImage{Quartered()}));

    struct Case {
        const char* name;
        int32_t result;
        const char* format; // what the written file holds
    };
    // The last extension decides, whatever its case: h.png.txt counts as txt and is refused. An
    // unknown or absent extension gives 0 and writes no file.
    const Case cases[] = {
        {"a.PNG", 1, "png"},   {"b.JPG", 1, "jpeg"}, {"c.jpeg", 1, "jpeg"}, {"d.bmp", 1, "bmp"},
        {"e.TIFF", 1, "tiff"}, {"f.tif", 1, "tiff"}, {"g.xyz", 0, nullptr}, {"noextension", 0, nullptr},
        {"h.png.txt", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(c.name);
        EXPECT_EQ(part.ExportToFile(path), c.result);
        EXPECT_EQ(QFileInfo::exists(path), c.result == 1);
        if (c.format) {
            QImageReader reader(path);
            EXPECT_EQ(reader.format(), QByteArray(c.format));
            EXPECT_EQ(reader.size(), QSize(40, 20));
        }
    }
}

TEST(PicturePart, CopiesAndClonesWithBlockAndOrientation)
{
    QTemporaryDir dir;
    auto source = Holding(Encoded(Quartered(), "png"), dir, "q.png");
    source->rect = {1, 2, 41, 22};
    source->orientation = 4;

    CPicturePart copy;
    copy.CopyFrom(*source);
    EXPECT_EQ(copy.imageBytes, source->imageBytes);
    EXPECT_EQ(copy.imageByteCount, source->imageByteCount);
    EXPECT_EQ(copy.orientation, 4);
    EXPECT_EQ(copy.rect, source->rect);
    ASSERT_NE(copy.GetImage(), nullptr);
    // The copy has an image object of its own with the same pixels, so either part can be deleted
    // or changed without the other.
    EXPECT_NE(copy.GetImage(), source->GetImage());
    EXPECT_EQ(copy.GetImage()->pixels, source->GetImage()->pixels);

    // Copying an empty picture changes nothing.
    CPicturePart empty;
    copy.CopyFrom(empty);
    EXPECT_NE(copy.GetImage(), nullptr);

    // Gives CloneInto a part list to add to. The list holds bare pointers and does not delete
    // them, so the destructor has to, through CMapObject.
    class Holder : public StandInTopic {
    public:
        ~Holder() override
        {
            for (void* entry : parts)
                delete static_cast<CMapObject*>(entry);
        }
        CObjectList* GetPartList() override { return &parts; }
        CObjectList parts;
    } holder;
    source->CloneInto(&holder);
    ASSERT_EQ(holder.parts.GetSize(), 1);
    auto* clone = holder.parts.ItemAt<CPicturePart>(0);
    // The clone belongs to the holder it went into and not to the source's owner, which is null
    // here.
    EXPECT_EQ(clone->owner, &holder);
    EXPECT_EQ(clone->orientation, 4);
    EXPECT_EQ(clone->imageBytes, source->imageBytes);
}

TEST(PicturePart, SizeOperationsKeepTheCorner)
{
    CPicturePart part;
    part.rect = {10, 20, 30, 40};
    EXPECT_EQ(part.SetSize(7, 9), 1);
    // The right and bottom edges follow from the corner: 10 + 7 = 17 and 20 + 9 = 29.
    EXPECT_EQ(part.rect, (tw::Rect{10, 20, 17, 29}));
    int32_t w = 0, h = 0;
    EXPECT_EQ(part.GetSizeOut(w, h), 1);
    EXPECT_EQ(w, 7);
    EXPECT_EQ(h, 9);
    EXPECT_EQ(part.GetSize(), (tw::Size{7, 9}));
}

TEST(PicturePart, BitmapsAndDeviceIndependentBitmapsBecomeThePictureWithoutFileBytes)
{
    CPicturePart part;
    // Leftover bytes from an earlier file. Setting a bitmap has to drop them, or they would no
    // longer match the image.
    part.imageBytes = "old bytes";
    QImage bitmap(30, 20, QImage::Format_RGB32);
    bitmap.fill(Qt::red);
    ASSERT_NE(part.SetFromHBitmap(bitmap), nullptr);
    EXPECT_EQ(part.GetImageSize(), (tw::Size{30, 20}));
    EXPECT_TRUE(part.imageBytes.isEmpty());
    EXPECT_EQ(part.image->rawFormat, tw::ImageRawFormat::MemoryBitmap);

    // A 2 x 1 bitmap of 24-bit pixels, bottom-up: a blue one and a green one, rows padded to 4 bytes.
    std::vector<uint8_t> info(40, 0);
    // Writes lowest byte first, the order the bitmap header uses. At 0 goes the header's own size
    // of 40, at 4 the width and at 8 the height.
    const auto put32 = [&info](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            info[at + size_t(i)] = uint8_t(v >> (8 * i));
    };
    put32(0, 40);
    put32(4, 2);
    put32(8, 1);
    info[12] = 1;  // planes
    info[14] = 24; // bits per pixel
    // Pixels are stored blue, green, red, so FF 0 0 is blue and 0 FF 0 is green. Two pixels take 6
    // bytes, and two more fill the row up to 8.
    const std::vector<uint8_t> bits = {0xFF, 0, 0, 0, 0xFF, 0, 0, 0};
    ASSERT_NE(part.SetFromDib(info, bits), nullptr);
    EXPECT_EQ(part.GetImageSize(), (tw::Size{2, 1}));
    EXPECT_EQ(part.image->pixels.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(part.image->pixels.pixel(1, 0), qRgb(0, 255, 0));

    // Bits that are no bitmap leave the part empty.
    EXPECT_EQ(part.SetFromDib(std::vector<uint8_t>(7, 1), bits), nullptr);
    EXPECT_EQ(part.GetImage(), nullptr);
    EXPECT_EQ(part.SetFromHBitmap(QImage()), nullptr);
}
