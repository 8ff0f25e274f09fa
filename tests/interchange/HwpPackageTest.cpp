// The HWP document package: its structure, what its writing operations put into it and what reading
// gives back, the style and hyperlink agreements of the export and the import, and packages that are
// refused.
#include "interchange/HwpDocument.h"
#include "interchange/HwpInterchange.h"
#include "interchange/HwpParts.h"
#include "interchange/OfficePackage.h"
#include "interchange/SafeXml.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// Opens the installed template's bytes as a new document.
CHwpDocument NewDocument()
{
    CHwpDocument document;
    EXPECT_TRUE(document.OpenBytes(CHwpDocument::TemplatePackage(), true)) << document.error().toStdString();
    return document;
}

// Sends the document through its package bytes into a second object, so that callers compare what
// was parsed from the package and not what the writer still held in memory.
CHwpDocument Reopened(const CHwpDocument& written)
{
    CHwpDocument read;
    EXPECT_TRUE(read.OpenBytes(written.PackageBytes(), false)) << read.error().toStdString();
    return read;
}

// The package's structure as a reader of the format relies on it; empty when it holds, else what fails.
QString StructureFault(const QByteArray& package)
{
    // The first local entry: "mimetype", stored, its bytes the package type.
    constexpr int kLocalHeaderSize = 30;
    // The size comes first because the header's fields are read through a raw pointer below, up to
    // offset 29.
    if (package.size() < kLocalHeaderSize || !package.startsWith("PK\x03\x04"))
        return QStringLiteral("no zip entry first");
    // In a zip local header the method is at offset 8, the name's length at 26 and the extra
    // field's length at 28, all little-endian. The name starts at 30, and the entry's data follows
    // the name and the extra field.
    const auto* header = reinterpret_cast<const uchar*>(package.constData());
    const quint16 method = qFromLittleEndian<quint16>(header + 8);
    const quint16 nameLength = qFromLittleEndian<quint16>(header + 26);
    const quint16 extraLength = qFromLittleEndian<quint16>(header + 28);
    if (package.mid(kLocalHeaderSize, nameLength) != "mimetype")
        return QStringLiteral("mimetype is not the first entry");
    // Method 0 means stored; a reader that looks for the type at a fixed place needs the plain
    // bytes.
    if (method != 0)
        return QStringLiteral("mimetype is compressed");
    // sizeof counts the closing null, hence the 1 taken off. It also needs kMimeType to be an
    // array; for a pointer it would give the pointer's size.
    if (package.mid(kLocalHeaderSize + nameLength + extraLength, qsizetype(sizeof(hwp::kMimeType) - 1)) !=
        hwp::kMimeType)
        return QStringLiteral("mimetype holds another type");

    // From here the package is read through its directory, no longer by offsets.
    OfficePackageReader reader;
    if (!reader.OpenBytes(package))
        return reader.ErrorText();
    for (const QString& name : reader.Entries()) {
        if (!name.endsWith(u".xml") && !name.endsWith(u".hpf"))
            continue;
        const std::optional<QByteArray> xml = reader.Read(name);
        if (!xml)
            return name + QStringLiteral(" cannot be read");
        // The empty loop just drives the parser forward; HasError afterwards tells a clean end
        // from a stop at broken XML.
        SafeXmlReader in(*xml);
        while (in.ReadNextStartElement()) {
        }
        if (in.HasError())
            return name + QStringLiteral(" is not well formed: ") + in.ErrorString();
    }
    // Every part the container and the manifest name is there.
    QStringList referenced;
    // The container names its parts in full-path attributes and the manifest in href attributes;
    // both are gathered into one list, whichever element carries them.
    for (const auto& [part, attribute] : {std::pair{hwp::kContainerPart, QLatin1StringView("full-path")},
                                          std::pair{hwp::kContentPart, QLatin1StringView("href")}}) {
        const std::optional<QByteArray> xml = reader.Read(QString::fromLatin1(part));
        if (!xml)
            return QString::fromLatin1(part) + QStringLiteral(" is missing");
        SafeXmlReader in(*xml);
        while (in.ReadNextStartElement())
            if (in.Stream().attributes().hasAttribute(attribute))
                referenced << in.Stream().attributes().value(attribute).toString();
    }
    // Without a lower bound, a manifest that names nothing would pass the loop below, which would
    // have nothing to check.
    if (referenced.size() < 4)
        return QStringLiteral("the manifest names too few parts");
    // as_const keeps the range loop from detaching the shared list.
    for (const QString& part : std::as_const(referenced))
        if (!reader.Contains(part))
            return part + QStringLiteral(" is named but missing");
    return {};
}

TEST(HwpPackage, TheInstalledTemplateHasTheFormatsStructureAndEighteenStyles)
{
    const QByteArray package = CHwpDocument::TemplatePackage();
    EXPECT_EQ(StructureFault(package), QString());
    const CHwpDocument document = NewDocument();
    // Style numbers run from 0 to kStyleCount - 1, so kStyleCount itself must be unknown.
    for (int32_t style = 0; style < hwp::kStyleCount; ++style)
        EXPECT_TRUE(document.HasStyle(style)) << style;
    EXPECT_FALSE(document.HasStyle(hwp::kStyleCount));
}

TEST(HwpPackage, AWrittenDocumentWithLinksAndAPictureHasTheFormatsStructure)
{
    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("Plan_1234.bmp"));
    // Unequal sides, so that width and height swapped on the way would show in the size check at
    // the end.
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picture));

    CHwpDocument document = NewDocument();
    // Inserted before a style is applied or text typed, so the picture opens the document's first
    // paragraph.
    ASSERT_TRUE(document.InsertPicture(picture));
    document.ApplyStyle(2);
    // The ampersand and angle brackets have to be escaped in the section's XML. StructureFault
    // parses each part, so a missed escape makes it report the part as not well formed.
    document.InsertText(QStringLiteral("Root & <friends>"));
    document.ApplyStyle(hwp::kLinkStyle);
    // The address puts an ampersand into the visible text and into the field's command, two places
    // that each need escaping.
    document.InsertHyperlink(QStringLiteral("{http://www.example.com/?a=1&b=2}"),
                             QStringLiteral("http://www.example.com/?a=1&b=2;1;0;0"));
    document.ApplyStyle(2);
    document.InsertText(QStringLiteral("\r\n"));
    const QString target = folder.filePath(QStringLiteral("map.hwpx"));
    ASSERT_TRUE(document.SaveAs(target));

    // Read back from disk, so that SaveAs is checked along with the package it writes.
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray package = file.readAll();
    EXPECT_EQ(StructureFault(package), QString());
    OfficePackageReader reader;
    ASSERT_TRUE(reader.OpenBytes(package));
    // The picture went in as a BMP and is stored as a PNG under a numbered name, not under that of
    // its file.
    const std::optional<QByteArray> png = reader.Read(QStringLiteral("BinData/image1.png"));
    ASSERT_TRUE(png);
    EXPECT_EQ(QImage::fromData(*png).size(), image.size());
}

TEST(HwpPackage, ParagraphsComeBackWithTheirStylesTextsFieldsAndPictures)
{
    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("p.png"));
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(picture));

    CHwpDocument document = NewDocument();
    document.ApplyStyle(2);
    // Korean letters and a tab, neither of which may be lost or changed on the way through the
    // XML.
    document.InsertText(QStringLiteral("가나다 A\tB"));
    // The link style covers the hyperlink alone: after the change back to 2, the paragraph is
    // still expected to come back with style 2.
    document.ApplyStyle(hwp::kLinkStyle);
    document.InsertHyperlink(QStringLiteral("{mail@example.org}"), QStringLiteral("mail@example.org;2;0;0"));
    document.ApplyStyle(2);
    document.InsertText(QStringLiteral("\r\n"));
    document.ApplyStyle(10);
    // One call with two breaks ends two paragraphs, both in style 10, and leaves a third one open.
    document.InsertText(QStringLiteral("line one\r\nline two\r\n"));
    // The picture lands in the paragraph left open by the second break, and the style applied next
    // is the one that paragraph ends up with.
    ASSERT_TRUE(document.InsertPicture(picture));
    document.ApplyStyle(3);
    document.InsertText(QStringLiteral("child\r\n"));
    // Takes away the empty fifth paragraph opened by the break after "child", which leaves the
    // four checked below.
    document.DeleteBack();

    const CHwpDocument read = Reopened(document);
    const std::vector<HwpParagraph>& paragraphs = read.Paragraphs();
    ASSERT_EQ(paragraphs.size(), 4u);
    EXPECT_EQ(paragraphs[0].style, 2);
    // Text() includes the hyperlink's visible text with its braces; the command is not part of it
    // and is read through HyperlinkCommands.
    EXPECT_EQ(paragraphs[0].Text(), QStringLiteral("가나다 A\tB{mail@example.org}"));
    EXPECT_EQ(paragraphs[1].style, 10);
    EXPECT_EQ(paragraphs[1].Text(), QStringLiteral("line one"));
    EXPECT_EQ(paragraphs[2].style, 10);
    EXPECT_EQ(paragraphs[2].Text(), QStringLiteral("line two"));
    EXPECT_EQ(paragraphs[3].style, 3);
    EXPECT_EQ(paragraphs[3].Text(), QStringLiteral("child"));
    // The picture and the word are two items in the order they were inserted, and the picture adds
    // nothing to Text().
    ASSERT_EQ(paragraphs[3].items.size(), 2u);
    EXPECT_EQ(paragraphs[3].items[0].kind, HwpInline::Picture);
    EXPECT_EQ(read.HyperlinkCommands(), QStringList{QStringLiteral("mail@example.org;2;0;0")});
}

TEST(HwpPackage, AStyleTheTemplateLacksLeavesTheParagraphNormal)
{
    CHwpDocument document = NewDocument();
    // A number beyond the template's styles is no error: the paragraph is written with style 0 and
    // keeps its text.
    document.ApplyStyle(hwp::kStyleCount + 5);
    document.InsertText(QStringLiteral("x"));
    EXPECT_EQ(Reopened(document).Paragraphs().at(0).style, 0);
}

TEST(HwpPackage, DeleteBackTakesBackTheLastBreakOnly)
{
    CHwpDocument document = NewDocument();
    document.ApplyStyle(2);
    document.InsertText(QStringLiteral("a\r\n"));
    ASSERT_EQ(document.Paragraphs().size(), 2u);
    // The first call joins the empty second paragraph back to the first and leaves "a" untouched.
    document.DeleteBack();
    ASSERT_EQ(document.Paragraphs().size(), 1u);
    EXPECT_EQ(document.Paragraphs()[0].Text(), QStringLiteral("a"));
    // With no break left at the end, the same call deletes text: "a" becomes empty, though the
    // paragraph itself stays.
    document.DeleteBack();
    EXPECT_EQ(document.Paragraphs()[0].Text(), QString());
}

// Packages that are built here byte by byte: each is refused with a reason, nothing is read.
QByteArray Package(std::initializer_list<std::pair<const char*, QByteArray>> entries)
{
    OfficePackageWriter writer;
    // The name is compared as a QByteArray, by its characters; comparing the bare pointers would
    // not do that. The type entry is stored and the others deflated, as the format has it.
    for (const auto& [name, bytes] : entries)
        writer.Add(QString::fromLatin1(name), bytes,
                   QByteArray(name) == "mimetype" ? OfficePackageWriter::kStored : OfficePackageWriter::kDeflated);
    // An archive that could not be finished comes back empty.
    return writer.Finish().value_or(QByteArray());
}

// Wraps the body in a section root with the namespaces it needs. The prolog goes between the XML
// declaration and the root, the place where a DOCTYPE is allowed, and both strings are put in as
// they are, without escaping.
QByteArray Section(const QByteArray& body, const QByteArray& prolog = {})
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + prolog +
           "<hs:sec xmlns:hs=\"http://www.hancom.co.kr/hwpml/2011/section\""
           " xmlns:hp=\"http://www.hancom.co.kr/hwpml/2011/paragraph\">" +
           body + "</hs:sec>";
}

TEST(HwpPackage, HostileAndDamagedPackagesAreRefused)
{
    // The template's own header, so that in the cases using it the fault lies elsewhere.
    const QByteArray header = hwp::TemplateHeaderXml();
    // Uses an entity that the DOCTYPE below ties to a file outside the package.
    const QByteArray paragraph = "<hp:p styleIDRef=\"2\"><hp:run><hp:t>&xxe;</hp:t></hp:run></hp:p>";
    const QByteArray externalEntity =
        "<!DOCTYPE hs:sec [<!ENTITY xxe SYSTEM \"file:///etc/passwd\">]>";
    // Here &b; stands for six times ten letters, 60 in all: so little that the refusal is about
    // the declared entities and not about size.
    const QByteArray bomb = "<!DOCTYPE hs:sec [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;\">]>";
    // The cases follow the order of opening: the zip itself, then the package type, the parts that
    // must be there, and last the section's XML. The cut package keeps its first local header but
    // loses the directory, which a zip has at its end.
    const struct {
        const char* what;
        QByteArray package;
    } cases[] = {
        {"not a zip", QByteArray("this is not a package")},
        {"a cut package", CHwpDocument::TemplatePackage().left(200)},
        {"no mimetype", Package({{"Contents/header.xml", header}, {"Contents/section0.xml", Section({})}})},
        {"another type", Package({{"mimetype", "application/zip"}, {"Contents/header.xml", header}})},
        {"no header", Package({{"mimetype", hwp::kMimeType}, {"Contents/section0.xml", Section({})}})},
        {"no section", Package({{"mimetype", hwp::kMimeType}, {"Contents/header.xml", header}})},
        {"an external entity",
         Package({{"mimetype", hwp::kMimeType}, {"Contents/header.xml", header},
                  {"Contents/section0.xml", Section(paragraph, externalEntity)}})},
        {"an entity expansion",
         Package({{"mimetype", hwp::kMimeType}, {"Contents/header.xml", header},
                  {"Contents/section0.xml", Section("<hp:p><hp:run><hp:t>&b;</hp:t></hp:run></hp:p>", bomb)}})},
        {"a section that is not XML",
         Package({{"mimetype", hwp::kMimeType}, {"Contents/header.xml", header},
                  {"Contents/section0.xml", "<hs:sec><hp:p>"}})},
    };
    for (const auto& [what, package] : cases) {
        // A new document for each case, so no paragraph or error text can be left from the one
        // before.
        CHwpDocument document;
        EXPECT_FALSE(document.OpenBytes(package, false)) << what;
        EXPECT_FALSE(document.error().isEmpty()) << what;
        EXPECT_TRUE(document.Paragraphs().empty()) << what;
    }
}

TEST(HwpPackage, OnlyTheSectionsOwnParagraphsAreRead)
{
    // The cell's paragraph lies inside a run of the first one and has a topic style of its own.
    // Were it read, the import would see a topic "cell" between root and child.
    const QByteArray body = "<hp:p styleIDRef=\"2\"><hp:run><hp:t>root</hp:t>"
                            "<hp:tbl><hp:tr><hp:tc><hp:subList><hp:p styleIDRef=\"3\"><hp:run><hp:t>cell</hp:t>"
                            "</hp:run></hp:p></hp:subList></hp:tc></hp:tr></hp:tbl></hp:run></hp:p>"
                            "<hp:p styleIDRef=\"3\"><hp:run><hp:t>child</hp:t></hp:run></hp:p>";
    CHwpDocument document;
    ASSERT_TRUE(document.OpenBytes(Package({{"mimetype", hwp::kMimeType},
                                            {"Contents/header.xml", hwp::TemplateHeaderXml()},
                                            {"Contents/section0.xml", Section(body)}}),
                                   false))
        << document.error().toStdString();
    ASSERT_EQ(document.Paragraphs().size(), 2u);
    // The cell's text must not slip into the paragraph around the table either.
    EXPECT_EQ(document.Paragraphs()[0].Text(), QStringLiteral("root"));
    EXPECT_EQ(document.Paragraphs()[1].Text(), QStringLiteral("child"));
}

TEST(HwpStyles, StyleNumbersOfTopicsAndNotesAndTheirLevels)
{
    // A topic's style is its level plus 2 and stops at 9; a note's is its level plus 10 and stops
    // at 17. Level 9 therefore shares the styles of level 7.
    EXPECT_EQ(hwp::TopicStyle(0), 2);
    EXPECT_EQ(hwp::TopicStyle(7), 9);
    EXPECT_EQ(hwp::TopicStyle(9), 9);
    EXPECT_EQ(hwp::NoteStyle(0), 10);
    EXPECT_EQ(hwp::NoteStyle(9), 17);
    // The way back takes 2 off a topic's style and 10 off a note's: style 12 is a note of level 2.
    // Styles 0 and 1 give -2 and -1, which no topic has. Levels above 7 cannot be told apart
    // again.
    const struct {
        int32_t style;
        int32_t level;
        bool note;
    } cases[] = {{0, -2, false}, {1, -1, false}, {2, 0, false}, {4, 2, false}, {9, 7, false},
                 {10, 0, true},  {12, 2, true},  {17, 7, true}};
    for (const auto& [style, level, note] : cases) {
        EXPECT_EQ(hwp::LevelOfStyle(style).level, level) << style;
        EXPECT_EQ(hwp::LevelOfStyle(style).note, note) << style;
    }
}

TEST(HwpStyles, LinkKindsOnEachRoad)
{
    using hwp::Road;
    const struct {
        const char* target;
        int32_t automation;
    } cases[] = {
        {"http://www.example.com", 1},          {"www.example.com", 3},
        {"http://example.com", 3},              {"someone@example.com", 2},
        {"http://www.example.com/a@b", 2},      {"C:\\docs\\x.hwp", 0},
        {"someone@example.com/x.HWP", 0},       {"HTTP://WWW.EXAMPLE.COM", 1},
    };
    for (const auto& [target, automation] : cases) {
        EXPECT_EQ(hwp::LinkKind(Road::AutomationObject, 1, QString::fromLatin1(target)), automation) << target;
        // The control's road does not look at the target: with 1 passed in, it gives 1 for each of
        // them.
        EXPECT_EQ(hwp::LinkKind(Road::Control, 1, QString::fromLatin1(target)), 1) << target;
    }
    // These braces are what the import later searches a paragraph for, and the command's part
    // before the first semicolon is the location it takes.
    EXPECT_EQ(hwp::LinkText(QStringLiteral("a")), QStringLiteral("{a}"));
    EXPECT_EQ(hwp::LinkCommand(QStringLiteral("a"), 3), QStringLiteral("a;3;0;0"));
}

TEST(HwpStyles, HyperlinksAreTakenOutOfAParagraphsText)
{
    // The second command has its semicolon at the very start, so there is no location before it;
    // such a command is returned whole.
    const QStringList fields{QStringLiteral("C:\\docs\\x.hwp;0;0;0"), QStringLiteral(";leading"),
                             QStringLiteral("http://www.a.com;1;0;0")};
    // The columns are the paragraph's text, what is left of it, and the locations found, each
    // ended by a line break. In the second case both brace pairs are cut out but just one has a
    // field. In the fourth an unclosed brace leaves the whole text as it was, while the link found
    // before it is still returned.
    const struct {
        const char* text;
        const char* left;
        const char* links;
    } cases[] = {
        {"Plan {C:\\docs\\x.hwp}", "Plan ", "C:\\docs\\x.hwp\r\n"},
        {"A{http://www.a.com}{nothing}B", "AB", "http://www.a.com\r\n"},
        {"{leading}", "", ";leading\r\n"},
        {"x{http://www.a.com} and {open", "x{http://www.a.com} and {open", "http://www.a.com\r\n"},
        {"no links", "no links", ""},
    };
    for (const auto& [text, left, links] : cases) {
        // A fresh string for each case, because ReadHyperlinks edits it in place; the text left
        // over can be compared only after the call.
        QString paragraph = QString::fromLatin1(text);
        EXPECT_EQ(hwp::ReadHyperlinks(fields, paragraph), QString::fromLatin1(links)) << text;
        EXPECT_EQ(paragraph, QString::fromLatin1(left)) << text;
    }
}

} // namespace
