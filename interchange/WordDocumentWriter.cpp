/*
 * Builds a .docx file, or a template, from paragraphs added one at a time, and measures pictures
 * for them. AddParagraph appends finished XML to body_ and remembers picture bytes and link
 * targets under the relationship ids that XML mentions. WritePackage later joins the body, the
 * carried parts and the remembered items into one package, so the ids agree on both sides. Write
 * carries styles, numbering and theme over from a template package, while WriteTemplate takes just
 * a styles part. Paragraphs have to be added before either is called; when one of these four
 * methods returns false, error_ holds the reason.
 */
#include "interchange/WordDocumentWriter.h"

#include "interchange/OfficePackage.h"
#include "interchange/WordPackage.h"
#include "platform/EnhancedMetafile.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <algorithm>
#include <cstring>

namespace {

constexpr char kDocumentContentType[] = "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";
constexpr char kTemplateContentType[] = "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml";
constexpr char kStylesContentType[] = "application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml";
constexpr char kNumberingContentType[] = "application/vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml";
constexpr char kThemeContentType[] = "application/vnd.openxmlformats-officedocument.theme+xml";
constexpr char kNumberingType[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/numbering";
constexpr char kHyperlinkStyleId[] = "Hyperlink";
constexpr qint64 kMaxPictureBytes = 64 << 20;
constexpr double kPointsPerInch = 72.0;
// Metafile frames are measured in hundredths of a millimetre, 2540 to the inch.
constexpr double kHundredthsOfMmPerInch = 2540.0;
constexpr double kMetresPerInch = 0.0254;
constexpr int kDefaultDpi = 96;

// Text as XML character data: the markup characters escaped, and characters XML cannot hold dropped
// (control characters other than tab and line breaks).
QString Escaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        default:
            if (c.unicode() >= 0x20 || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
                if (c.unicode() != 0xFFFE && c.unicode() != 0xFFFF)
                    out += c;
        }
    }
    return out;
}

// Runs of plain text: tabs become tab marks, line breaks line-break marks.
QString TextRuns(const QString& text, const QString& runProperties = {})
{
    // All the text ends up in one run: "a", tab, "b", CR LF, "c" gives a text, a tab mark, a text,
    // one break and a text. Empty input gives no run at all.
    QString runs;
    QString piece;
    // Has to run before each mark is added, or the mark would land in front of the text collected
    // before it. The preserve attribute keeps the blanks at either end of a piece.
    const auto flush = [&] {
        if (!piece.isEmpty())
            runs += QStringLiteral("<w:t xml:space=\"preserve\">%1</w:t>").arg(Escaped(piece));
        piece.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\t')) {
            flush();
            runs += QLatin1String("<w:tab/>");
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            flush();
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            runs += QLatin1String("<w:br/>");
        } else {
            piece += c;
        }
    }
    flush();
    // Filled in with one arg call, so that text such as "%2" inside the runs is left alone instead
    // of being replaced.
    return runs.isEmpty() ? QString() : QStringLiteral("<w:r>%1%2</w:r>").arg(runProperties, runs);
}

QString ContentTypeOfPicture(const QString& suffix)
{
    if (suffix == QLatin1String("emf"))
        return QStringLiteral("image/x-emf");
    if (suffix == QLatin1String("png"))
        return QStringLiteral("image/png");
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return QStringLiteral("image/jpeg");
    // Whatever is not matched above is declared as a bitmap. The comparisons are case-sensitive,
    // so the suffix has to come in lower case.
    return QStringLiteral("image/bmp");
}

std::optional<QByteArray> ReadPictureFile(const QString& file)
{
    QFile picture(file);
    if (!picture.open(QIODevice::ReadOnly) || picture.size() > kMaxPictureBytes)
        return std::nullopt;
    return picture.readAll();
}

} // namespace

WordDocumentWriter::WordDocumentWriter(std::vector<WordStyle> styles) : styles_(std::move(styles)) {}

QString WordDocumentWriter::NextRelationshipId()
{
    // Pictures and links draw on the same counter, so their ids do not repeat within a document.
    // The prefix keeps them apart from the rIdPart ids that WritePackage gives to carried parts.
    return QStringLiteral("rIdTw%1").arg(++relationshipCount_);
}

std::optional<WordDocumentWriter::Picture> WordDocumentWriter::MeasurePicture(const QString& file)
{
    const std::optional<QByteArray> bytes = ReadPictureFile(file);
    if (!bytes)
        return std::nullopt;
    Picture picture{file, 0, 0};
    if (QFileInfo(file).suffix().compare(QLatin1String("emf"), Qt::CaseInsensitive) == 0) {
        const auto metafile = tw::EnhancedMetafile::FromBytes(
            std::span(reinterpret_cast<const uint8_t*>(bytes->constData()), size_t(bytes->size())));
        if (!metafile)
            return std::nullopt;
        const tw::Rect& frame = metafile->Header().frame;
        // A frame 5080 units wide is 5080 * 72 / 2540 = 144 points. Fractions of a point are cut
        // off.
        picture.widthPt = int32_t(frame.Width() * kPointsPerInch / kHundredthsOfMmPerInch);
        picture.heightPt = int32_t(frame.Height() * kPointsPerInch / kHundredthsOfMmPerInch);
    } else {
        const QImage image = QImage::fromData(*bytes);
        if (image.isNull())
            return std::nullopt;
        // Files keep their resolution in dots per metre: a whole number of dots per inch was meant.
        const int dpiX = image.dotsPerMeterX() > 0 ? qRound(image.dotsPerMeterX() * kMetresPerInch) : kDefaultDpi;
        const int dpiY = image.dotsPerMeterY() > 0 ? qRound(image.dotsPerMeterY() * kMetresPerInch) : kDefaultDpi;
        // With 192 pixels at 3780 dots per metre, 3780 * 0.0254 = 96.012 rounds to 96 dpi and the
        // width is 192 * 72 / 96 = 144 points. Without the rounding it would come to about 143.98
        // and be cut to 143.
        picture.widthPt = int32_t(image.width() * kPointsPerInch / dpiX);
        picture.heightPt = int32_t(image.height() * kPointsPerInch / dpiY);
    }
    // A picture less than one point wide or high comes out as 0 and is refused, as AddParagraph
    // takes only sizes above zero.
    if (picture.widthPt <= 0 || picture.heightPt <= 0)
        return std::nullopt;
    return picture;
}

// Appends one paragraph: the picture first, then the text, then the link. The checks that can fail
// come before any member but error_ is changed, so after a false result the writer holds the same
// paragraphs as before.
bool WordDocumentWriter::AddParagraph(int32_t styleIndex, const QString& text, const std::optional<Picture>& picture,
                                      const std::optional<Link>& link)
{
    const WordStyle* style = StyleAt(styles_, styleIndex);
    if (!style || style->kind == WordStyle::kOther) {
        error_ = QStringLiteral("The template has no paragraph or character style number %1.").arg(styleIndex);
        return false;
    }
    // A character style goes on the runs of a paragraph in the template's default paragraph style.
    const QString paragraphProperties =
        style->kind == WordStyle::kParagraph
            ? QStringLiteral("<w:pPr><w:pStyle w:val=\"%1\"/></w:pPr>").arg(Escaped(style->id))
            : QString();
    const QString runProperties = style->kind == WordStyle::kCharacter
                                      ? QStringLiteral("<w:rPr><w:rStyle w:val=\"%1\"/></w:rPr>").arg(Escaped(style->id))
                                      : QString();
    QString xml = QStringLiteral("<w:p>") + paragraphProperties;

    std::optional<Media> media;
    if (picture) {
        const std::optional<QByteArray> bytes = ReadPictureFile(picture->file);
        if (!bytes || picture->widthPt <= 0 || picture->heightPt <= 0) {
            error_ = QStringLiteral("The picture %1 cannot be read.").arg(picture->file);
            return false;
        }
        // Lower case lets ContentTypeOfPicture recognise the suffix, and keeps "PNG" and "png"
        // from counting as two.
        const QString suffix = QFileInfo(picture->file).suffix().toLower();
        // The number is one more than the pictures already stored, so a first PNG file becomes
        // media/image1.png. The name is relative to the word folder, as the relationship needs it;
        // WritePackage puts "word/" in front for the package.
        media = Media{NextRelationshipId(), QStringLiteral("media/image%1.%2").arg(media_.size() + 1).arg(suffix), *bytes};
        const int number = int(media_.size()) + 1;
        // The drawing markup states sizes in EMU, not points; the same pair goes into the extent
        // and into the shape's own size.
        const QString cx = QString::number(picture->widthPt * kEmuPerPoint);
        const QString cy = QString::number(picture->heightPt * kEmuPerPoint);
        xml += QStringLiteral(
                   "<w:r>%1<w:drawing><wp:inline distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\">"
                   "<wp:extent cx=\"%2\" cy=\"%3\"/><wp:docPr id=\"%4\" name=\"Picture %4\"/>"
                   "<wp:cNvGraphicFramePr><a:graphicFrameLocks noChangeAspect=\"1\"/></wp:cNvGraphicFramePr>"
                   "<a:graphic><a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
                   "<pic:pic><pic:nvPicPr><pic:cNvPr id=\"%4\" name=\"Picture %4\"/><pic:cNvPicPr/></pic:nvPicPr>"
                   "<pic:blipFill><a:blip r:embed=\"%5\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill>"
                   "<pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"%2\" cy=\"%3\"/></a:xfrm>"
                   "<a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr></pic:pic>"
                   "</a:graphicData></a:graphic></wp:inline></w:drawing></w:r>")
                   .arg(runProperties, cx, cy, QString::number(number), media->relationshipId);
    }
    xml += TextRuns(text, runProperties);
    if (link) {
        const QString id = NextRelationshipId();
        // The Hyperlink style can be referred to only if the template has it; otherwise colour and
        // underline are set directly on the run. The paragraph's own character style is not
        // applied to the link, since a run takes a single rStyle.
        const bool hyperlinkStyle = std::any_of(styles_.begin(), styles_.end(), [](const WordStyle& s) {
            return s.kind == WordStyle::kCharacter && s.id == QLatin1String(kHyperlinkStyleId);
        });
        const QString linkProperties = hyperlinkStyle
                                           ? QStringLiteral("<w:rPr><w:rStyle w:val=\"%1\"/></w:rPr>").arg(kHyperlinkStyleId)
                                           : QStringLiteral("<w:rPr><w:color w:val=\"0563C1\"/><w:u w:val=\"single\"/></w:rPr>");
        xml += QStringLiteral("<w:hyperlink r:id=\"%1\" w:tooltip=\"%2\" w:history=\"1\">%3</w:hyperlink>")
                   .arg(id, Escaped(link->text), TextRuns(link->text, linkProperties));
        links_.push_back({id, link->address});
    }
    xml += QLatin1String("</w:p>");
    // Stored only now, because the part name and the drawing's number both count media_ as it
    // stood before this picture.
    if (media)
        media_.push_back(*media);
    body_ += xml.toUtf8();
    ++paragraphCount_;
    return true;
}

QByteArray WordDocumentWriter::DocumentXml() const
{
    // Declares the prefixes used by the fragments in body_. A new prefix in AddParagraph needs its
    // declaration here, or the document cannot be parsed.
    QByteArray xml = QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
        "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
        "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
        "xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><w:body>");
    // A body holds at least one paragraph.
    xml += paragraphCount_ > 0 ? body_ : QByteArrayLiteral("<w:p/>");
    // The section properties come last in the body, as the format asks. Sizes are in twentieths of
    // a point: an A4 page with margins of 1440, one inch.
    xml += QByteArrayLiteral("<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/>"
                             "<w:pgMar w:top=\"1440\" w:right=\"1440\" w:bottom=\"1440\" w:left=\"1440\" "
                             "w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/></w:sectPr></w:body></w:document>");
    return xml;
}

namespace {

// Defaults go by file suffix. The overrides are needed because the document and the carried parts
// would otherwise count as plain XML through the xml default.
QByteArray ContentTypes(const char* mainType, const std::vector<WordDocumentWriter::CarriedPart>& parts, const QStringList& pictureSuffixes)
{
    QString xml = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>");
    for (const QString& suffix : pictureSuffixes)
        xml += QStringLiteral("<Default Extension=\"%1\" ContentType=\"%2\"/>").arg(suffix, ContentTypeOfPicture(suffix));
    xml += QStringLiteral("<Override PartName=\"/word/document.xml\" ContentType=\"%1\"/>").arg(QLatin1String(mainType));
    for (const WordDocumentWriter::CarriedPart& part : parts)
        xml += QStringLiteral("<Override PartName=\"/%1\" ContentType=\"%2\"/>").arg(part.name, QLatin1String(part.contentType));
    xml += QLatin1String("</Types>");
    return xml.toUtf8();
}

QByteArray Relationships(const QString& inner)
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                           "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">") +
            inner + QStringLiteral("</Relationships>"))
        .toUtf8();
}

// The target is escaped because an address may hold "&", as in "?a=1&b=2", which has to be "&amp;"
// inside the attribute. External marks a target outside the package, so that it is not looked up
// as a part.
QString Relationship(const QString& id, const char* type, const QString& target, bool external = false)
{
    return QStringLiteral("<Relationship Id=\"%1\" Type=\"%2\" Target=\"%3\"%4/>")
        .arg(id, QLatin1String(type), Escaped(target), external ? QStringLiteral(" TargetMode=\"External\"") : QString());
}

} // namespace

// Writes everything collected so far and changes no member but error_, so the same paragraphs can
// be written again. Names of carried parts must begin with "word/", which is cut off below.
bool WordDocumentWriter::WritePackage(const QString& path, bool asTemplate, const std::vector<CarriedPart>& parts)
{
    OfficePackageWriter package;
    QStringList suffixes;
    for (const Media& media : media_) {
        // Collects each suffix once, as the content types may hold a single Default entry per
        // extension.
        const QString suffix = QFileInfo(media.partName).suffix();
        if (!suffixes.contains(suffix))
            suffixes << suffix;
    }
    package.Add(QStringLiteral("[Content_Types].xml"),
                ContentTypes(asTemplate ? kTemplateContentType : kDocumentContentType, parts, suffixes));
    package.Add(QStringLiteral("_rels/.rels"),
                Relationships(Relationship(QStringLiteral("rId1"), openxml::kOfficeDocumentType,
                                           QStringLiteral("word/document.xml"))));
    package.Add(QStringLiteral("word/document.xml"), DocumentXml());
    QString relationships;
    int partNumber = 0;
    for (const CarriedPart& part : parts) {
        // Targets are relative to the folder of word/document.xml: "word/theme/theme1.xml" becomes
        // "theme/theme1.xml".
        relationships += Relationship(QStringLiteral("rIdPart%1").arg(++partNumber), part.relationshipType,
                                      part.name.mid(int(std::strlen("word/"))));
        package.Add(part.name, part.bytes);
    }
    for (const Media& media : media_) {
        relationships += Relationship(media.relationshipId, openxml::kImageType, media.partName);
        package.Add(QStringLiteral("word/") + media.partName, media.bytes);
    }
    for (const External& link : links_)
        relationships += Relationship(link.relationshipId, openxml::kHyperlinkType, link.target, true);
    package.Add(QStringLiteral("word/_rels/document.xml.rels"), Relationships(relationships));
    if (!package.Commit(path)) {
        error_ = package.ErrorText();
        return false;
    }
    return true;
}

// Writes a document, not a template file, with the template's styles. The style ids in the body
// come from the list given to the constructor, so that list has to describe the same template.
bool WordDocumentWriter::Write(OfficePackageReader& templatePackage, const QString& path)
{
    const QString document = wordml::MainDocumentPart(templatePackage);
    const std::optional<std::vector<wordml::Relationship>> relationships =
        document.isEmpty() ? std::nullopt : wordml::ReadRelationships(templatePackage, document);
    if (!relationships) {
        error_ = templatePackage.ErrorText();
        return false;
    }
    std::vector<CarriedPart> parts;
    const struct {
        const char* relationshipType;
        const char* contentType;
        const char* name;
    } carried[] = {
        {wordml::kStylesType, kStylesContentType, "word/styles.xml"},
        {kNumberingType, kNumberingContentType, "word/numbering.xml"},
        {openxml::kThemeType, kThemeContentType, "word/theme/theme1.xml"},
    };
    for (const auto& kind : carried) {
        const wordml::Relationship* source = wordml::FindRelationshipOfType(*relationships, kind.relationshipType);
        // A kind the template does not have is left out; a part that is named but cannot be read
        // makes the whole call fail.
        if (!source || source->external)
            continue;
        std::optional<QByteArray> bytes = templatePackage.Read(source->target);
        if (!bytes) {
            error_ = templatePackage.ErrorText();
            return false;
        }
        // The copy gets the fixed name from the table, whatever it was called in the template.
        parts.push_back({QString::fromLatin1(kind.name), kind.contentType, kind.relationshipType, *bytes});
    }
    return WritePackage(path, false, parts);
}

bool WordDocumentWriter::WriteTemplate(const QByteArray& stylesXml, const QString& path)
{
    // With no paragraphs added, DocumentXml supplies the single empty one a body needs.
    return WritePackage(path, true, {{QStringLiteral("word/styles.xml"), kStylesContentType, wordml::kStylesType, stylesXml}});
}
