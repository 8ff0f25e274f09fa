// The metafile layer: reading and checking enhanced metafiles, playing them, recording them, and
// converting Windows metafiles.
#include "MetafileTestSupport.h"
#include "platform/EmfRecords.h"
#include "platform/WindowsMetafile.h"
#include "support/TestImages.h"

#include <QImage>
#include <QPainterPath>
#include <gtest/gtest.h>

namespace {

// Checks metafiles by what they draw and by what their bytes say. A scene painted directly is
// compared pixel by pixel with the same scene recorded and played back, and further recordings are
// checked for stretching, hatching and header values. Good bytes are then altered, shortened or
// flipped to see that they are refused or at least survived. Windows metafiles go through the
// converter first; its output is read as an enhanced metafile and then measured or played like a
// recording.
void DrawScene(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRectF(10, 10, 60, 40), QColor(200, 30, 30));
    p.setPen(QPen(QColor(20, 20, 160), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(40, 180, 40));
    p.drawEllipse(QRectF(90, 15, 80, 50));
    QPainterPath curve(QPointF(20, 120));
    curve.cubicTo(QPointF(60, 60), QPointF(120, 180), QPointF(180, 110));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 3, Qt::DashLine, Qt::FlatCap));
    p.drawPath(curve);
    // The turn is kept between save and restore so that the image further down is drawn upright at
    // its plain coordinates.
    p.save();
    p.translate(150, 150);
    p.rotate(30);
    p.setPen(QPen(QColor(120, 60, 0), 2));
    p.setBrush(QColor(0, 120, 200));
    p.drawRect(QRectF(-25, -15, 50, 30));
    p.restore();
    // Four by four pixels drawn into 40 by 40 make each source pixel a 10 by 10 square, so the
    // scene covers a stretched image as well.
    QImage checker(4, 4, QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            checker.setPixel(x, y, (x + y) % 2 ? qRgb(250, 200, 0) : qRgb(0, 90, 40));
    p.drawImage(QRectF(20, 150, 40, 40), checker);
}

// How many pixels differ in any channel by more than the tolerance.
int DifferingPixels(const QImage& a, const QImage& b, int tolerance)
{
    // The loops run over the size of the first image, so the second must be at least as large.
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            // A difference equal to the tolerance still passes, and a pixel counts once however
            // many of its channels are off.
            if (std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance ||
                std::abs(qBlue(p) - qBlue(q)) > tolerance)
                ++count;
        }
    return count;
}

QImage Played(const tw::EnhancedMetafile& metafile, QSize size, QRectF target)
{
    QImage image = WhiteImage(size.width(), size.height());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    metafile.Play(painter, target);
    return image;
}

} // namespace

TEST(MetafilePlayback, RecordedDrawingPlaysBackLikeTheDrawingItself)
{
    QImage direct = WhiteImage(200, 200);
    {
        QPainter painter(&direct);
        DrawScene(painter);
    }
    const std::unique_ptr<tw::EnhancedMetafile> metafile = Record(200, 200, DrawScene);
    ASSERT_TRUE(metafile);
    EXPECT_EQ(metafile->Width(), 200);
    EXPECT_EQ(metafile->Height(), 200);
    // The target has the size of the recording, so playback is not scaled and the two images can
    // be compared pixel for pixel.
    const QImage played = Played(*metafile, {200, 200}, QRectF(0, 0, 200, 200));
    played.save(QStringLiteral("metafile-playback.png"));
    // Coordinates are kept to a sixteenth of a pixel: only edge pixels may differ a little.
    EXPECT_LT(DifferingPixels(direct, played, 48), 200 * 200 / 100);
    // The upper limit above is 400 of 40000 pixels. This lower one asks for more than 4000 that
    // differ from white, so two blank images cannot pass as equal.
    EXPECT_GT(DifferingPixels(WhiteImage(200, 200), played, 48), 200 * 200 / 10);
}

TEST(MetafilePlayback, PictureIsStretchedIntoTheTarget)
{
    const auto metafile = Record(48, 24, [](QPainter& p) { p.fillRect(QRect(0, 0, 48, 24), Qt::black); });
    ASSERT_TRUE(metafile);
    // 48 by 24 becomes 60 by 30, a factor of 1.25 both ways, and the ink must fill the target
    // exactly.
    const QImage played = Played(*metafile, {100, 100}, QRectF(10, 20, 60, 30));
    EXPECT_EQ(InkBounds(played), QRect(10, 20, 60, 30));
}

TEST(MetafilePlayback, HatchedBrushesKeepTheirLinesInDevicePixels)
{
    const auto metafile = Record(48, 48, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QBrush(Qt::blue, Qt::CrossPattern));
        p.drawRect(QRect(0, 0, 48, 48));
    });
    ASSERT_TRUE(metafile);
    const QImage played = Played(*metafile, {48, 48}, QRectF(0, 0, 48, 48));
    int blue = 0, white = 0;
    for (int x = 0; x < 48; ++x) {
        // Row 21 has to lie between two horizontal lines of the pattern so that it meets the
        // vertical ones alone. A solid fill, or a row on a horizontal line, would give 48 blue and
        // no white pixels.
        blue += played.pixel(x, 21) == qRgb(0, 0, 255);
        white += played.pixel(x, 21) == qRgb(255, 255, 255);
    }
    EXPECT_GE(blue, 4);
    EXPECT_GE(white, 24);
}

TEST(MetafileHeader, RecordingDescribesItsDeviceBoundsAndFrame)
{
    const auto metafile = Record(40, 30, [](QPainter& p) { p.fillRect(QRect(5, 6, 10, 10), Qt::black); });
    ASSERT_TRUE(metafile);
    const tw::MetafileHeader& h = metafile->Header();
    // Whole-number division drops the fraction: 40 pixels give 1058 hundredths of a millimetre and
    // 30 give 793.
    EXPECT_EQ(h.frame, (tw::Rect{0, 0, 40 * 2540 / 96, 30 * 2540 / 96}));
    EXPECT_EQ(h.device.pixels, (tw::Size{1440, 960}));
    // 1440 pixels over 381 millimetres, which is 15 inches, make the 96 dots per inch checked
    // below.
    EXPECT_EQ(h.device.micrometres, (tw::Size{381000, 254000}));
    EXPECT_LE(h.bounds.left, 5);
    EXPECT_GE(h.bounds.right, 14);
    EXPECT_DOUBLE_EQ(metafile->DpiX(), 96.0);
}

TEST(MetafileHeader, FrameIsWorkedOutFromTheDrawingWhenNoneIsGiven)
{
    // The empty frame asks the device to derive one from what is drawn. The painter is closed by
    // its block before Finish, so that the drawing is complete by then.
    tw::MetafileRecorderDevice device(kTestScreen, {});
    {
        QPainter painter(&device);
        painter.fillRect(QRect(96, 0, 96, 48), Qt::black);
    }
    const auto metafile = device.Finish();
    ASSERT_TRUE(metafile);
    const tw::Rect frame = metafile->Header().frame;
    // Bounds include their last pixel while the frame ends after it: the right edge is (191 + 1) *
    // 2540 / 96 = 5080 and the bottom (47 + 1) * 2540 / 96 = 1270.
    EXPECT_EQ(metafile->Header().bounds, (tw::Rect{96, 0, 191, 47}));
    EXPECT_EQ(frame, (tw::Rect{2540, 0, 5080, 1270}));
    EXPECT_EQ(metafile->Width(), 96);
    EXPECT_EQ(metafile->Height(), 48);
}

TEST(MetafileHeader, MalformedBytesAreNoMetafile)
{
    const auto good = Record(10, 10, [](QPainter& p) { p.fillRect(QRect(0, 0, 5, 5), Qt::black); });
    ASSERT_TRUE(good);
    const std::vector<uint8_t> bytes = good->Bytes();
    struct Case {
        const char* what;
        std::size_t offset;
        uint32_t value;
    };
    // Each offset names a four-byte field of the header, or, from 108 on, of the first record
    // after it, whose size field comes four bytes in.
    const Case cases[] = {
        {"record type", 0, 2},
        {"signature", 40, 0x12345678},
        {"total beyond the bytes", 48, uint32_t(bytes.size() + 4)},
        {"header size beyond the total", 4, uint32_t(bytes.size() + 8)},
        {"header too short", 4, 40},
        {"second record size beyond the total", 108 + 4, 0x7FFFFFF0},
        {"second record size not whole words", 108 + 4, 10},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps the damage to one field, so a refusal can be put down
        // to that field.
        std::vector<uint8_t> bad = bytes;
        for (int i = 0; i < 4; ++i)
            bad[c.offset + i] = uint8_t(c.value >> (8 * i));
        EXPECT_FALSE(tw::EnhancedMetafile::FromBytes(bad)) << c.what;
    }
    // The basic header takes 88 bytes, so 87 are one too few.
    EXPECT_FALSE(tw::EnhancedMetafile::FromBytes(std::span(bytes).first(87)));
    EXPECT_TRUE(tw::EnhancedMetafile::FromBytes(bytes));
    // Bytes after the announced total are not part of the metafile.
    std::vector<uint8_t> longer = bytes;
    longer.insert(longer.end(), 12, 0xAB);
    const auto trimmed = tw::EnhancedMetafile::FromBytes(longer);
    ASSERT_TRUE(trimmed);
    EXPECT_EQ(trimmed->Bytes(), bytes);
}

TEST(MetafileDamage, TruncatedOrFlippedBytesNeverCrash)
{
    const auto metafile = Record(200, 200, DrawScene);
    ASSERT_TRUE(metafile);
    const std::vector<uint8_t> emf = metafile->Bytes();
    const std::vector<uint8_t> wmf = BlueRectangleWmf(true);
    QImage image = WhiteImage(40, 40);
    QPainter painter(&image);
    // Both kinds of bytes go down both paths, since a reader must also cope with input of the
    // other kind. Converted bytes are checked by FromBytes before they are played.
    auto tryAll = [&](const std::vector<uint8_t>& bytes) {
        if (auto made = tw::EnhancedMetafile::FromBytes(bytes))
            made->Play(painter, QRectF(0, 0, 40, 40));
        if (auto converted = tw::ConvertWindowsMetafile(bytes, std::nullopt, std::nullopt, kTestScreen))
            if (auto made = tw::EnhancedMetafile::FromBytes(*converted))
                made->Play(painter, QRectF(0, 0, 40, 40));
    };
    for (const std::vector<uint8_t>* source : {&emf, &wmf}) {
        // Lengths start at zero and stay below the full size. The larger source is cut at every
        // seventh length to keep the run short, the small one at every length.
        for (std::size_t n = 0; n < source->size(); n += source == &emf ? 7 : 1)
            tryAll(std::vector<uint8_t>(source->begin(), source->begin() + n));
        // The fixed seed makes a failing round repeatable. The unsigned multiplication wraps
        // around, and different bits of the result choose the byte and the bit to flip.
        uint32_t seed = 12345;
        for (int round = 0; round < 400; ++round) {
            std::vector<uint8_t> bad = *source;
            for (int flips = 0; flips < 3; ++flips) {
                seed = seed * 1103515245 + 12345;
                bad[(seed >> 8) % bad.size()] ^= uint8_t(1 << ((seed >> 4) % 8));
            }
            tryAll(bad);
        }
    }
    // There is nothing to compare: getting here without a crash is the result.
    SUCCEED();
}

TEST(WindowsMetafile, PlainBitsBecomeAnEnhancedMetafileTheSizeOfTheirWindow)
{
    const auto converted = tw::ConvertWindowsMetafile(BlueRectangleWmf(true), std::nullopt, std::nullopt, kTestScreen);
    ASSERT_TRUE(converted);
    const auto metafile = tw::EnhancedMetafile::FromBytes(*converted);
    ASSERT_TRUE(metafile);
    // With neither size nor box given, one logical unit of the window becomes one pixel.
    EXPECT_EQ(metafile->Width(), 1000);
    EXPECT_EQ(metafile->Height(), 500);
    const QImage played = Played(*metafile, {100, 50}, QRectF(0, 0, 100, 50));
    EXPECT_EQ(played.pixel(50, 25), qRgb(0, 0, 255));
    EXPECT_EQ(played.pixel(5, 5), qRgb(255, 255, 255));
    // At a tenth of the size, 100 to 900 becomes 10 to 90 and 100 to 400 becomes 10 to 40.
    EXPECT_EQ(InkBounds(played), QRect(10, 10, 80, 30));
}

TEST(WindowsMetafile, WithoutWindowThePictureIsTheBoxOfTheDrawing)
{
    const auto converted = tw::ConvertWindowsMetafile(BlueRectangleWmf(false), std::nullopt, std::nullopt, kTestScreen);
    ASSERT_TRUE(converted);
    const auto metafile = tw::EnhancedMetafile::FromBytes(*converted);
    ASSERT_TRUE(metafile);
    // The rectangle alone sets the size: 900 - 100 = 800 and 400 - 100 = 300.
    EXPECT_EQ(metafile->Width(), 800);
    EXPECT_EQ(metafile->Height(), 300);
}

TEST(WindowsMetafile, PlaceableHeaderGivesBoxAndSize)
{
    const std::vector<uint8_t> bytes = PlaceableBlueRectangle();
    const auto header = tw::ReadPlaceableHeader(bytes);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->box, (tw::Rect{0, 0, 1000, 500}));
    EXPECT_EQ(header->unitsPerInch, 1000);
    EXPECT_FALSE(tw::ReadPlaceableHeader(BlueRectangleWmf(true)));
    // The converter takes the bits without the 22 bytes of the placeable header, so its box and
    // size are handed over separately. 1000 units at 1000 per inch are 2540 hundredths of a
    // millimetre, or 96 pixels.
    const auto converted = tw::ConvertWindowsMetafile(std::span(bytes).subspan(22), tw::PictureExtent{2540, 1270},
                                                      header->box, kTestScreen);
    ASSERT_TRUE(converted);
    const auto metafile = tw::EnhancedMetafile::FromBytes(*converted);
    ASSERT_TRUE(metafile);
    EXPECT_EQ(metafile->Width(), 96);
    EXPECT_EQ(metafile->Height(), 48);
    const QImage played = Played(*metafile, {100, 50}, QRectF(0, 0, 100, 50));
    // The margin of 10 shows that the given box was used; with the box of the drawing the ink
    // would fill the whole target.
    EXPECT_EQ(InkBounds(played), QRect(10, 10, 80, 30));
}

TEST(WindowsMetafile, OtherBytesAreNoWindowsMetafile)
{
    std::vector<uint8_t> bits = BlueRectangleWmf(true);
    // One byte less than the 18-byte header.
    EXPECT_FALSE(tw::ConvertWindowsMetafile(std::span(bits).first(17), std::nullopt, std::nullopt, kTestScreen));
    // The last six bytes are the end record. The header's word count still includes them.
    std::vector<uint8_t> noEnd(bits.begin(), bits.end() - 6);
    EXPECT_FALSE(tw::ConvertWindowsMetafile(noEnd, std::nullopt, std::nullopt, kTestScreen));
    bits[2] = 8; // header size in words
    EXPECT_FALSE(tw::ConvertWindowsMetafile(bits, std::nullopt, std::nullopt, kTestScreen));
}
