// A map written onto slides as the presentation export lays it out: slide counts, indent levels,
// notes in the subtitle, on the notes page and as tab lines, links, pictures and the font cache.
#include "PowerPointTestSupport.h"

#include "support/InterchangeFixture.h"

#include "interchange/PowerPointOutline.h"
#include "interchange/PowerPointReader.h"

#include <QImage>
#include <QTemporaryDir>

namespace {

// Holds what the writer takes besides the deck. The font sizes and bullets belong to the fixture
// and not to one export, so a second Export() in the same test finds the values that the first one
// fixed. A size of 0 marks a level that has not been written yet.
struct PowerPointOutline : InterchangeFixture {
    std::array<float, 6> fontSizes{};
    std::array<int32_t, 6> bullets{};
    PowerPointOutlineOptions options;

    // The map written onto a deck of the shipped template.
    std::vector<PowerPointPart> Export(std::optional<PowerPointDeck> deck = std::nullopt)
    {
        // The deck is passed by value and used up: the writer adds slides to it and Finish() turns
        // it into parts, so every export needs a fresh one.
        if (!deck)
            deck = pptxtest::DefaultDeck();
        // The two arrays are written through as well as read, which is how a test sees the sizes
        // after an export.
        PowerPointOutlineWriter writer(*deck, options, {fontSizes, bullets});
        writer.WriteMap(document.sheet.topLevel);
        return deck->Finish();
    }
    std::vector<ReadSlide> ExportAndRead(std::optional<PowerPointDeck> deck = std::nullopt)
    {
        // A refused package is recorded as a failure and continues as an empty list; the size
        // checks in the tests then stop them before they index a slide.
        std::optional<std::vector<ReadSlide>> slides = ReadPresentationSlides(Export(std::move(deck)));
        EXPECT_TRUE(slides);
        return slides.value_or(std::vector<ReadSlide>{});
    }
};

TEST_F(PowerPointOutline, TwoRootsWithThreeChildrenUnderTheFirstMakeFiveSlidesAndNoTemplateSlideSurvives)
{
    CTopic* first = Root("첫째");
    Child(first, "가");
    Child(first, "나");
    Child(first, "다");
    Root("둘째");
    const std::vector<ReadSlide> slides = ExportAndRead(pptxtest::DeckWithTemplateSlides(3));
    // Two roots and three children make five. The three slides that the template brought along
    // would raise this to eight if they stayed.
    ASSERT_EQ(slides.size(), 5u);
    // True means the title layout, which roots get; children of a root get a text slide. The order
    // is that of the tree, so "둘째" follows the children of the first root.
    const std::vector<std::pair<bool, QString>> expected = {
        {true, QStringLiteral("첫째")}, {false, QStringLiteral("가")}, {false, QStringLiteral("나")},
        {false, QStringLiteral("다")}, {true, QStringLiteral("둘째")}};
    for (size_t i = 0; i < slides.size(); ++i) {
        EXPECT_EQ(slides[i].titleLayout, expected[i].first) << i;
        EXPECT_EQ(slides[i].shapes[0].Text(), expected[i].second) << i;
    }
    // A child without children has a text slide with an empty body.
    EXPECT_TRUE(slides[1].shapes[1].Text().isEmpty());
}

TEST_F(PowerPointOutline, DescendantsGoToTheBodyIndentedByDepthMinusOne)
{
    CTopic* root = Root("root");
    CTopic* child = Child(root, "child");
    CTopic* grandchild = Child(child, "grand\r\nchild");
    CTopic* great = Child(grandchild, "great");
    Child(great, "greater");
    Child(child, "second");
    const std::vector<ReadSlide> slides = ExportAndRead();
    ASSERT_EQ(slides.size(), 2u);
    const std::vector<ReadParagraph>& body = slides[1].shapes[1].paragraphs;
    // The child at depth 1 is the slide's title, so depth 2 starts the body at level 1 and
    // "greater" at depth 4 is at level 3. "second" goes back to level 1. A line break in a topic's
    // text becomes a space, keeping one paragraph per topic.
    const std::vector<std::pair<int32_t, QString>> expected = {
        {1, QStringLiteral("grand child")}, {2, QStringLiteral("great")}, {3, QStringLiteral("greater")},
        {1, QStringLiteral("second")}};
    // More paragraphs than topics are allowed, so an empty one at the end of the body does not
    // fail the test.
    ASSERT_GE(body.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(body[i].indentLevel, expected[i].first) << i;
        EXPECT_EQ(body[i].text, expected[i].second) << i;
    }
}

TEST_F(PowerPointOutline, NotesGoToTheSubtitleTheNotesPageOrTabLinesByDepth)
{
    options.includeNotes = true;
    CTopic* root = Root("root");
    root->note = "root note\r\nsecond line";
    CTopic* child = Child(root, "child");
    child->note = "child note";
    CTopic* grandchild = Child(child, "grandchild");
    grandchild->note = "deep one\r\ndeep two";
    Child(child, "after");
    const std::vector<ReadSlide> slides = ExportAndRead();
    ASSERT_EQ(slides.size(), 2u);
    // A root's note keeps its line break in the subtitle, where it makes two paragraphs.
    EXPECT_EQ(slides[0].shapes[1].Text(), QStringLiteral("root note\r\nsecond line"));
    ASSERT_EQ(slides[1].notesPlaceholders.size(), 2u);
    EXPECT_EQ(slides[1].notesPlaceholders[1].Text(), QStringLiteral("child note"));
    const std::vector<ReadParagraph>& body = slides[1].shapes[1].paragraphs;
    ASSERT_GE(body.size(), 4u);
    EXPECT_EQ(body[0].text, QStringLiteral("grandchild"));
    EXPECT_EQ(body[1].text, QStringLiteral("\tdeep one"));
    // A note line stands one level below its topic: "grandchild" is at level 1, its note at 2. The
    // tab in front is what marks it as a note.
    EXPECT_EQ(body[1].indentLevel, 2);
    EXPECT_EQ(body[2].text, QStringLiteral("\tdeep two"));
    EXPECT_EQ(body[3].text, QStringLiteral("after"));
    EXPECT_EQ(body[3].indentLevel, 1);
    // Note lines are 12 points without a bullet; the topic after them keeps its bullet.
    const std::vector<PowerPointPart> parts = Export();
    const QByteArray slide = pptxtest::PartBytes(parts, QStringLiteral("ppt/slides/slide2.xml"));
    // The deep note has two lines, and each carries its own mark, hence two of both. Sizes in the
    // XML are hundredths of a point, so 1200 is 12 points.
    EXPECT_EQ(slide.count("<a:buNone/>"), 2);
    EXPECT_EQ(slide.count("sz=\"1200\""), 2);
}

TEST_F(PowerPointOutline, NotesStayOutWhenNotAsked)
{
    CTopic* root = Root("root");
    root->note = "root note";
    Child(root, "child")->note = "child note";
    // The options are left at their defaults here, so this also fixes that notes are off unless
    // asked for.
    const std::vector<ReadSlide> slides = ExportAndRead();
    ASSERT_EQ(slides.size(), 2u);
    EXPECT_TRUE(slides[0].shapes[1].Text().isEmpty());
    EXPECT_TRUE(slides[1].notesPlaceholders.empty());
}

TEST_F(PowerPointOutline, LinksBecomeBracketedRunsLeadingToMailFilesOrTheLocation)
{
    struct Case {
        const char* location;
        const char* address;
    };
    const Case cases[] = {
        {"someone@example.com", "mailto:someone@example.com"},
        {"C:\\docs\\a@b.txt", "mailto:C:\\docs\\a@b.txt"}, // "@" wins over a path
        {"C:\\docs\\plan.txt", "file://C:/docs/plan.txt"},
        {".\\plan.txt", "file://./plan.txt"},
        {"./plan one.txt", "file://./plan%20one.txt"},
        {"/home/me/plan.txt", "file:///home/me/plan.txt"},
        {"http://example.com/x", "http://example.com/x"},
        {"www.example.com", "www.example.com"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PowerPointOutlineWriter::LinkAddress(QString::fromUtf8(c.location)), QString::fromUtf8(c.address))
            << c.location;

    options.includeLinks = true;
    CTopic* root = Root("root");
    pptxtest::AddLink(*root, "http://example.com", "site");
    CTopic* child = Child(root, "child");
    CTopic* grandchild = Child(child, "grandchild");
    pptxtest::AddLink(*grandchild, "someone@example.com", "mail");
    pptxtest::AddLink(*grandchild, "/tmp/x.txt", "file");
    const std::vector<ReadSlide> slides = ExportAndRead();
    ASSERT_EQ(slides.size(), 2u);
    // The description follows the topic's text directly in brackets, with no space between;
    // several links are strung together in their order.
    EXPECT_EQ(slides[0].shapes[0].Text(), QStringLiteral("root(site)"));
    ASSERT_EQ(slides[0].links.size(), 1u);
    EXPECT_EQ(slides[0].links[0].address, QStringLiteral("http://example.com"));
    const ReadParagraph& line = slides[1].shapes[1].paragraphs.at(0);
    EXPECT_EQ(line.text, QStringLiteral("grandchild(mail)(file)"));
    // The links stay on their topic's line, at its level.
    EXPECT_EQ(line.indentLevel, 1);
    ASSERT_EQ(slides[1].links.size(), 2u);
    EXPECT_EQ(slides[1].links[0].text, QStringLiteral("(mail)"));
    EXPECT_EQ(slides[1].links[0].address, QStringLiteral("mailto:someone@example.com"));
    EXPECT_EQ(slides[1].links[1].address, QStringLiteral("file:///tmp/x.txt"));
}

TEST_F(PowerPointOutline, TheFirstTextAtEachLevelFixesItsSizeForThisAndLaterExports)
{
    CTopic* root = Root("root");
    CTopic* child = Child(root, "child");
    Child(Child(child, "grandchild"), "great");
    // The parts are not needed; what counts is that the export leaves its sizes and bullets in the
    // fixture's arrays.
    Export();
    // Level 0 was first written as the title slide's title, level 1 and 2 in the body.
    EXPECT_EQ(fontSizes[0], 44.f);
    // Index 1 is a grandchild's line, the first body level, and takes the template's 32 points;
    // index 2 takes 28.
    EXPECT_EQ(fontSizes[1], 32.f);
    EXPECT_EQ(fontSizes[2], 28.f);
    EXPECT_EQ(bullets[1], BULLET_UNNUMBERED);
    // No topic reached level 3, so its entry is still 0 and open for a later export to fix.
    EXPECT_EQ(fontSizes[3], 0.f);

    // A later export of the same document keeps them, whatever the template says.
    fontSizes[1] = 20;
    // The template alone would give 32 points at this level, so "sz=2000" can come from nowhere
    // but the changed array.
    const QByteArray slide = pptxtest::PartBytes(Export(), QStringLiteral("ppt/slides/slide2.xml"));
    EXPECT_TRUE(slide.contains("sz=\"2000\"/><a:t>grandchild")) << slide.toStdString();
    // Text slides' titles take the level-0 size the title slide fixed.
    EXPECT_TRUE(slide.contains("sz=\"4400\"/><a:t>child"));
}

TEST_F(PowerPointOutline, PicturesSitBesideTheirTextButNeverForEmbeddedItems)
{
    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("Plan_0000.bmp"));
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picture, "BMP"));
    options.includePictures = true;
    std::vector<const CTopic*> asked;
    // The callback captures locals of this test by reference but is kept in the fixture's options,
    // so exports may run only while this body does.
    options.makePicture = [&](CTopic& topic) {
        asked.push_back(&topic);
        return picture;
    };
    CTopic* root = Root("root");
    CTopic* child = Child(root, "child");
    CTopic* grandchild = Child(child, "grandchild");
    CTopic* embedded = Child(child, "embedded");
    // This topic is asked for a picture like the others, yet none may appear on the slide for it.
    pptxtest::GiveOleItem(*embedded);

    const std::vector<PowerPointPart> parts = Export();
    // One request per topic, parents before their children, including the embedded one.
    EXPECT_EQ(asked, (std::vector<const CTopic*>{root, child, grandchild, embedded}));
    const std::vector<std::array<int64_t, 4>> onTitleSlide = pptxtest::PictureFrames(parts, 1);
    // 20 points above and left of the title; 150 x 100 points.
    ASSERT_EQ(onTitleSlide.size(), 1u);
    // Positions are cut to whole points first: the title's top 2130425 is 167.75 points, cut to
    // 167, less 20 gives 147 points or 1866900. Its left edge is exactly 54 points, so 34 points
    // or 431800 remain.
    EXPECT_EQ(onTitleSlide[0], (std::array<int64_t, 4>{431800, 1866900, 1905000, 1270000}));
    // The text slide: the child's beside its title, the grandchild's right of the body; none for the item.
    const std::vector<std::array<int64_t, 4>> onTextSlide = pptxtest::PictureFrames(parts, 2);
    ASSERT_EQ(onTextSlide.size(), 2u);
    // 457200 is exactly 36 points, so the picture starts at 16 points. The division and
    // multiplication repeat the cut to whole points and change nothing for this value.
    EXPECT_EQ(onTextSlide[0][0], 457200 / 12700 * 12700 - 254000);
    // The right edge of the body is its left edge plus its width, 8686800 or 684 points; no gap is
    // added.
    EXPECT_EQ(onTextSlide[1][0], (457200 + 8229600) / 12700 * 12700);
    EXPECT_EQ(onTextSlide[1][1], 1600200 / 12700 * 12700);
    // The callback delivered a bitmap, but the package holds it as PNG.
    EXPECT_TRUE(pptxtest::HasPartNamed(parts, QStringLiteral("ppt/media/export1.png")));
}

} // namespace
