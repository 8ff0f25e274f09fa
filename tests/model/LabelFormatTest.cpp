/*
 * Checks how a label format keeps its font, colours and flags, and how it splits text into lines,
 * places bullets and draws. The fixture installs a source for the default face name before a
 * format is built and resets the program state, whose g_widthBuffer receives the character widths
 * that DrawLine measures. PlaceLine computes the rectangles that DrawText is expected to draw in,
 * so placement is tested with numbers and drawing by looking for ink. Text is passed as ANSI
 * bytes, in which a Korean character takes two.
 */
#include "model/FillStyle.h"
#include "model/LabelFormat.h"
#include "model/ProgramState.h"
#include "platform/DeviceContext.h"
#include "platform/Fonts.h"
#include "platform/Graphics.h"
#include "platform/ResourceStrings.h"
#include "platform/TextCodec.h"
#include "support/TestImages.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// The string source and the program state are global, so they are set up before each test and
// cleared after it; otherwise widths or a face name from one test could reach the next.
struct LabelFormatTest : ::testing::Test {
    void SetUp() override
    {
        Program().Reset();
        tw::SetResourceStringSource([](uint32_t id) -> std::optional<QString> {
            // Only the default face has an answer; an empty optional stands for a string that is
            // not found.
            if (id == CLabelFormat::kDefaultFaceStringId)
                return QStringLiteral("굴림");
            return std::nullopt;
        });
    }
    void TearDown() override
    {
        tw::SetResourceStringSource({});
        Program().Reset();
    }
};

} // namespace

TEST_F(LabelFormatTest, Defaults)
{
    const CLabelFormat format;
    // A negative LogFont height asks for a character height, without the internal leading that a
    // positive cell height includes.
    EXPECT_EQ(format.font.height, -16);
    EXPECT_EQ(format.font.weight, tw::FW_NORMAL);
    EXPECT_EQ(format.font.charSet, tw::DEFAULT_CHARSET);
    EXPECT_EQ(tw::FaceOf(format.font), QStringLiteral("굴림"));
    EXPECT_EQ(format.textColor, 0u);
    EXPECT_EQ(format.bkColor, 0xF7FBFFu);
    EXPECT_EQ(format.flags, 4);
    EXPECT_EQ(format.transparent, 1);
}

TEST_F(LabelFormatTest, FaceNamesAndAlignment)
{
    CLabelFormat format;
    // The face field holds 32 bytes including the final zero, so 31 characters are the limit.
    // SetFaceName refuses a name of 32 and keeps the old face, whereas CopyFaceName cuts a name of
    // 40 down to 31.
    format.SetFaceName(std::string(32, 'x'));
    EXPECT_EQ(tw::FaceOf(format.font), QStringLiteral("굴림"));
    format.SetFaceName(std::string(31, 'y'));
    EXPECT_EQ(tw::FaceOf(format.font), QString(31, QChar('y')));
    CopyFaceName(format, std::string(40, 'z'));
    EXPECT_EQ(tw::FaceOf(format.font), QString(31, QChar('z')));

    struct Case {
        int32_t before, alignment, after;
    };
    // The alignment lives in the two low bits and the other flags are kept: 7 with alignment 0
    // gives 4, and 5 with alignment 2 gives 6. The value 3 is no alignment, so 6 stays 6.
    for (const Case& c : {Case{4, 1, 5}, Case{5, 2, 6}, Case{7, 0, 4}, Case{6, 1, 5}, Case{6, 3, 6}}) {
        format.flags = c.before;
        format.SetAlignment(c.alignment);
        EXPECT_EQ(format.flags, c.after) << c.before << " " << c.alignment;
    }
}

TEST_F(LabelFormatTest, FileBlockLayoutAndRoundTrip)
{
    CLabelFormat format;
    format.font.height = -21;
    format.font.weight = tw::FW_BOLD;
    format.font.underline = 1;
    format.textColor = 0x112233;
    format.bkColor = 0x445566;
    format.transparent = 0;
    format.flags = 6;
    const CLabelFormat::FileBlock block = format.ToFileBlock();
    // Numbers are stored low byte first: -21 is 0xFFFFFFEB, so byte 0 is EB and byte 3 is FF.
    EXPECT_EQ(block[0], 0xEB);
    EXPECT_EQ(block[3], 0xFF);
    // Bold and underline take one bit each in this byte; italic is off and adds nothing.
    EXPECT_EQ(block[4], 8 | 2);
    EXPECT_EQ(block[5], 0x33);
    EXPECT_EQ(block[9], 0x66);
    EXPECT_EQ(block[13], 0);
    // The name is read up to its zero byte. Its field has 32 bytes, from 14 to 45, just ahead of
    // the flags at 46.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&block[14])), tw::ToAnsi(QStringLiteral("굴림")));
    EXPECT_EQ(block[46], 6);

    CLabelFormat copy;
    // Set beforehand so that loading has to clear it: a style bit that is off in the block
    // switches the style off.
    copy.font.italic = 1;
    copy.font.escapement = 900; // not in the block: kept
    copy.FromFileBlock(block);
    EXPECT_EQ(copy.font.height, -21);
    EXPECT_EQ(copy.font.weight, tw::FW_BOLD);
    EXPECT_EQ(copy.font.italic, 0);
    EXPECT_EQ(copy.font.underline, 1);
    EXPECT_EQ(copy.font.escapement, 900);
    EXPECT_EQ(copy.textColor, 0x112233u);
    EXPECT_EQ(copy.bkColor, 0x445566u);
    EXPECT_EQ(copy.transparent, 0);
    EXPECT_EQ(copy.flags, 6);

    // Only weight 700 counts as bold.
    format.font.weight = 600;
    // copy is still bold from the first load, so FW_NORMAL shows that a clear bold bit is applied
    // too. The 600 itself is lost, because the block records only bold or not bold.
    copy.FromFileBlock(format.ToFileBlock());
    EXPECT_EQ(copy.font.weight, tw::FW_NORMAL);
}

TEST(StripLeadingChar, CountsAndRemoves)
{
    struct Case {
        std::string text;
        int32_t count;
        std::string rest;
    };
    // Each case is copied because StripLeadingChar shortens the string in place; original keeps
    // the text for the failure message. A blank further in, as between a and b, stays.
    for (Case c : {Case{"", 0, ""}, Case{"   a b", 3, "a b"}, Case{"abc", 0, "abc"}, Case{"    ", 4, ""}}) {
        const std::string original = c.text;
        EXPECT_EQ(StripLeadingChar(c.text, ' '), c.count) << original;
        EXPECT_EQ(c.text, c.rest) << original;
    }
}

TEST_F(LabelFormatTest, DoubleByteCharactersStoreTheirWidthOnTheSecondByte)
{
    QImage image = WhiteImage(200, 40);
    tw::DeviceContext dc(&image);
    CLabelFormat format;
    dc.SelectFont(format.font);
    // Two double-byte characters and a single-byte one: bytes 0 and 1, bytes 2 and 3, and byte 4.
    const std::string text = tw::ToAnsi(QStringLiteral("가나a"));
    ASSERT_EQ(text.size(), 5u);
    format.DrawLine(dc, text, {0, 0, 200, 40});
    // There is one entry per byte of text, so an index into the text is also an index into widths.
    // A lead byte gets 0 and the byte after it the full width, so a character is not counted twice
    // in a sum.
    const int32_t* widths = Program().g_widthBuffer.get();
    EXPECT_EQ(widths[0], 0);
    EXPECT_EQ(widths[1], dc.GetTextExtent(text.substr(0, 2)).cx);
    EXPECT_EQ(widths[2], 0);
    EXPECT_EQ(widths[3], dc.GetTextExtent(text.substr(2, 2)).cx);
    EXPECT_EQ(widths[4], dc.GetTextExtent("a").cx);
    EXPECT_GT(widths[1], widths[4]);

    // A lead byte at the end is measured alone rather than with a byte past the text.
    format.DrawLine(dc, text.substr(0, 3), {0, 0, 200, 40});
    // Three bytes leave the lead byte at index 2 without its partner. widths still points at the
    // buffer of the first call, so this check relies on a shorter line not moving that buffer.
    EXPECT_EQ(widths[2], dc.GetTextExtent(text.substr(2, 1)).cx);
}

TEST_F(LabelFormatTest, LinesShareTheRectangleHeight)
{
    CLabelFormat format;
    format.flags = 0; // top placement
    QImage image = WhiteImage(200, 90);
    {
        tw::DeviceContext dc(&image);
        format.DrawText(dc, "AB\r\nCD\r\n", {0, 0, 200, 90}, 0);
    }
    // Three lines of 30: the trailing CR LF makes an empty third one.
    EXPECT_TRUE(HasInk(image, QRect(0, 0, 200, 30)));
    EXPECT_TRUE(HasInk(image, QRect(0, 30, 200, 30)));
    // The empty line keeps its share of the height. Without it the strips would be 90 / 2 = 45
    // high and CD would start at 45.
    EXPECT_FALSE(HasInk(image, QRect(0, 60, 200, 30)));
}

TEST_F(LabelFormatTest, BulletsTakeTheirLevelFromLeadingBlanks)
{
    QImage image = WhiteImage(10, 10);
    tw::DeviceContext dc(&image);
    CLabelFormat format;
    format.flags = 0;
    dc.SelectFont(format.font);
    // Blanks are measured in the label font and the bullet in the symbol font, so the fonts are
    // switched between the measurements and the label font is put back before PlaceLine runs.
    const int32_t blank = dc.GetTextExtent(" ").cx;
    tw::LogFont symbolFont = format.font;
    tw::SetFace(symbolFont, QStringLiteral("Wingdings 2"));
    dc.SelectFont(symbolFont);
    // The bullet column is as wide as a W in the symbol font, not as the glyph drawn, so the text
    // starts at the same distance from the bullet whichever glyph the level selects.
    const int32_t bullet = dc.GetTextExtent("W").cx;
    dc.SelectFont(format.font);
    const int32_t text = dc.GetTextExtent("x").cx;
    const tw::Rect line{100, 0, 400, 20};

    // Five blanks in a four-level row: level 3 and the indent of three blanks.
    CLabelFormat::LinePlacement p = format.PlaceLine(dc, "     x", line, 1);
    // The level is the number of leading blanks, capped at the last of the row's four glyphs, so 5
    // becomes 3. The indent uses the capped number, and the blanks beyond it vanish from the text
    // without moving it.
    EXPECT_EQ(p.level, 3);
    EXPECT_EQ(kBulletTable[1].glyphs[p.level], 0xB1);
    EXPECT_EQ(p.text, "x");
    EXPECT_EQ(p.bullet, (tw::Rect{100 + 3 * blank, 0, 100 + 3 * blank + bullet, 20}));
    EXPECT_EQ(p.textRect, (tw::Rect{100 + 3 * blank + bullet, 0, 400, 20}));

    p = format.PlaceLine(dc, "x", line, 1);
    EXPECT_EQ(p.level, 0);
    EXPECT_EQ(kBulletTable[1].glyphs[p.level], 0xBF);
    EXPECT_EQ(p.bullet.left, 100);

    // Right and centred lines ignore the indent.
    format.SetAlignment(2);
    p = format.PlaceLine(dc, "  x", line, 1);
    // The two blanks still select the glyph of level 2; only their indent is dropped. The text
    // ends at 400 and the bullet sits directly to its left.
    EXPECT_EQ(p.level, 2);
    EXPECT_EQ(p.textRect, (tw::Rect{400 - text, 0, 400, 20}));
    EXPECT_EQ(p.bullet, (tw::Rect{400 - text - bullet, 0, 400 - text, 20}));
    format.SetAlignment(1);
    p = format.PlaceLine(dc, "  x", line, 1);
    // Bullet and text are centred as one block: half of what they leave free of the 300 pixels
    // goes before the bullet.
    const int32_t e = 100 + (300 - text - bullet) / 2;
    EXPECT_EQ(p.bullet, (tw::Rect{e, 0, e + bullet, 20}));
    EXPECT_EQ(p.textRect, (tw::Rect{e + bullet, 0, e + bullet + text, 20}));

    // Without bullets the blanks stay and nothing is indented.
    format.SetAlignment(0);
    // Style 0 has no bullets, and 6 and -1 are treated the same way. Level -1 marks such a line,
    // so level must be checked before it is used as an index into glyphs.
    for (int32_t style : {0, 6, -1}) {
        p = format.PlaceLine(dc, "  x", line, style);
        EXPECT_EQ(p.level, -1);
        EXPECT_EQ(p.text, "  x");
        EXPECT_EQ(p.textRect.left, 100);
    }
}

TEST_F(LabelFormatTest, BulletsAreDrawnBesideTheText)
{
    CLabelFormat format;
    format.textColor = tw::MakeColorRef(0, 0, 200);
    QImage image = WhiteImage(300, 40);
    {
        tw::DeviceContext dc(&image);
        dc.SelectFont(format.font);
        // PlaceLine gets the same text, rectangle and style as DrawText, so ink can be looked for
        // at the computed place without fixed numbers that depend on the installed fonts.
        const CLabelFormat::LinePlacement p = format.PlaceLine(dc, "x", {0, 0, 300, 40}, 4);
        format.DrawText(dc, "x", {0, 0, 300, 40}, 4);
        EXPECT_TRUE(HasInk(image, QRect(p.bullet.left, 0, p.bullet.Width(), 40)));
        // One x at this font size is narrower than 30 pixels, so the area beyond it has to stay
        // empty.
        EXPECT_FALSE(HasInk(image, QRect(p.textRect.left + 30, 0, 100, 40)));
    }
}

// Writes a picture of labels and gradients for a reviewer to look at.
TEST_F(LabelFormatTest, WritesAPreviewPicture)
{
    QImage image = WhiteImage(640, 360);
    {
        tw::DeviceContext dc(&image);
        dc.SetMapMode(tw::MapMode::Anisotropic);
        dc.SetWindowExt(100, 100);
        // Scales by 150 / 100 = 1.5: the first box, 130 by 100 at (10, 20), covers 195 by 150
        // pixels at (15, 30), and the third ends at 420 x 1.5 = 630, inside the 640 pixels.
        dc.SetViewportExt(150, 150);
        CFillStyle fills[3];
        fills[0].colorA = tw::MakeColorRef(255, 255, 255);
        fills[0].colorB = tw::MakeColorRef(60, 120, 220);
        fills[1].style = CFillStyle::STYLE_VERTICAL;
        fills[1].variant = 4;
        fills[1].colorA = tw::MakeColorRef(250, 220, 120);
        fills[1].colorB = tw::MakeColorRef(200, 60, 40);
        fills[2].style = CFillStyle::STYLE_CENTRE;
        fills[2].colorA = tw::MakeColorRef(255, 255, 255);
        fills[2].colorB = tw::MakeColorRef(40, 160, 90);
        const char* texts[3] = {"중심 주제\r\n  하위 항목\r\n    세부 사항", "Thoughtweaver\r\n 가나다라\r\n  ABC",
                                "굴림 글꼴\r\n 마인드맵"};
        for (int i = 0; i < 3; ++i) {
            const QRectF box(10 + i * 140, 20, 130, 100);
            {
                // The inner block ends the Graphics before the same context goes on to draw the
                // label text.
                tw::Graphics g(dc);
                g.SetSmoothingMode(tw::SmoothingMode::HighQuality);
                tw::GraphicsPath path;
                if (i == 2)
                    path.AddEllipse(box);
                else
                    path.AddRectangle(box);
                if (fills[i].style == CFillStyle::STYLE_CENTRE)
                    fills[i].FillPathGradient(g, path);
                else if (fills[i].style == CFillStyle::STYLE_VERTICAL)
                    fills[i].FillLinearVertical(g, path, box);
                else
                    fills[i].FillLinearHorizontal(g, path, box);
                tw::GraphicsPen pen;
                pen.width = 1.5;
                g.DrawPath(pen, path);
            }
            CLabelFormat format;
            format.SetAlignment(i == 1 ? 1 : 0);
            // The literals are UTF-8 and DrawText takes ANSI bytes, hence the two conversions. The
            // text rectangle is the box less 8 units at the sides and 10 at the top and bottom,
            // and i + 1 selects bullet styles 1 to 3.
            format.DrawText(dc, tw::ToAnsi(QString::fromUtf8(texts[i])),
                            {int32_t(box.left()) + 8, 30, int32_t(box.right()) - 8, 110}, i + 1);
        }
        for (int style = 0; style < 3; ++style) {
            CFillStyle preview;
            // The shift gives variants 1, 2 and 4; the centre previews below use 1, 2 and 1.
            preview.variant = 1 << style;
            preview.colorA = tw::MakeColorRef(255, 240, 200);
            preview.colorB = tw::MakeColorRef(30, 60, 150);
            // The previews are laid out in pixels below the boxes, which end at 120 x 1.5 = 180,
            // so the scaling is switched off for them.
            dc.SetMapMode(tw::MapMode::Text);
            preview.DrawPreviewHorizontal(dc, {20 + style * 140, 220, 140 + style * 140, 250});
            preview.variant = style % 2 + 1;
            preview.DrawPreviewCentre(dc, {20 + style * 140, 270, 140 + style * 140, 340}, style + 1, 20, 20);
            dc.SetMapMode(tw::MapMode::Anisotropic);
        }
    }
    // The picture lands in the working directory of the test run and replaces the one from an
    // earlier run.
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("label-preview.png"));
    ASSERT_TRUE(image.save(path));
    // A rough check, in pixels, inside the first box; how the picture looks is left to the viewer.
    EXPECT_TRUE(HasInk(image, QRect(20, 40, 100, 60)));
}
