/*
 * Builds an HWP package in memory and reads one back, with the body held as a list of paragraphs
 * made of text, hyperlink and picture pieces. Writing starts from a template: its header bytes and
 * style table are kept, the insert methods append at the end of the last paragraph, and saving
 * turns the list into the package's XML parts. Reading goes the other way, from the package type
 * through the content part to the header and then the sections. Both directions share the style
 * table, which links a paragraph's style number to its paragraph and character properties.
 * Failures return false and leave their reason in the error text.
 */
#include "interchange/HwpDocument.h"

#include "interchange/HwpParts.h"
#include "interchange/OfficePackage.h"
#include "interchange/SafeXml.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QXmlStreamWriter>

namespace {

// The package's paragraph count is bounded so that a hostile document cannot exhaust memory.
constexpr size_t kMaxParagraphs = 200000;

// Expects the suffix in lower case, as InsertPicture passes it. Whatever is not a metafile counts
// as PNG, which holds because InsertPicture converts every other picture to PNG before storing it.
QString MediaTypeOf(const QString& suffix)
{
    if (suffix == u"emf")
        return QStringLiteral("image/x-emf");
    if (suffix == u"wmf")
        return QStringLiteral("image/x-wmf");
    return QStringLiteral("image/png");
}

// XML cannot carry most control characters; they are left out of the written text.
QString XmlSafe(const QString& text)
{
    // CR and LF fall under the filter too, and nothing takes their place: a hyperlink text
    // "a\r\nb" is written as "ab". Of the characters below 0x20 only the tab stays.
    QString safe;
    safe.reserve(text.size());
    for (QChar c : text)
        if (c.unicode() >= 0x20 || c == u'\t')
            safe.append(c);
    return safe;
}

} // namespace

// Joins the pieces in order without separators. A picture adds nothing, since its piece is created
// with an empty text.
QString HwpParagraph::Text() const
{
    QString text;
    for (const HwpInline& item : items)
        text += item.text;
    return text;
}

// Returns false in every case, so that a caller can record the reason and leave in one statement.
bool CHwpDocument::Fail(const QString& why)
{
    error_ = why;
    return false;
}

// Reads the whole file into memory first. A file that cannot be opened fails before the document
// is touched, so its earlier content stays.
bool CHwpDocument::Open(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Fail(file.errorString());
    return OpenBytes(file.readAll(), false);
}

// Differs from Open only in the flag, which makes ReadPackage stop after the header so that the
// template's own body text is not taken over.
bool CHwpDocument::OpenTemplate(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Fail(file.errorString());
    return OpenBytes(file.readAll(), true);
}

// Parses into a separate document and moves it over this one only on success. A package that fails
// halfway through a section therefore leaves the present paragraphs, styles and pictures as they
// were; only the error text changes. Success replaces everything, including pictures inserted
// earlier and an old error.
bool CHwpDocument::OpenBytes(const QByteArray& package, bool asTemplate)
{
    CHwpDocument read;
    if (!read.ReadPackage(package, asTemplate))
        return Fail(read.error_);
    *this = std::move(read);
    // A new document starts with one empty paragraph, as the word processor's does.
    if (asTemplate)
        paragraphs_.emplace_back();
    return true;
}

// The paragraph being written is the last one. It is created here when the document has none, so
// the insert methods work on a fresh object too. The reference must not be used after a paragraph
// has been added, because the vector may move its elements.
HwpParagraph& CHwpDocument::Current()
{
    if (paragraphs_.empty())
        paragraphs_.emplace_back();
    return paragraphs_.back();
}

// A style number the header does not know yields property numbers 0 and 0. Paragraphs read from a
// section keep whatever number they carried, so this case can occur even though ApplyStyle filters
// its argument.
CHwpDocument::StyleRef CHwpDocument::RefsOf(int32_t style) const
{
    const auto found = styleRefs_.find(style);
    return found == styleRefs_.end() ? StyleRef{} : found->second;
}

// Changes the last paragraph as a whole, including text already in it. Call it before inserting
// text with line breaks, since each new paragraph copies the style of the one before.
void CHwpDocument::ApplyStyle(int32_t style)
{
    Current().style = HasStyle(style) ? style : 0;
}

// Collects characters up to a line break, then stores them as one piece. "A\r\nB" gives the
// paragraphs "A" and "B"; "A\n\nB" gives "A", an empty one and "B"; a closing line break leaves an
// empty last paragraph, which DeleteBack can remove.
void CHwpDocument::InsertText(const QString& text)
{
    QString pending;
    auto flush = [&] {
        if (pending.isEmpty())
            return;
        // Text that follows text joins the existing piece, so that two calls with "ab" and "cd"
        // leave one piece "abcd". After a hyperlink or a picture a new piece starts, because
        // adding to the hyperlink would lengthen its visible text.
        HwpParagraph& paragraph = Current();
        if (!paragraph.items.empty() && paragraph.items.back().kind == HwpInline::Text)
            paragraph.items.back().text += pending;
        else
            paragraph.items.push_back({HwpInline::Text, pending, {}, {}});
        pending.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n') {
            pending.append(c);
            continue;
        }
        // Skips the LF of a CR LF pair, which would otherwise count as a second break and add an
        // empty paragraph.
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        // The pending text must be stored before the new paragraph is added, or it would land
        // behind the break.
        flush();
        // The style is copied as a number first, because adding to the vector may move the
        // paragraph it comes from.
        const int32_t style = Current().style;
        paragraphs_.push_back(HwpParagraph{style, {}});
    }
    flush();
}

// The text goes in as one piece and is not split at line breaks as in InsertText. The command is
// stored as given and written later as the field's "Command" parameter.
void CHwpDocument::InsertHyperlink(const QString& visibleText, const QString& command)
{
    Current().items.push_back({HwpInline::Hyperlink, visibleText, command, {}});
}

// The document changes only after the picture has been read or converted, so a false answer leaves
// no piece and no stored bytes behind.
bool CHwpDocument::InsertPicture(const QString& file)
{
    const QString suffix = QFileInfo(file).suffix().toLower();
    BinaryItem item;
    if (suffix == u"emf" || suffix == u"wmf") {
        QFile picture(file);
        if (!picture.open(QIODevice::ReadOnly))
            return false;
        // Metafiles are copied byte for byte and checked only for being non-empty; their content
        // is not decoded here.
        item.bytes = picture.readAll();
        if (item.bytes.isEmpty())
            return false;
    } else {
        // Raster pictures go in as PNG, which every reader of the format shows.
        const QImage image(file);
        if (image.isNull())
            return false;
        QBuffer buffer(&item.bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG"))
            return false;
    }
    const QString stored = suffix == u"emf" || suffix == u"wmf" ? suffix : QStringLiteral("png");
    // Numbers follow the count of stored pictures: the first, say photo.JPG, becomes image1 with
    // the part BinData/image1.png. The stored list never shrinks while writing, even when
    // DeleteBack removes a picture's piece, so no number is given out twice.
    item.id = QStringLiteral("image%1").arg(binaries_.size() + 1);
    item.href = QStringLiteral("BinData/%1.%2").arg(item.id, stored);
    item.mediaType = MediaTypeOf(stored);
    // The paragraph takes its copy of the id before the item is moved into the list below. This id
    // is the link between the picture in the section and its entry in the manifest.
    Current().items.push_back({HwpInline::Picture, {}, {}, item.id});
    binaries_.push_back(std::move(item));
    return true;
}

// What goes depends on the end of the last paragraph: one character of a text, a whole hyperlink
// or picture, or the paragraph itself when it is empty.
void CHwpDocument::DeleteBack()
{
    if (paragraphs_.empty())
        return;
    HwpParagraph& last = paragraphs_.back();
    if (last.items.empty()) {
        // The only remaining paragraph stays, so the body does not become empty this way.
        if (paragraphs_.size() > 1)
            paragraphs_.pop_back();
        return;
    }
    HwpInline& item = last.items.back();
    // A text of one character is removed as a piece rather than shortened, so no empty text piece
    // is left and the next call sees an empty paragraph.
    if (item.kind == HwpInline::Text && item.text.size() > 1)
        item.text.chop(1);
    else
        last.items.pop_back();
}

// Gives one entry per hyperlink field, repeated and empty commands included, so the n-th entry
// belongs to the n-th field.
QStringList CHwpDocument::HyperlinkCommands() const
{
    QStringList commands;
    for (const HwpParagraph& paragraph : paragraphs_)
        for (const HwpInline& item : paragraph.items)
            if (item.kind == HwpInline::Hyperlink)
                commands.append(item.command);
    return commands;
}

// Writes the body as one section. Every run of a paragraph uses the character properties of the
// paragraph's style, since the pieces carry no formatting of their own.
QByteArray CHwpDocument::SectionXml() const
{
    QByteArray xml;
    QXmlStreamWriter out(&xml);
    out.writeStartDocument(QStringLiteral("1.0"), true);
    // Namespaces declared before the root element is started are attached to that root, so the
    // elements below can use the prefixes without declaring them again.
    out.writeNamespace(QString::fromLatin1(hwp::kSectionNs), QStringLiteral("hs"));
    out.writeNamespace(QString::fromLatin1(hwp::kParagraphNs), QStringLiteral("hp"));
    out.writeNamespace(QString::fromLatin1(hwp::kCoreNs), QStringLiteral("hc"));
    out.writeStartElement(QString::fromLatin1(hwp::kSectionNs), QStringLiteral("sec"));
    const QString hp = QString::fromLatin1(hwp::kParagraphNs);
    // One counter serves paragraphs, hyperlink fields and pictures, so no two share an id. A first
    // paragraph with one hyperlink takes 1 and the field 2; the next paragraph gets 3.
    int32_t nextId = 1;
    bool first = true;
    for (const HwpParagraph& paragraph : paragraphs_) {
        const StyleRef refs = RefsOf(paragraph.style);
        const QString charPr = QString::number(refs.charPr);
        out.writeStartElement(hp, QStringLiteral("p"));
        out.writeAttribute(QStringLiteral("id"), QString::number(nextId++));
        out.writeAttribute(QStringLiteral("paraPrIDRef"), QString::number(refs.paraPr));
        out.writeAttribute(QStringLiteral("styleIDRef"), QString::number(paragraph.style));
        out.writeAttribute(QStringLiteral("pageBreak"), QStringLiteral("0"));
        out.writeAttribute(QStringLiteral("columnBreak"), QStringLiteral("0"));
        out.writeAttribute(QStringLiteral("merged"), QStringLiteral("0"));
        if (first) {
            // The first paragraph carries the section's page definition.
            out.writeStartElement(hp, QStringLiteral("run"));
            out.writeAttribute(QStringLiteral("charPrIDRef"), charPr);
            hwp::WriteSectionProperties(out);
            out.writeEndElement();
            first = false;
        }
        for (const HwpInline& item : paragraph.items) {
            out.writeStartElement(hp, QStringLiteral("run"));
            out.writeAttribute(QStringLiteral("charPrIDRef"), charPr);
            switch (item.kind) {
            case HwpInline::Text:
                out.writeTextElement(hp, QStringLiteral("t"), XmlSafe(item.text));
                break;
            case HwpInline::Hyperlink: {
                // The id is kept because the closing mark must name the same field. The field is
                // written as three parts in one run: the opening control with the command, the
                // visible text, and the closing control.
                const QString fieldId = QString::number(nextId++);
                out.writeStartElement(hp, QStringLiteral("ctrl"));
                out.writeStartElement(hp, QStringLiteral("fieldBegin"));
                out.writeAttribute(QStringLiteral("id"), fieldId);
                out.writeAttribute(QStringLiteral("type"), QStringLiteral("HYPERLINK"));
                out.writeAttribute(QStringLiteral("name"), QString());
                out.writeAttribute(QStringLiteral("editable"), QStringLiteral("0"));
                out.writeAttribute(QStringLiteral("dirty"), QStringLiteral("0"));
                out.writeStartElement(hp, QStringLiteral("parameters"));
                out.writeAttribute(QStringLiteral("cnt"), QStringLiteral("1"));
                out.writeAttribute(QStringLiteral("name"), QString());
                out.writeStartElement(hp, QStringLiteral("stringParam"));
                out.writeAttribute(QStringLiteral("name"), QStringLiteral("Command"));
                out.writeCharacters(XmlSafe(item.command));
                out.writeEndElement(); // stringParam
                out.writeEndElement(); // parameters
                out.writeEndElement(); // fieldBegin
                out.writeEndElement(); // ctrl
                out.writeTextElement(hp, QStringLiteral("t"), XmlSafe(item.text));
                out.writeStartElement(hp, QStringLiteral("ctrl"));
                // An empty element still accepts attributes until the next write and needs no end
                // call of its own; the end call below closes the surrounding ctrl.
                out.writeEmptyElement(hp, QStringLiteral("fieldEnd"));
                out.writeAttribute(QStringLiteral("beginIDRef"), fieldId);
                out.writeEndElement(); // ctrl
                break;
            }
            case HwpInline::Picture:
                // Only the picture's id is passed on; the bytes go into the package as a separate
                // part.
                hwp::WritePicture(out, QString::number(nextId++), item.pictureItem);
                break;
            }
            out.writeEndElement(); // run
        }
        // A paragraph without pieces still gets a run with an empty text, so it carries its
        // style's character properties. In an empty first paragraph this run follows the one with
        // the page definition.
        if (paragraph.items.empty()) {
            out.writeStartElement(hp, QStringLiteral("run"));
            out.writeAttribute(QStringLiteral("charPrIDRef"), charPr);
            out.writeEmptyElement(hp, QStringLiteral("t"));
            out.writeEndElement();
        }
        out.writeEndElement(); // p
    }
    out.writeEndElement(); // sec
    out.writeEndDocument();
    return xml;
}

// Ends every paragraph with CR LF, the last one too. This part is plain text, so the characters
// are not filtered as they are for XML.
QByteArray CHwpDocument::PreviewText() const
{
    QString text;
    for (const HwpParagraph& paragraph : paragraphs_)
        text += paragraph.Text() + QStringLiteral("\r\n");
    return text.toUtf8();
}

// Lists the parts with their ids, then the reading order. ReadPackage resolves the second list
// through the first, so the manifest must come before the spine.
QByteArray CHwpDocument::ContentXml() const
{
    QByteArray xml;
    QXmlStreamWriter out(&xml);
    const QString opf = QString::fromLatin1(hwp::kOpfNs);
    out.writeStartDocument(QStringLiteral("1.0"), true);
    out.writeNamespace(opf, QStringLiteral("opf"));
    out.writeStartElement(opf, QStringLiteral("package"));
    out.writeAttribute(QStringLiteral("version"), QString());
    out.writeAttribute(QStringLiteral("unique-identifier"), QString());
    out.writeAttribute(QStringLiteral("id"), QString());
    out.writeStartElement(opf, QStringLiteral("metadata"));
    out.writeTextElement(opf, QStringLiteral("language"), QStringLiteral("ko"));
    out.writeEndElement();
    out.writeStartElement(opf, QStringLiteral("manifest"));
    // The attributes must follow the empty element directly, as the writer attaches them to the
    // element written last.
    auto item = [&](const QString& id, const QString& href, const QString& mediaType, bool embedded) {
        out.writeEmptyElement(opf, QStringLiteral("item"));
        out.writeAttribute(QStringLiteral("id"), id);
        out.writeAttribute(QStringLiteral("href"), href);
        out.writeAttribute(QStringLiteral("media-type"), mediaType);
        if (embedded)
            out.writeAttribute(QStringLiteral("isEmbeded"), QStringLiteral("1"));
    };
    const QString xmlType = QStringLiteral("application/xml");
    item(QStringLiteral("header"), QString::fromLatin1(hwp::kHeaderPart), xmlType, false);
    // The ids here must equal those stored in the picture pieces, or the section would refer to
    // items that the manifest does not list.
    for (const BinaryItem& binary : binaries_)
        item(binary.id, binary.href, binary.mediaType, true);
    item(QStringLiteral("section0"), QString::fromLatin1(hwp::kSectionPart), xmlType, false);
    item(QStringLiteral("settings"), QString::fromLatin1(hwp::kSettingsPart), xmlType, false);
    out.writeEndElement(); // manifest
    out.writeStartElement(opf, QStringLiteral("spine"));
    // These names repeat the manifest ids given above; changing one means changing both.
    for (const char* idref : {"header", "section0"}) {
        out.writeEmptyElement(opf, QStringLiteral("itemref"));
        out.writeAttribute(QStringLiteral("idref"), QString::fromLatin1(idref));
        out.writeAttribute(QStringLiteral("linear"), QStringLiteral("yes"));
    }
    out.writeEndElement(); // spine
    out.writeEndElement(); // package
    out.writeEndDocument();
    return xml;
}

// Writes a manifest element with no entries. The list of parts is the one in ContentXml.
QByteArray CHwpDocument::ManifestXml() const
{
    QByteArray xml;
    QXmlStreamWriter out(&xml);
    const QString odf = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:manifest:1.0");
    out.writeStartDocument(QStringLiteral("1.0"), true);
    out.writeNamespace(odf, QStringLiteral("odf"));
    out.writeStartElement(odf, QStringLiteral("manifest"));
    out.writeEndElement();
    out.writeEndDocument();
    return xml;
}

// Collects the style table and keeps the part's bytes unchanged, because WriteParts puts them back
// into the package as they were read. Fonts and properties that this class does not interpret
// survive that way.
bool CHwpDocument::ReadHeader(const QByteArray& xml)
{
    SafeXmlReader in(xml);
    std::map<int32_t, StyleRef> styles;
    while (in.ReadNextStartElement()) {
        if (in.Stream().name() != u"style")
            continue;
        const QXmlStreamAttributes attributes = in.Stream().attributes();
        bool idOk = false;
        // A style without a numeric id is passed over, while a missing property reference counts
        // as 0. When an id occurs twice, the later style wins.
        const int32_t id = attributes.value(QLatin1StringView("id")).toInt(&idOk);
        if (idOk)
            styles[id] = StyleRef{attributes.value(QLatin1StringView("paraPrIDRef")).toInt(), attributes.value(QLatin1StringView("charPrIDRef")).toInt()};
    }
    if (in.HasError())
        return Fail(QStringLiteral("%1: %2").arg(QString::fromLatin1(hwp::kHeaderPart), in.ErrorString()));
    // Both members are set only after the whole part has been read without error, so the header
    // bytes and the style table belong together.
    header_ = xml;
    styleRefs_ = std::move(styles);
    return true;
}

// Reads the text of one hp:t element: its characters, tabs and line breaks.
static QString ReadTextElement(SafeXmlReader& in)
{
    // The start tag has already been read, so the count begins at 1 and the loop ends once the
    // element's own end tag is consumed. For "a", a tab element and "b" it runs 1, 2, 1, 0 and
    // returns "a\tb". Text inside nested elements is collected as well.
    QString text;
    int depth = 1;
    while (depth > 0) {
        const QXmlStreamReader::TokenType token = in.ReadNext();
        // Leaves on broken or cut-off XML, where the closing tag would never come; ReadSection
        // then asks the reader for the error.
        if (token == QXmlStreamReader::Invalid || token == QXmlStreamReader::EndDocument)
            break;
        if (token == QXmlStreamReader::Characters) {
            text += in.Stream().text();
        } else if (token == QXmlStreamReader::StartElement) {
            ++depth;
            if (in.Stream().name() == u"tab")
                text += u'\t';
            else if (in.Stream().name() == u"lineBreak")
                text += QStringLiteral("\r\n");
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    return text;
}

// Appends the section's paragraphs to those already read, so several sections form one body. The
// depth count must match the reader's position: each branch that consumes an element up to its end
// tag also lowers the count, because the loop does not see that end tag.
bool CHwpDocument::ReadSection(const QByteArray& xml)
{
    SafeXmlReader in(xml);
    int depth = 0;                     // element depth below the document
    HwpParagraph* paragraph = nullptr; // the section's paragraph being read
    int paragraphDepth = 0;
    // Points into the current paragraph's pieces. While it is set, text is added to the hyperlink
    // instead of as a new piece, and a picture clears it, so it is not used after the vector may
    // have moved.
    HwpInline* field = nullptr;        // the hyperlink whose visible text is being read
    for (;;) {
        const QXmlStreamReader::TokenType token = in.ReadNext();
        if (token == QXmlStreamReader::Invalid || token == QXmlStreamReader::EndDocument)
            break;
        if (token == QXmlStreamReader::EndElement) {
            // Compared before the count is lowered: at the paragraph's own end tag the depth still
            // equals the value noted at its start.
            if (paragraph && depth == paragraphDepth)
                paragraph = nullptr;
            --depth;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        ++depth;
        const QStringView name = in.Stream().name();
        const QXmlStreamAttributes attributes = in.Stream().attributes();
        if (!paragraph) {
            // Paragraphs of the section itself; those inside tables and boxes belong to their object.
            if (name == u"p" && depth == 2) {
                // The limit covers all sections together, as they share one list. Paragraph
                // 200,000 is still accepted and the next one fails the whole document.
                if (paragraphs_.size() >= kMaxParagraphs)
                    return Fail(QStringLiteral("too many paragraphs"));
                // A missing or non-numeric style reference becomes 0. The pointer taken below
                // stays valid because no other paragraph is added until this one ends.
                paragraphs_.push_back(HwpParagraph{attributes.value(QLatin1StringView("styleIDRef")).toInt(), {}});
                paragraph = &paragraphs_.back();
                paragraphDepth = depth;
                field = nullptr;
            }
            continue;
        }
        if (name == u"subList") {
            // Drops the whole nested content, such as the paragraphs in a table cell, so that its
            // text does not run into the paragraph holding the object.
            in.SkipCurrentElement();
            --depth;
        } else if (name == u"t") {
            const QString text = ReadTextElement(in);
            --depth;
            // A hyperlink's visible text may be spread over several text elements, and all are
            // joined. Outside a hyperlink an empty text adds no piece, so a paragraph written
            // empty reads back with none.
            if (field)
                field->text += text;
            else if (!text.isEmpty())
                paragraph->items.push_back({HwpInline::Text, text, {}, {}});
        } else if (name == u"fieldBegin" && attributes.value(QLatin1StringView("type")) == u"HYPERLINK") {
            // The piece is added with both texts empty; the command and the visible text are
            // filled in as their elements follow.
            paragraph->items.push_back({HwpInline::Hyperlink, {}, {}, {}});
            field = &paragraph->items.back();
        } else if (name == u"stringParam" && field && attributes.value(QLatin1StringView("name")) == u"Command") {
            field->command = in.ReadElementText();
            --depth;
        } else if (name == u"fieldEnd") {
            field = nullptr;
        } else if (name == u"img") {
            paragraph->items.push_back(
                {HwpInline::Picture, {}, {}, attributes.value(QLatin1StringView("binaryItemIDRef")).toString()});
            field = nullptr;
        }
    }
    if (in.HasError())
        return Fail(QStringLiteral("section: %1").arg(in.ErrorString()));
    return true;
}

// Uses the normal writing path with the generated header, so the installed template has the same
// parts as an exported document.
QByteArray CHwpDocument::TemplatePackage()
{
    CHwpDocument document;
    document.ReadHeader(hwp::TemplateHeaderXml());
    document.paragraphs_.emplace_back();
    return document.PackageBytes();
}

// Shared by SaveAs and PackageBytes, so both produce the same set of parts in the same order.
void CHwpDocument::WriteParts(OfficePackageWriter& writer) const
{
    // The package type comes first and uncompressed, so that it can be recognised by its first bytes.
    writer.Add(QStringLiteral("mimetype"), QByteArray(hwp::kMimeType), OfficePackageWriter::kStored);
    writer.Add(QString::fromLatin1(hwp::kVersionPart), hwp::VersionXml());
    writer.Add(QString::fromLatin1(hwp::kHeaderPart), header_);
    writer.Add(QString::fromLatin1(hwp::kSectionPart), SectionXml());
    for (const BinaryItem& binary : binaries_)
        writer.Add(binary.href, binary.bytes);
    writer.Add(QString::fromLatin1(hwp::kSettingsPart), hwp::SettingsXml());
    writer.Add(QString::fromLatin1(hwp::kContentPart), ContentXml());
    writer.Add(QString::fromLatin1(hwp::kContainerPart), hwp::ContainerXml());
    writer.Add(QString::fromLatin1(hwp::kManifestPart), ManifestXml());
    writer.Add(QString::fromLatin1(hwp::kPreviewPart), PreviewText());
}

// Returns an empty array when the package cannot be finished; the reason is not recorded, unlike
// in SaveAs.
QByteArray CHwpDocument::PackageBytes() const
{
    OfficePackageWriter writer;
    WriteParts(writer);
    return writer.Finish().value_or(QByteArray());
}

bool CHwpDocument::SaveAs(const QString& path)
{
    OfficePackageWriter writer;
    WriteParts(writer);
    if (!writer.Commit(path))
        return Fail(writer.ErrorText());
    return true;
}

// Fills this object step by step and can stop with part of it filled, which is why OpenBytes calls
// it on a separate document.
bool CHwpDocument::ReadPackage(const QByteArray& package, bool asTemplate)
{
    OfficePackageReader reader;
    if (!reader.OpenBytes(package))
        return Fail(reader.ErrorText());
    const std::optional<QByteArray> mimeType = reader.Read(QStringLiteral("mimetype"));
    // Surrounding white space is tolerated; any other difference from the expected type ends the
    // reading.
    if (!mimeType || mimeType->trimmed() != hwp::kMimeType)
        return Fail(QStringLiteral("not an HWP document package"));

    // The package's manifest names the header and, in reading order, the sections.
    QString headerPart = QString::fromLatin1(hwp::kHeaderPart);
    QStringList sections;
    // An absent content part is no failure: the fixed names of the header and the first section
    // are used then. One that is there but malformed does fail.
    if (const std::optional<QByteArray> content = reader.Read(QString::fromLatin1(hwp::kContentPart))) {
        std::map<QString, QString> hrefs;
        SafeXmlReader in(*content);
        while (in.ReadNextStartElement()) {
            const QXmlStreamAttributes attributes = in.Stream().attributes();
            if (in.Stream().name() == u"item") {
                hrefs[attributes.value(QLatin1StringView("id")).toString()] = attributes.value(QLatin1StringView("href")).toString();
            } else if (in.Stream().name() == u"itemref") {
                // An id not seen before gives an empty name, which matches neither test and is
                // ignored. With the order header, section0, section1 the list becomes section0,
                // section1.
                const QString href = hrefs[attributes.value(QLatin1StringView("idref")).toString()];
                if (href.endsWith(u"header.xml"))
                    headerPart = href;
                else if (href.contains(u"section"))
                    sections << href;
            }
        }
        if (in.HasError())
            return Fail(QStringLiteral("%1: %2").arg(QString::fromLatin1(hwp::kContentPart), in.ErrorString()));
    }
    // Covers both a missing content part and one whose reading order names no section.
    if (sections.isEmpty())
        sections << QString::fromLatin1(hwp::kSectionPart);

    const std::optional<QByteArray> header = reader.Read(headerPart);
    if (!header)
        return Fail(reader.ErrorText());
    if (!ReadHeader(*header))
        return false;
    // A template's sections are neither read nor checked; OpenBytes supplies the empty first
    // paragraph instead.
    if (asTemplate)
        return true;
    for (const QString& section : std::as_const(sections)) {
        const std::optional<QByteArray> xml = reader.Read(section);
        if (!xml)
            return Fail(reader.ErrorText());
        if (!ReadSection(*xml))
            return false;
    }
    return true;
}
