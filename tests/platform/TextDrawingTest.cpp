/*
 * Checks how Windows-style font descriptions become Qt fonts and how DeviceContext measures and
 * draws text with them. The drawing tests start from a white image, select font, background mode
 * and alignment, draw, and then look at single pixels or at the rectangle that InkBounds finds
 * around the ink. Text is handed over as CP949 bytes, so Korean literals pass through ToAnsi
 * first. The last tests cover the bullet symbols, whose widths follow a fixed rule. Results depend
 * on the Nanum fonts being installed.
 */
#include "platform/DeviceContext.h"
#include "platform/Fonts.h"
#include "platform/SymbolGlyphs.h"
#include "platform/TextCodec.h"
#include "support/TestImages.h"

#include <QFontInfo>
#include <QImage>
#include <gtest/gtest.h>

using namespace tw;

namespace {

// The sign of height matters: a negative one gives the size of the letters themselves, a positive
// one the height of the whole cell.
LogFont FontNamed(const QString& face, int32_t height)
{
    LogFont font;
    font.height = height;
    SetFace(font, face);
    return font;
}

} // namespace

TEST(Fonts, KoreanWindowsFacesResolveToNanumFonts)
{
    struct Case {
        QString face;
        QString family;
    };
    for (const Case& c : {Case{QStringLiteral("굴림"), QStringLiteral("NanumGothic")},
                          Case{QStringLiteral("Gulim"), QStringLiteral("NanumGothic")},
                          Case{QStringLiteral("돋움"), QStringLiteral("NanumBarunGothic")},
                          Case{QStringLiteral("바탕"), QStringLiteral("NanumMyeongjo")},
                          Case{QStringLiteral("궁서"), QStringLiteral("NanumMyeongjo")}}) {
        const QFont font = FontFromLogFont(FontNamed(c.face, -16), 1.0);
        // QFontInfo reports the font actually found and not the one asked for, so the check fails
        // if Qt had to fall back to another family.
        EXPECT_EQ(QFontInfo(font).family(), c.family) << c.face.toStdString();
    }
}

TEST(Fonts, LogicalHeightsAndWeights)
{
    LogFont logFont = FontNamed(QStringLiteral("굴림"), -20);
    EXPECT_EQ(FontFromLogFont(logFont, 1.0).pixelSize(), 20);
    // The second argument scales from logical units to pixels: a height of 20 at 2.0 gives 40.
    EXPECT_EQ(FontFromLogFont(logFont, 2.0).pixelSize(), 40);
    logFont.weight = FW_BOLD;
    logFont.italic = 1;
    const QFont bold = FontFromLogFont(logFont, 1.0);
    EXPECT_EQ(bold.weight(), QFont::Bold);
    EXPECT_TRUE(bold.italic());

    // A positive height is the whole cell: ascent plus descent.
    QImage image = WhiteImage(10, 10);
    DeviceContext dc(&image);
    dc.SelectFont(FontNamed(QStringLiteral("굴림"), 30));
    // One unit of tolerance allows for rounding when a whole pixel size is chosen to fit the cell.
    EXPECT_NEAR(dc.GetTextMetrics().height, 30, 1);
}

TEST(Fonts, FaceIsCutToThirtyOneBytes)
{
    LogFont font;
    // The syllable takes two bytes in CP949. Of the 40, fifteen fill 30 bytes; a sixteenth would
    // need 32 and is dropped whole, so byte 31 stays unused rather than holding half a character.
    SetFace(font, QString(40, QChar(u'가')));
    EXPECT_EQ(strnlen(font.faceName, LogFont::kFaceSize), 30u);
    EXPECT_EQ(FaceOf(font), QString(15, QChar(u'가')));
}

TEST(TextDrawing, ExtentsAddUpAndFollowTheMapping)
{
    QImage image = WhiteImage(10, 10);
    DeviceContext dc(&image);
    dc.SelectFont(FontNamed(QStringLiteral("굴림"), -16));
    const std::string hangul = ToAnsi(QStringLiteral("가나"));
    const Size one = dc.GetTextExtent(ToAnsi(QStringLiteral("가")));
    EXPECT_GT(one.cx, 0);
    // The width of a string is the sum of its characters' widths, which callers can rely on when
    // they place characters one by one.
    EXPECT_EQ(dc.GetTextExtent(hangul).cx, dc.GetTextExtent(ToAnsi(QStringLiteral("가"))).cx + dc.GetTextExtent(ToAnsi(QStringLiteral("나"))).cx);
    // Measured in logical units, a zoomed mapping gives about the same extent.
    dc.SetMapMode(MapMode::Anisotropic);
    dc.SetWindowExt(100, 100);
    // A window of 100 on a viewport of 200 doubles everything on the device. Dividing the measured
    // width back leaves at most a small rounding difference.
    dc.SetViewportExt(200, 200);
    EXPECT_NEAR(dc.GetTextExtent(ToAnsi(QStringLiteral("가"))).cx, one.cx, 1);
}

TEST(TextDrawing, AlignmentPlacesTheReferencePoint)
{
    struct Case {
        uint32_t align;
        bool inkLeftOfX;
        bool inkRightOfX;
    };
    // All three cases draw at x = 100: left alignment puts the ink to its right, right alignment
    // to its left, and centring on both sides.
    for (const Case& c : {Case{TA_LEFT | TA_TOP, false, true}, Case{TA_RIGHT | TA_TOP, true, false},
                          Case{TA_CENTER | TA_TOP, true, true}}) {
        QImage image = WhiteImage(200, 60);
        {
            // The inner scope ends the device context, and with it the drawing, before the image
            // is examined.
            DeviceContext dc(&image);
            dc.SelectFont(FontNamed(QStringLiteral("굴림"), -20));
            dc.SetBkMode(TRANSPARENT);
            dc.SetTextAlign(c.align);
            dc.TextOut(100, 20, ToAnsi(QStringLiteral("한글 HH")));
        }
        const QRect ink = InkBounds(image);
        ASSERT_FALSE(ink.isNull());
        // The limits 99 and 101 leave a pixel on either side of x = 100, so a smoothed edge does
        // not count as ink on the wrong side.
        EXPECT_EQ(ink.left() < 99, c.inkLeftOfX) << c.align;
        EXPECT_EQ(ink.right() > 101, c.inkRightOfX) << c.align;
        EXPECT_GE(ink.top(), 20) << c.align;
    }
    // On the baseline the letters stand above y.
    QImage image = WhiteImage(200, 60);
    {
        DeviceContext dc(&image);
        dc.SelectFont(FontNamed(QStringLiteral("굴림"), -20));
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextAlign(TA_LEFT | TA_BASELINE);
        dc.TextOut(10, 40, "HH");
    }
    // The same y now means the baseline: the ink ends at 40 or above, and starts well above it,
    // before 35.
    EXPECT_LE(InkBounds(image).bottom(), 40);
    EXPECT_LT(InkBounds(image).top(), 35);
}

TEST(TextDrawing, AdvancesSpreadTheCharacters)
{
    QImage image = WhiteImage(300, 40);
    {
        DeviceContext dc(&image);
        dc.SelectFont(FontNamed(QStringLiteral("굴림"), -16));
        dc.SetBkMode(TRANSPARENT);
        const int32_t advances[] = {100, 100, 0};
        // substr(0, 0) adds no bytes, so the text is III with one advance for each byte. The last
        // advance is 0, as no letter follows.
        dc.ExtTextOut(10, 5, 0, nullptr, "II" + ToAnsi(QStringLiteral("가")).substr(0, 0) + "I", advances);
    }
    // Three narrow letters, each starting 100 units after the previous one.
    for (int x : {10, 110, 210}) {
        const QRect ink = InkBounds(image.copy(x - 2, 0, 30, 40));
        EXPECT_FALSE(ink.isNull()) << x;
    }
    // Columns 40 to 99 lie between the first two letters and must be blank, which shows that the
    // advance moves the letter and does not stretch it.
    EXPECT_TRUE(InkBounds(image.copy(40, 0, 60, 40)).isNull());
}

TEST(TextDrawing, OpaqueBackgroundFillsTheTextCell)
{
    QImage image = WhiteImage(100, 40);
    {
        DeviceContext dc(&image);
        dc.SelectFont(FontNamed(QStringLiteral("굴림"), -16));
        dc.SetBkMode(OPAQUE);
        dc.SetBkColor(MakeColorRef(0, 255, 0));
        // A blank has no ink of its own, so green at x = 11 can only come from the background
        // fill; x = 5 lies left of the text and stays white.
        dc.TextOut(10, 10, " ");
    }
    EXPECT_EQ(image.pixel(11, 12), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(5, 12), qRgb(255, 255, 255));
}

TEST(SymbolGlyphs, BulletsShareTheAdvanceOfW)
{
    QImage image = WhiteImage(100, 40);
    DeviceContext dc(&image);
    dc.SelectFont(FontNamed(QStringLiteral("Wingdings 2"), -20));
    const Size w = dc.GetTextExtent("W");
    EXPECT_EQ(w.cx, 17); // 0.85 of the em
    for (uint8_t code : {0xBF, 0xAF, 0xB0, 0xB1, 0xA3, 0xA4, 0xA5, 0xA6, 0x99, 0x9A, 0x9B, 0x9C, 0xA2, 0xA1, 0xA0, 0x9F,
                         0xAA, 0xA9, 0xA8, 0xA7}) {
        EXPECT_TRUE(HasSymbolGlyph(code)) << int(code);
        // The code is passed as a single byte and must be measured as one symbol, even though many
        // of these values could begin a double-byte character in CP949.
        EXPECT_EQ(dc.GetTextExtent(std::string(1, char(code))).cx, w.cx) << int(code);
    }
    // W serves only as the measure for the width; it has no symbol drawn for it.
    EXPECT_FALSE(HasSymbolGlyph('W'));
}

TEST(SymbolGlyphs, BlackSquareIsDrawnInTheTextColourWithinItsAdvance)
{
    QImage image = WhiteImage(60, 40);
    {
        DeviceContext dc(&image);
        dc.SelectFont(FontNamed(QStringLiteral("Wingdings 2"), -20));
        dc.SetTextColor(MakeColorRef(255, 0, 0));
        dc.SetBkMode(TRANSPARENT);
        dc.TextOut(10, 5, "\xA2");
    }
    const QRect ink = InkBounds(image);
    ASSERT_FALSE(ink.isNull());
    EXPECT_GE(ink.left(), 10);
    // The advance at this size is 17, so ink starting from x = 10 may reach 27 at most.
    EXPECT_LE(ink.right(), 10 + 17);
    // The centre of the ink has the pure text colour, so the square is filled and not just
    // outlined.
    EXPECT_EQ(image.pixel(ink.center()), qRgb(255, 0, 0));
}
