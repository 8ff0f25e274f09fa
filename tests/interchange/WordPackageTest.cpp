// The word-processing package back end: the installed template's styles, paragraphs written on them
// and read back, what the reader takes from documents other programs write, and what it refuses.
#include "interchange/OfficePackage.h"
#include "interchange/WordDocumentReader.h"
#include "interchange/WordDocumentWriter.h"
#include "interchange/WordStyles.h"
#include "interchange/WordTemplate.h"
#include "support/WordDocuments.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Two runs of a title and seven levels, sixteen names in all. IndexOf matches them letter for
// letter, so a style renamed in the template has to be renamed here as well.
const QStringList kDefaultNames = {
    QStringLiteral("Central Title"), QStringLiteral("Level 1"),      QStringLiteral("Level 2"),
    QStringLiteral("Level 3"),       QStringLiteral("Level 4"),      QStringLiteral("Level 5"),
    QStringLiteral("Level 6"),       QStringLiteral("Level 7"),      QStringLiteral("Note Title"),
    QStringLiteral("Note Level 1"),  QStringLiteral("Note Level 2"), QStringLiteral("Note Level 3"),
    QStringLiteral("Note Level 4"),  QStringLiteral("Note Level 5"), QStringLiteral("Note Level 6"),
    QStringLiteral("Note Level 7")};

// googletest builds a new fixture for each test, so each one has its own folder, a freshly written
// template and a file counter at zero.
class WordPackage : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests can use styles
        // and templatePackage without checking them again.
        ASSERT_TRUE(folder.isValid());
        templatePath = folder.filePath(QStringLiteral("default.dotx"));
        QString error;
        ASSERT_TRUE(WriteDefaultWordTemplate(templatePath, error)) << error.toStdString();
        ASSERT_TRUE(templatePackage.Open(templatePath));
        const auto read = ReadPackageStyles(templatePackage);
        ASSERT_TRUE(read);
        styles = *read;
    }
    // The 1-based index of the style of that name in the template.
    int32_t IndexOf(const QString& name) const
    {
        // Slot 0 of the vector is style 1, the numbering AddParagraph takes. If two styles shared
        // a name, the first would win.
        for (size_t i = 0; i < styles.size(); ++i)
            if (styles[i].name == name)
                return int32_t(i + 1);
        // AddParagraph refuses this index, so a misspelt name fails at the line that adds the
        // paragraph.
        return -1;
    }
    // The ASSERT macros need a function returning void, hence EXPECT here. A failed read yields an
    // empty vector, which is why the callers assert the size before they index into it.
    std::vector<WordParagraph> WriteAndRead(WordDocumentWriter& writer)
    {
        // The counter goes up before use and is shared with ReadBody, so the files of one test
        // never overwrite each other.
        const QString path = folder.filePath(QStringLiteral("out%1.docx").arg(++written));
        EXPECT_TRUE(writer.Write(templatePackage, path)) << writer.ErrorText().toStdString();
        OfficePackageReader package;
        EXPECT_TRUE(package.Open(path));
        const auto paragraphs = ReadWordParagraphs(package);
        EXPECT_TRUE(paragraphs);
        return paragraphs.value_or(std::vector<WordParagraph>());
    }
    // Hands back the optional itself, unlike WriteAndRead, so a refused document can be told from
    // one without paragraphs. The relationships hold the targets for the r:id values used in the
    // body.
    std::optional<std::vector<WordParagraph>> ReadBody(const QByteArray& body, const QByteArray& relationships = {})
    {
        const QString path = folder.filePath(QStringLiteral("in%1.docx").arg(++written));
        // The order of this list matters: the body in the reader test below names S2 to get Level
        // 1 and S3 to get Level 2.
        EXPECT_TRUE(testsupport::WriteWordPackage(
            path,
            testsupport::WordStylesXml({QStringLiteral("Normal"), QStringLiteral("Level 1"), QStringLiteral("Level 2")}) ,
            testsupport::WordDocumentXml(body), relationships));
        OfficePackageReader package;
        EXPECT_TRUE(package.Open(path));
        return ReadWordParagraphs(package);
    }

    // Declared first and so destroyed last: templatePackage is gone before QTemporaryDir removes
    // the directory with the file it was opened from.
    QTemporaryDir folder;
    QString templatePath;
    // Stays open for the whole test, because each Write takes it as the template.
    OfficePackageReader templatePackage;
    std::vector<WordStyle> styles;
    int written = 0;
};

TEST_F(WordPackage, TheInstalledTemplateNamesAStyleForEveryRowOfTheDialog)
{
    // EXPECT lets the loop run on, so one run reports all the missing names.
    for (const QString& name : kDefaultNames)
        EXPECT_GT(IndexOf(name), 0) << name.toStdString();
    const WordStyle* normal = DefaultParagraphStyle(styles);
    ASSERT_TRUE(normal);
    EXPECT_EQ(normal->name, QStringLiteral("Normal"));
    uint32_t failure = 0;
    // Reads the same template by its path instead of through the open package. Both ways must give
    // the same styles in the same order, so an index found in one list is good for the other.
    const auto list = ReadTemplateStyleList(templatePath, failure);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), styles.size());
    EXPECT_EQ((*list)[size_t(IndexOf(QStringLiteral("Level 3")) - 1)].name, QStringLiteral("Level 3"));
}

TEST_F(WordPackage, ParagraphsComeBackWithTheirStylesTextsAndLinks)
{
    WordDocumentWriter writer(styles);
    // The angle brackets and the ampersand are markup in XML, so this text survives only if it is
    // escaped on writing and unescaped on reading.
    ASSERT_TRUE(writer.AddParagraph(IndexOf(QStringLiteral("Central Title")), QStringLiteral("Plan <&> \"2027\"")));
    // The empty braces stand for no picture; the link comes after it. The raw ampersand in the
    // address needs escaping too.
    ASSERT_TRUE(writer.AddParagraph(IndexOf(QStringLiteral("Level 1")), QStringLiteral("Tabs\there"), {},
                                    WordDocumentWriter::Link{QStringLiteral("http://example.com/a%20b?x=1&y=2"),
                                                             QStringLiteral("Example")}));
    // An empty text still makes a paragraph, which is why four are expected back.
    ASSERT_TRUE(writer.AddParagraph(IndexOf(QStringLiteral("Note Level 1")), QString()));
    ASSERT_TRUE(writer.AddParagraph(IndexOf(QStringLiteral("Hyperlink")), QStringLiteral("character style")));
    const std::vector<WordParagraph> paragraphs = WriteAndRead(writer);
    ASSERT_EQ(paragraphs.size(), 4u);
    EXPECT_EQ(paragraphs[0].styleName, QStringLiteral("Central Title"));
    EXPECT_EQ(paragraphs[0].text, QStringLiteral("Plan <&> \"2027\""));
    EXPECT_EQ(paragraphs[1].styleName, QStringLiteral("Level 1"));
    // The link's text is not part of the paragraph's text; it comes back only in links.
    EXPECT_EQ(paragraphs[1].text, QStringLiteral("Tabs\there"));
    ASSERT_EQ(paragraphs[1].links.size(), 1u);
    // The reader decodes percent escapes: %20 went in and a space comes out.
    EXPECT_EQ(paragraphs[1].links[0].address, QStringLiteral("http://example.com/a b?x=1&y=2"));
    EXPECT_EQ(paragraphs[1].links[0].text, QStringLiteral("Example"));
    EXPECT_EQ(paragraphs[2].styleName, QStringLiteral("Note Level 1"));
    EXPECT_TRUE(paragraphs[2].text.isEmpty());
    EXPECT_EQ(paragraphs[3].styleName, QStringLiteral("Hyperlink"));
}

TEST_F(WordPackage, CharactersXmlCannotHoldAreLeftOut)
{
    WordDocumentWriter writer(styles);
    // The literal is split because a hex escape takes in all the hex digits that follow: unsplit,
    // \x01b would be one character. XML 1.0 allows no character below 0x20 except tab, line feed
    // and carriage return, so both go, while the tab in the test above stays.
    ASSERT_TRUE(writer.AddParagraph(IndexOf(QStringLiteral("Level 1")), QStringLiteral("a\x01" "b\x1F" "c")));
    const std::vector<WordParagraph> paragraphs = WriteAndRead(writer);
    ASSERT_EQ(paragraphs.size(), 1u);
    EXPECT_EQ(paragraphs[0].text, QStringLiteral("abc"));
}

TEST_F(WordPackage, AStyleTheTemplateDoesNotHaveAddsNothing)
{
    WordDocumentWriter writer(styles);
    // The values just outside the valid range of 1 to styles.size(), with the -1 that IndexOf
    // gives for an unknown name.
    for (int32_t index : {0, -1, int32_t(styles.size()) + 1})
        EXPECT_FALSE(writer.AddParagraph(index, QStringLiteral("x"))) << index;
    EXPECT_FALSE(writer.ErrorText().isEmpty());
    EXPECT_EQ(writer.ParagraphCount(), 0);
    // A document of no paragraph still has the one paragraph every body holds.
    EXPECT_TRUE(writer.DocumentXml().contains("<w:body><w:p/>"));
}

TEST_F(WordPackage, APictureIsEmbeddedAtTheSizeGivenInPoints)
{
    const QString picture = folder.filePath(QStringLiteral("p.bmp"));
    // 160 by 120 pixels at 96 per inch are 120 by 90 points (160 * 72 / 96 = 120). As 3780 dots
    // per metre are really 96.012 per inch, the unrounded width would be 119.985, so the expected
    // 120 depends on rounding.
    QImage image(160, 120, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.setDotsPerMeterX(3780); // 96 dots per inch
    image.setDotsPerMeterY(3780);
    ASSERT_TRUE(image.save(picture, "BMP"));
    const auto measured = WordDocumentWriter::MeasurePicture(picture);
    ASSERT_TRUE(measured);
    EXPECT_EQ(measured->widthPt, 120);
    EXPECT_EQ(measured->heightPt, 90);
    WordDocumentWriter writer(styles);
    // Half the measured size, so the test can tell that the size passed in is used and not the
    // picture's own.
    ASSERT_TRUE(writer.AddParagraph(IndexOf(QStringLiteral("Level 1")), QStringLiteral("With picture"),
                                    WordDocumentWriter::Picture{picture, 60, 45}));
    const QByteArray xml = writer.DocumentXml();
    // The extent is in EMU, 12700 to the point: 60 * 12700 = 762000 and 45 * 12700 = 571500.
    EXPECT_TRUE(xml.contains("<wp:extent cx=\"762000\" cy=\"571500\"/>"));
    const std::vector<WordParagraph> paragraphs = WriteAndRead(writer);
    ASSERT_EQ(paragraphs.size(), 1u);
    EXPECT_EQ(paragraphs[0].text, QStringLiteral("With picture"));
    EXPECT_FALSE(WordDocumentWriter::MeasurePicture(folder.filePath(QStringLiteral("missing.bmp"))));
}

TEST_F(WordPackage, TheReaderTakesTextOutsideLinksAndSkipsWhatIsNoText)
{
    const auto paragraphs = ReadBody(
        "<w:p><w:pPr><w:pStyle w:val=\"S2\"/></w:pPr>"
        "<w:r><w:t>Go </w:t></w:r><w:r><w:drawing><wp:inline><w:p><w:r><w:t>in a box</w:t></w:r></w:p>"
        "</wp:inline></w:drawing></w:r>"
        "<w:hyperlink r:id=\"rIdL\"><w:r><w:t>there</w:t></w:r></w:hyperlink>"
        "<w:r><w:br/><w:t>now</w:t><w:br w:type=\"page\"/></w:r>"
        "<w:del><w:r><w:delText>gone</w:delText></w:r></w:del>"
        "<w:r><w:instrText>PAGE</w:instrText></w:r>"
        "<w:fldSimple w:instr=\" HYPERLINK &quot;mailto:a@b.example&quot; \"><w:r><w:t>mail</w:t></w:r></w:fldSimple>"
        "</w:p>"
        "<w:p><w:r><w:t>plain</w:t></w:r></w:p>"
        "<w:tbl><w:tr><w:tc><w:p><w:pPr><w:pStyle w:val=\"S3\"/></w:pPr><w:r><w:t>cell</w:t></w:r></w:p></w:tc>"
        "</w:tr></w:tbl>",
        "<Relationship Id=\"rIdL\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
        "hyperlink\" Target=\"file:///home/me/plan%20b.cld\" TargetMode=\"External\"/>");
    ASSERT_TRUE(paragraphs);
    // The paragraph inside the drawing is not counted, while the one in the table cell is, in
    // document order.
    ASSERT_EQ(paragraphs->size(), 3u);
    const WordParagraph& first = (*paragraphs)[0];
    EXPECT_EQ(first.styleName, QStringLiteral("Level 1"));
    // "Go " is followed by the line break as a newline and then "now". The text box, both link
    // texts, the page break, the deleted run and the field instruction add nothing.
    EXPECT_EQ(first.text, QStringLiteral("Go \nnow"));
    ASSERT_EQ(first.links.size(), 2u);
    // A file URL becomes a plain local path with its escapes decoded.
    EXPECT_EQ(first.links[0].address, QStringLiteral("/home/me/plan b.cld"));
    EXPECT_EQ(first.links[0].text, QStringLiteral("there"));
    // This address comes from the quoted part of the field's instruction, not from a relationship.
    EXPECT_EQ(first.links[1].address, QStringLiteral("mailto:a@b.example"));
    EXPECT_EQ(first.links[1].text, QStringLiteral("mail"));
    EXPECT_EQ((*paragraphs)[1].styleName, QStringLiteral("Normal")); // the default paragraph style
    EXPECT_EQ((*paragraphs)[2].styleName, QStringLiteral("Level 2"));
    EXPECT_EQ((*paragraphs)[2].text, QStringLiteral("cell"));
}

TEST_F(WordPackage, DamagedAndHostileDocumentsAreRefused)
{
    // An external entity in the main part.
    const QString entity = folder.filePath(QStringLiteral("entity.docx"));
    ASSERT_TRUE(testsupport::WriteWordPackage(
        entity, testsupport::WordStylesXml({QStringLiteral("Normal")}),
        "<?xml version=\"1.0\"?><!DOCTYPE w:document [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body><w:p><w:r>"
        "<w:t>&x;</w:t></w:r></w:p></w:body></w:document>"));
    OfficePackageReader hostile;
    // The package itself opens, so the refusal has to come from reading the main part. The whole
    // document is refused, not just the entity.
    ASSERT_TRUE(hostile.Open(entity));
    EXPECT_FALSE(ReadWordParagraphs(hostile));

    // Markup cut short.
    const QString cut = folder.filePath(QStringLiteral("cut.docx"));
    // The fragment leaves three elements open and left(200) keeps at most the first 200 bytes, so
    // the end tags are missing either way.
    ASSERT_TRUE(testsupport::WriteWordPackage(cut, testsupport::WordStylesXml({QStringLiteral("Normal")}),
                                              testsupport::WordDocumentXml("<w:p><w:r><w:t>half").left(200)));
    OfficePackageReader damaged;
    ASSERT_TRUE(damaged.Open(cut));
    EXPECT_FALSE(ReadWordParagraphs(damaged));

    // A package without a main document, and a file that is no package.
    OfficePackageWriter other;
    other.Add(QStringLiteral("content.xml"), "<office/>");
    const std::optional<QByteArray> otherBytes = other.Finish();
    ASSERT_TRUE(otherBytes);
    OfficePackageReader noDocument;
    ASSERT_TRUE(noDocument.OpenBytes(*otherBytes));
    EXPECT_FALSE(ReadWordParagraphs(noDocument));
    uint32_t failure = 0;
    // Nothing was written under this name. The call returns no list and puts the reason in
    // failure, which is zero beforehand so that the code seen is the one set here.
    EXPECT_FALSE(ReadTemplateStyleList(folder.filePath(QStringLiteral("nothing.dotx")), failure));
    EXPECT_EQ(failure, 61605u);
}

TEST_F(WordPackage, OldBinaryFilesAreKnownByTheirNames)
{
    // None of these files exist: the name alone decides, in either case of letters. A longer
    // extension such as docx does not match, nor does a bare name without a dot.
    EXPECT_TRUE(IsOldWordFile(QStringLiteral("/a/b.DOC")));
    EXPECT_TRUE(IsOldWordFile(QStringLiteral("t.dot")));
    EXPECT_FALSE(IsOldWordFile(QStringLiteral("t.docx")));
    EXPECT_FALSE(IsOldWordFile(QStringLiteral("doc")));
}

} // namespace
