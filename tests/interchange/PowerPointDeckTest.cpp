// Presentations built on the shipped template: slides on its layouts, placed and formatted as the
// layouts say, written as a package and read back; a template's own slides never survive.
#include "PowerPointTestSupport.h"

#include "interchange/PowerPointReader.h"

namespace {

using pptxtest::DefaultDeck;
using pptxtest::DeckOf;
using pptxtest::HasPartNamed;
using pptxtest::PartBytes;

// A refused package is recorded as a failure and then turned into an empty list, so callers never
// dereference an empty optional; their own size checks stop the test.
std::vector<ReadSlide> ReadBack(const std::vector<PowerPointPart>& parts)
{
    std::optional<std::vector<ReadSlide>> slides = ReadPresentationSlides(parts);
    EXPECT_TRUE(slides);
    return slides.value_or(std::vector<ReadSlide>{});
}

TEST(PowerPointDeck, TheShippedTemplateHasATitleAndATitleAndContentLayout)
{
    const PowerPointDeck deck = DefaultDeck();
    const SlideLayout& title = deck.TitleLayout();
    EXPECT_EQ(title.type, "title");
    // The size check must be an ASSERT, since the following lines index both shapes.
    ASSERT_EQ(title.shapes.size(), 2u);
    EXPECT_EQ(title.shapes[0].placeholderType, "ctrTitle");
    EXPECT_EQ(title.shapes[1].placeholderType, "subTitle");
    // The layout places its own placeholders; sizes come from the layout, else the master's styles.
    EXPECT_EQ(title.shapes[0].left, 685800);
    // Positions are in EMU, 12700 to a point: the title stands 54 points from the left (685800)
    // and 167.75 points from the top (2130425).
    EXPECT_EQ(title.shapes[0].top, 2130425);
    // Size and bullet arrays count levels from 0, while a paragraph's indentLevel starts at 1;
    // level 1 text therefore takes entry 0.
    EXPECT_EQ(title.shapes[0].text.defaults.fontSizes[0], 44.f);
    EXPECT_EQ(title.shapes[1].text.defaults.fontSizes[0], 28.f);
    EXPECT_EQ(title.shapes[1].text.defaults.bullets[0], BULLET_NONE);

    const SlideLayout& text = deck.TextLayout();
    EXPECT_EQ(text.type, "obj");
    ASSERT_EQ(text.shapes.size(), 2u);
    EXPECT_EQ(text.shapes[0].placeholderType, "title");
    // The content placeholder is recognised by its index here, whereas the title placeholders are
    // told by their type.
    EXPECT_EQ(text.shapes[1].placeholderIndex, "1");
    // Positions the layout leaves out come from the master.
    EXPECT_EQ(text.shapes[1].left, 457200);
    EXPECT_EQ(text.shapes[1].top, 1600200);
    EXPECT_EQ(text.shapes[1].width, 8229600);
    // The first three body levels, outermost first; index 0 belongs to paragraphs with indentLevel
    // 1.
    const std::array<float, 3> bodySizes = {32, 28, 24};
    for (size_t level = 0; level < bodySizes.size(); ++level) {
        EXPECT_EQ(text.shapes[1].text.defaults.fontSizes[level], bodySizes[level]) << level;
        EXPECT_EQ(text.shapes[1].text.defaults.bullets[level], BULLET_UNNUMBERED) << level;
    }
    EXPECT_TRUE(deck.HasNotesMaster());
}

TEST(PowerPointDeck, InsertionsEndParagraphsAtLineBreaksAndFormatOnlyWhatTheyReach)
{
    SlideText text;
    // The trailing break closes "one" and at once opens an empty second paragraph, which is where
    // the next insertion continues.
    const SlideText::Range first = text.InsertAfter(QStringLiteral("one\r\n"));
    text.SetIndentLevel(first, 2);
    text.SetNoBullet(first);
    // The paragraph the break opened was made before the formatting and keeps what it had then.
    ASSERT_EQ(text.paragraphs.size(), 2u);
    EXPECT_EQ(text.paragraphs[0].indentLevel, 2);
    EXPECT_TRUE(text.paragraphs[0].noBullet);
    EXPECT_EQ(text.paragraphs[1].indentLevel, 1);
    EXPECT_FALSE(text.paragraphs[1].noBullet);

    // "two" goes into the paragraph that is already open, so its range starts and ends at
    // paragraph 1. The range must still say so after the later insertions, which is checked at the
    // end.
    const SlideText::Range second = text.InsertAfter(QStringLiteral("two"));
    const SlideText::Range link = text.InsertAfter(QStringLiteral("(site)"));
    // Size and link apply to the range of "(site)" alone. That splits paragraph 1 into two runs,
    // "two" without the link and "(site)" with it.
    text.SetFontSize(link, 12);
    text.SetLink(link, 0);
    // CR LF, a lone CR and a lone LF each end one paragraph, and Text() joins the paragraphs with
    // CR LF again. The text starts with a break, so "three" does not run on after "(site)".
    text.InsertAfter(QStringLiteral("\r\nthree\rfour\nfive"));
    EXPECT_EQ(text.Text(), QStringLiteral("one\r\ntwo(site)\r\nthree\r\nfour\r\nfive"));
    EXPECT_EQ(text.FontSize(link), 12.f);
    EXPECT_EQ(text.paragraphs[1].runs.size(), 2u);
    EXPECT_EQ(text.paragraphs[1].runs[1].link, 0);
    EXPECT_EQ(second.firstParagraph, 1u);
    EXPECT_EQ(second.lastParagraph, 1u);
}

TEST(PowerPointDeck, SlidesComeBackWithTheirLayoutsLevelsLinksAndNotes)
{
    PowerPointDeck deck = DefaultDeck();
    // This slide is filled before the next AddSlide and not touched afterwards, so the reference
    // does not have to outlive a later change to the deck.
    PresentationSlide& title = deck.AddSlide(deck.TitleLayout());
    title.shapes[0].text.InsertAfter(QStringLiteral("중심 주제"));
    title.shapes[1].text.InsertAfter(QStringLiteral("노트\r\n둘째 줄"));
    PresentationSlide& slide = deck.AddSlide(deck.TextLayout());
    slide.shapes[0].text.InsertAfter(QStringLiteral("가지"));
    SlideText& body = slide.shapes[1].text;
    body.InsertAfter(QStringLiteral("손자"));
    // A run refers to its link by the index in the slide's own list, so this first address is link
    // 0.
    slide.links.push_back(QStringLiteral("mailto:a@b.c"));
    body.SetLink(body.InsertAfter(QStringLiteral("(메일)")), 0);
    // The break still belongs to the first paragraph, so level 1 is set there; the following text
    // is in the new paragraph and gets level 2. Its own trailing break leaves one more paragraph
    // open at the end.
    body.SetIndentLevel(body.InsertAfter(QStringLiteral("\r\n")), 1);
    body.SetIndentLevel(body.InsertAfter(QStringLiteral("증손자\r\n")), 2);
    // A slide gets a notes page when this optional is filled. The title slide leaves it empty and
    // is expected to read back without notes placeholders.
    slide.notes.emplace();
    slide.notes->InsertAfter(QStringLiteral("슬라이드 노트"));
    const std::vector<PowerPointPart> written = deck.Finish();

    const std::vector<ReadSlide> slides = ReadBack(written);
    ASSERT_EQ(slides.size(), 2u);
    EXPECT_TRUE(slides[0].titleLayout);
    EXPECT_EQ(slides[0].shapes[0].Text(), QStringLiteral("중심 주제"));
    EXPECT_EQ(slides[0].shapes[1].Text(), QStringLiteral("노트\r\n둘째 줄"));
    EXPECT_TRUE(slides[0].notesPlaceholders.empty());
    EXPECT_FALSE(slides[1].titleLayout);
    const std::vector<ReadParagraph>& paragraphs = slides[1].shapes[1].paragraphs;
    // At least two, not exactly two, because the last inserted break may leave an empty paragraph
    // behind the text.
    ASSERT_GE(paragraphs.size(), 2u);
    EXPECT_EQ(paragraphs[0].text, QStringLiteral("손자(메일)"));
    EXPECT_EQ(paragraphs[0].indentLevel, 1);
    EXPECT_EQ(paragraphs[1].text, QStringLiteral("증손자"));
    EXPECT_EQ(paragraphs[1].indentLevel, 2);
    ASSERT_EQ(slides[1].links.size(), 1u);
    EXPECT_EQ(slides[1].links[0].text, QStringLiteral("(메일)"));
    EXPECT_EQ(slides[1].links[0].address, QStringLiteral("mailto:a@b.c"));
    // The notes text sits in the second of the notes page's two placeholders, so the test reads
    // index 1.
    ASSERT_EQ(slides[1].notesPlaceholders.size(), 2u);
    EXPECT_EQ(slides[1].notesPlaceholders[1].Text(), QStringLiteral("슬라이드 노트"));
    // What is written is a presentation, not a template.
    EXPECT_TRUE(PartBytes(written, QStringLiteral("[Content_Types].xml")).contains(kPresentationMainContentType));
}

TEST(PowerPointDeck, ATemplatesOwnSlidesAndWhatOnlyTheyUsedAreDropped)
{
    std::vector<PowerPointPart> withSlides = pptxtest::TemplateWithSlides(3);
    // Makes sure the template really has slides and is readable; otherwise the single slide found
    // later would prove nothing about dropping them.
    ASSERT_EQ(ReadBack(withSlides).size(), 3u);
    // Text before the slide list that is not ASCII keeps the list's place right.
    for (PowerPointPart& part : withSlides)
        if (part.name == QLatin1String("ppt/presentation.xml"))
            part.bytes.replace("<p:sldMasterIdLst>", QStringLiteral("<!-- 발표 자료 -->").toUtf8() + "<p:sldMasterIdLst>");

    PowerPointDeck deck = DeckOf(withSlides);
    deck.AddSlide(deck.TitleLayout()).shapes[0].text.InsertAfter(QStringLiteral("map"));
    const std::vector<PowerPointPart> written = deck.Finish();
    const std::vector<ReadSlide> slides = ReadBack(written);
    ASSERT_EQ(slides.size(), 1u);
    EXPECT_EQ(slides[0].shapes[0].Text(), QStringLiteral("map"));
    // The name slide1.xml is left out of this list because the first added slide can be written
    // under it, as the entity test further down relies on.
    for (const QString& gone : {QStringLiteral("ppt/slides/slide2.xml"), QStringLiteral("ppt/slides/slide3.xml"),
                                QStringLiteral("ppt/notesSlides/notesSlide1.xml"),
                                QStringLiteral("ppt/media/export1.png")})
        EXPECT_FALSE(HasPartNamed(written, gone)) << gone.toStdString();
    // The content type list must lose its entry together with the part, or the package would
    // describe a part it does not contain.
    EXPECT_FALSE(PartBytes(written, QStringLiteral("[Content_Types].xml")).contains("notesSlide1"));
    // The master is still needed by the layout of the new slide, so removing the template's slides
    // must not take it along.
    EXPECT_TRUE(HasPartNamed(written, QStringLiteral("ppt/slideMasters/slideMaster1.xml")));
}

TEST(PowerPointDeck, PartsWithADocumentTypeOrThatAreNoPresentationAreRefused)
{
    // The default package is a good presentation apart from the document type put in below, so a
    // refusal can be put down to that declaration. Opening as a deck and reading the slides are
    // separate paths, and both have to refuse.
    std::vector<PowerPointPart> parts = DefaultPowerPointParts(PowerPointPackageKind::Presentation);
    for (PowerPointPart& part : parts)
        if (part.name == QLatin1String("ppt/presentation.xml"))
            part.bytes.replace("<p:presentation ", "<!DOCTYPE p [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><p:presentation ");
    QString error;
    EXPECT_FALSE(PowerPointDeck::Open(parts, error));
    EXPECT_FALSE(ReadPresentationSlides(parts));

    // Here the one part has the right name but is not XML, and there is no presentation part at
    // all.
    const std::vector<PowerPointPart> notAPresentation = {{QStringLiteral("[Content_Types].xml"), "garbage"}};
    EXPECT_FALSE(PowerPointDeck::Open(notAPresentation, error));
    EXPECT_FALSE(ReadPresentationSlides(notAPresentation));
}

TEST(PowerPointDeck, AnEntityInASlideRefusesThePresentation)
{
    PowerPointDeck deck = DefaultDeck();
    // The plain word marks the place to patch. The reference has to be put into the finished
    // bytes, since inserted as slide text it would be content and not markup.
    deck.AddSlide(deck.TitleLayout()).shapes[0].text.InsertAfter(QStringLiteral("TITLE"));
    std::vector<PowerPointPart> parts = deck.Finish();
    for (PowerPointPart& part : parts)
        if (part.name == QLatin1String("ppt/slides/slide1.xml"))
            part.bytes.replace("TITLE", "&xxe;");
    // The entity is not declared anywhere, which makes the slide's XML malformed. One such slide
    // refuses the whole presentation; it is not skipped to return the rest.
    EXPECT_FALSE(ReadPresentationSlides(parts));
}

} // namespace
