/*
 * Produces the fixed XML that surrounds the text of an HWP package: the header with its style
 * tables, the version, container and settings parts, and the page and picture elements.
 * TemplateHeaderXml opens a stream writer and hands it to one helper per table. The tables hang
 * together by ids: style n points at character and paragraph properties n, and these point at font
 * 0, border fill 1 and tab stop 0. WriteSectionProperties and WritePicture instead write into a
 * caller's stream and leave it at the element depth they found.
 */
#include "interchange/HwpParts.h"

#include "interchange/HwpDocument.h"

#include <QXmlStreamWriter>

#include <array>

namespace hwp {

namespace {

// A4 in the format's unit (1/7200 inch) with the word processor's usual margins.
constexpr int32_t kPageWidth = 59528;
// At 7200 units to the inch, 59528 is 8.27 inches or 210 mm and 84186 is 11.69 inches or 297 mm.
constexpr int32_t kPageHeight = 84186;

// Writes to the element opened last. The stream writer accepts attributes only directly after
// writeStartElement or writeEmptyElement, so each call has to come before any child or text. Names
// are read as Latin-1 and must stay ASCII; values are escaped by the writer.
void Attributes(QXmlStreamWriter& out, std::initializer_list<std::pair<const char*, QString>> attributes)
{
    for (const auto& [name, value] : attributes)
        out.writeAttribute(QString::fromLatin1(name), value);
}

QString Number(int32_t value)
{
    return QString::number(value);
}

// One paragraph style of the template with the looks of its paragraphs.
struct TemplateStyle {
    // Read as UTF-8, since the first two styles have Korean names.
    const char* name;
    // Read as Latin-1, so unlike the name it has to stay plain ASCII.
    const char* englishName;
    // For example 1800 is 18 point, and the 900 of most notes is 9 point.
    int32_t height;      // character height in 1/100 point
    bool bold;
    const char* colour;
    // Grows by 1500, about 0.21 inch, per level from "Level 1" down; a note's margin is one step
    // further in than its topic's, except at "Note Level 1", which shares 1500 with "Note Title".
    int32_t leftMargin;  // in the format's unit
    int32_t spaceBefore;
};

// Styles 2-9 are the topic levels, 10-17 the notes of the same levels: the names are those the send-to
// dialog maps by default, so a template made from this one keeps the mapping.
constexpr std::array<TemplateStyle, kStyleCount> kTemplateStyles{{
    {"바탕글", "Normal", 1000, false, "#000000", 0, 0},
    {"본문", "Body", 1000, false, "#000000", 1500, 0},
    {"Central Title", "Central Title", 1800, true, "#1F3864", 0, 1200},
    {"Level 1", "Level 1", 1400, true, "#2F5496", 0, 800},
    {"Level 2", "Level 2", 1200, true, "#000000", 1500, 400},
    {"Level 3", "Level 3", 1100, true, "#000000", 3000, 200},
    {"Level 4", "Level 4", 1000, false, "#000000", 4500, 0},
    {"Level 5", "Level 5", 1000, false, "#000000", 6000, 0},
    {"Level 6", "Level 6", 1000, false, "#000000", 7500, 0},
    {"Level 7", "Level 7", 1000, false, "#000000", 9000, 0},
    {"Note Title", "Note Title", 1000, false, "#595959", 1500, 0},
    {"Note Level 1", "Note Level 1", 900, false, "#595959", 1500, 0},
    {"Note Level 2", "Note Level 2", 900, false, "#595959", 3000, 0},
    {"Note Level 3", "Note Level 3", 900, false, "#595959", 4500, 0},
    {"Note Level 4", "Note Level 4", 900, false, "#595959", 6000, 0},
    {"Note Level 5", "Note Level 5", 900, false, "#595959", 7500, 0},
    {"Note Level 6", "Note Level 6", 900, false, "#595959", 9000, 0},
    {"Note Level 7", "Note Level 7", 900, false, "#595959", 10500, 0},
}};

// The same seven groups, in the same order, appear as the attributes of fontRef in
// WriteCharProperties; a language added or dropped here has to change there too.
constexpr std::array<const char*, 7> kFontLanguages{"HANGUL", "LATIN", "HANJA", "JAPANESE",
                                                    "OTHER",  "SYMBOL", "USER"};

// Font ids count separately within each language, so every list holds a single font with id 0, the
// number all the fontRef attributes use.
void WriteFontFaces(QXmlStreamWriter& out, const QString& hh)
{
    out.writeStartElement(hh, QStringLiteral("fontfaces"));
    // The count is taken from the array, so it follows when a language is added.
    Attributes(out, {{"itemCnt", Number(int32_t(kFontLanguages.size()))}});
    for (const char* language : kFontLanguages) {
        out.writeStartElement(hh, QStringLiteral("fontface"));
        Attributes(out, {{"lang", QString::fromLatin1(language)}, {"fontCnt", QStringLiteral("1")}});
        out.writeEmptyElement(hh, QStringLiteral("font"));
        Attributes(out, {{"id", QStringLiteral("0")},
                         {"face", QStringLiteral("굴림")},
                         {"type", QStringLiteral("TTF")},
                         {"isEmbedded", QStringLiteral("0")}});
        out.writeEndElement();
    }
    out.writeEndElement();
}

// Defines the one border fill, with no visible lines. Its id is 1, not 0 as for the font and the
// tab stop, and the borderFillIDRef of every character property has to name the same number.
void WriteBorderFill(QXmlStreamWriter& out, const QString& hh)
{
    out.writeStartElement(hh, QStringLiteral("borderFills"));
    Attributes(out, {{"itemCnt", QStringLiteral("1")}});
    out.writeStartElement(hh, QStringLiteral("borderFill"));
    Attributes(out, {{"id", QStringLiteral("1")},
                     {"threeD", QStringLiteral("0")},
                     {"shadow", QStringLiteral("0")},
                     {"centerLine", QStringLiteral("NONE")},
                     {"breakCellSeparateLine", QStringLiteral("0")}});
    // All four sides differ only in their element name, so one loop writes them; the width and
    // colour are given although the type NONE draws nothing.
    for (const char* side : {"leftBorder", "rightBorder", "topBorder", "bottomBorder"}) {
        out.writeEmptyElement(hh, QString::fromLatin1(side));
        Attributes(out, {{"type", QStringLiteral("NONE")},
                         {"width", QStringLiteral("0.1 mm")},
                         {"color", QStringLiteral("#000000")}});
    }
    out.writeEndElement();
    out.writeEndElement();
}

// Writes one character property per style, under the style's own number. Styles with equal looks
// are not merged, which keeps the id equal to the style number and lets WriteStyles refer to it
// without a lookup table.
void WriteCharProperties(QXmlStreamWriter& out, const QString& hh)
{
    out.writeStartElement(hh, QStringLiteral("charProperties"));
    Attributes(out, {{"itemCnt", Number(kStyleCount)}});
    for (int32_t id = 0; id < kStyleCount; ++id) {
        const TemplateStyle& style = kTemplateStyles[size_t(id)];
        out.writeStartElement(hh, QStringLiteral("charPr"));
        Attributes(out, {{"id", Number(id)},
                         {"height", Number(style.height)},
                         {"textColor", QString::fromLatin1(style.colour)},
                         {"shadeColor", QStringLiteral("none")},
                         {"useFontSpace", QStringLiteral("0")},
                         {"useKerning", QStringLiteral("0")},
                         {"symMark", QStringLiteral("NONE")},
                         {"borderFillIDRef", QStringLiteral("1")}});
        // Each attribute is a font id within its own language's list, and 0 is the only id
        // WriteFontFaces defines.
        out.writeEmptyElement(hh, QStringLiteral("fontRef"));
        Attributes(out, {{"hangul", QStringLiteral("0")}, {"latin", QStringLiteral("0")},
                         {"hanja", QStringLiteral("0")},  {"japanese", QStringLiteral("0")},
                         {"other", QStringLiteral("0")},  {"symbol", QStringLiteral("0")},
                         {"user", QStringLiteral("0")}});
        // Bold is expressed by the element being there at all, so a plain style must leave it out
        // rather than write a false value.
        if (style.bold)
            out.writeEmptyElement(hh, QStringLiteral("bold"));
        out.writeEndElement();
    }
    out.writeEndElement();
}

// Writes the paragraph side of each style, again numbered as the style is. Only the left margin
// and the space before vary; alignment, line spacing and the other margins are the same for all
// eighteen.
void WriteParaProperties(QXmlStreamWriter& out, const QString& hh, const QString& hc)
{
    out.writeStartElement(hh, QStringLiteral("paraProperties"));
    Attributes(out, {{"itemCnt", Number(kStyleCount)}});
    for (int32_t id = 0; id < kStyleCount; ++id) {
        const TemplateStyle& style = kTemplateStyles[size_t(id)];
        out.writeStartElement(hh, QStringLiteral("paraPr"));
        Attributes(out, {{"id", Number(id)},
                         {"tabPrIDRef", QStringLiteral("0")},
                         {"condense", QStringLiteral("0")},
                         {"fontLineHeight", QStringLiteral("0")},
                         {"snapToGrid", QStringLiteral("1")}});
        out.writeEmptyElement(hh, QStringLiteral("align"));
        Attributes(out, {{"horizontal", QStringLiteral("JUSTIFY")}, {"vertical", QStringLiteral("BASELINE")}});
        // The margin element belongs to the head namespace but its five children to the core one,
        // which is why this helper alone among the table writers needs both.
        out.writeStartElement(hh, QStringLiteral("margin"));
        // "prev" and "next" are the spaces above and below the paragraph. Style 5, "Level 3", gets
        // left 3000, about 0.42 inch, and prev 200.
        const std::pair<const char*, int32_t> margins[] = {
            {"intent", 0}, {"left", style.leftMargin}, {"right", 0}, {"prev", style.spaceBefore}, {"next", 0}};
        for (const auto& [name, value] : margins) {
            out.writeEmptyElement(hc, QString::fromLatin1(name));
            Attributes(out, {{"value", Number(value)}, {"unit", QStringLiteral("HWPUNIT")}});
        }
        out.writeEndElement();
        out.writeEmptyElement(hh, QStringLiteral("lineSpacing"));
        // With the type PERCENT the value is relative to the character height, so larger titles
        // get wider lines without a value of their own.
        Attributes(out, {{"type", QStringLiteral("PERCENT")}, {"value", QStringLiteral("160")},
                         {"unit", QStringLiteral("HWPUNIT")}});
        out.writeEndElement();
    }
    out.writeEndElement();
}

// Ties each style to its looks. The ids written here are the numbers hwp::TopicStyle and
// hwp::NoteStyle return and hwp::LevelOfStyle reads back, so moving a row of the table changes
// which level a paragraph stands for.
void WriteStyles(QXmlStreamWriter& out, const QString& hh)
{
    out.writeStartElement(hh, QStringLiteral("styles"));
    Attributes(out, {{"itemCnt", Number(kStyleCount)}});
    for (int32_t id = 0; id < kStyleCount; ++id) {
        const TemplateStyle& style = kTemplateStyles[size_t(id)];
        out.writeEmptyElement(hh, QStringLiteral("style"));
        // All three references repeat the style's own number. As nextStyleIDRef names the style
        // itself, a paragraph typed after this one keeps its style.
        Attributes(out, {{"id", Number(id)},
                         {"type", QStringLiteral("PARA")},
                         {"name", QString::fromUtf8(style.name)},
                         {"engName", QString::fromLatin1(style.englishName)},
                         {"paraPrIDRef", Number(id)},
                         {"charPrIDRef", Number(id)},
                         {"nextStyleIDRef", Number(id)},
                         {"langID", QStringLiteral("1042")},
                         {"lockForm", QStringLiteral("0")}});
    }
    out.writeEndElement();
}

} // namespace

// Builds the whole header part in memory and returns its bytes. It takes no input, so two calls
// give equal results.
QByteArray TemplateHeaderXml()
{
    QByteArray xml;
    // The writer appends to xml as it goes, so the array is complete only after writeEndDocument.
    QXmlStreamWriter out(&xml);
    const QString hh = QString::fromLatin1(kHeadNs);
    const QString hc = QString::fromLatin1(kCoreNs);
    out.writeStartDocument(QStringLiteral("1.0"), true);
    // Declared before the first element is opened, the two prefixes land on the head element and
    // hold for everything inside it. Otherwise the writer would make up a prefix where it first
    // meets each namespace.
    out.writeNamespace(hh, QStringLiteral("hh"));
    out.writeNamespace(hc, QStringLiteral("hc"));
    out.writeStartElement(hh, QStringLiteral("head"));
    // secCnt announces a single section, so a document with more of them would need another number
    // here.
    Attributes(out, {{"version", QStringLiteral("1.4")}, {"secCnt", QStringLiteral("1")}});
    out.writeEmptyElement(hh, QStringLiteral("beginNum"));
    Attributes(out, {{"page", QStringLiteral("1")}, {"footnote", QStringLiteral("1")},
                     {"endnote", QStringLiteral("1")}, {"pic", QStringLiteral("1")},
                     {"tbl", QStringLiteral("1")}, {"equation", QStringLiteral("1")}});
    // refList encloses all the tables that refer to one another by id; the helpers below each open
    // and close their own table and so can be called in a row.
    out.writeStartElement(hh, QStringLiteral("refList"));
    WriteFontFaces(out, hh);
    WriteBorderFill(out, hh);
    WriteCharProperties(out, hh);
    out.writeStartElement(hh, QStringLiteral("tabProperties"));
    Attributes(out, {{"itemCnt", QStringLiteral("1")}});
    // Id 0 is what the tabPrIDRef of every paragraph property points at.
    out.writeEmptyElement(hh, QStringLiteral("tabPr"));
    Attributes(out, {{"id", QStringLiteral("0")}, {"autoTabLeft", QStringLiteral("0")},
                     {"autoTabRight", QStringLiteral("0")}});
    out.writeEndElement();
    WriteParaProperties(out, hh, hc);
    WriteStyles(out, hh);
    out.writeEndElement(); // refList
    out.writeEndElement(); // head
    out.writeEndDocument();
    return xml;
}

// A constant part. Its xmlVersion is the same 1.4 that TemplateHeaderXml gives as the head's
// version, so the two should be changed together.
QByteArray VersionXml()
{
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<hv:HCFVersion xmlns:hv=\"http://www.hancom.co.kr/hwpml/2011/version\" tagetApplication=\"WORDPROCESSOR\""
        " major=\"5\" minor=\"1\" micro=\"0\" buildNumber=\"0\" os=\"1\" xmlVersion=\"1.4\""
        " application=\"Thoughtweaver\" appVersion=\"1.0\"/>");
}

// Tells a reader where the package's main parts are. The two full-path values have to match the
// names under which those parts are stored in the package, letter for letter; a reader starts from
// the first, the content list.
QByteArray ContainerXml()
{
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<ocf:container xmlns:ocf=\"urn:oasis:names:tc:opendocument:xmlns:container\">"
        "<ocf:rootfiles>"
        "<ocf:rootfile full-path=\"Contents/content.hpf\" media-type=\"application/hwpml-package+xml\"/>"
        "<ocf:rootfile full-path=\"Preview/PrvText.txt\" media-type=\"text/plain\"/>"
        "</ocf:rootfiles></ocf:container>");
}

// Puts the caret at the very start of the text when the document is opened.
QByteArray SettingsXml()
{
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<ha:HWPApplicationSetting xmlns:ha=\"http://www.hancom.co.kr/hwpml/2011/app\">"
        "<ha:CaretPosition listIDRef=\"0\" paraIDRef=\"0\" pos=\"0\"/>"
        "</ha:HWPApplicationSetting>");
}

// Writes the page setup at the stream's current position, so the caller must already stand inside
// the element that is to hold it. The paragraph namespace should be declared by then, or the
// writer makes up a prefix for it.
void WriteSectionProperties(QXmlStreamWriter& out)
{
    const QString hp = QString::fromLatin1(kParagraphNs);
    out.writeStartElement(hp, QStringLiteral("secPr"));
    Attributes(out, {{"id", QString()},
                     {"textDirection", QStringLiteral("HORIZONTAL")},
                     {"spaceColumns", QStringLiteral("1134")},
                     {"tabStop", QStringLiteral("8000")},
                     {"outlineShapeIDRef", QStringLiteral("0")},
                     {"memoShapeIDRef", QStringLiteral("0")},
                     {"textVerticalWidthHead", QStringLiteral("0")}});
    out.writeStartElement(hp, QStringLiteral("pagePr"));
    Attributes(out, {{"landscape", QStringLiteral("WIDELY")},
                     {"width", Number(kPageWidth)},
                     {"height", Number(kPageHeight)},
                     {"gutterType", QStringLiteral("LEFT_ONLY")}});
    // The margins are in the same unit as the page: 8504 is 30 mm, which leaves 59528 - 2 * 8504 =
    // 42520, or 150 mm, for the lines of text.
    out.writeEmptyElement(hp, QStringLiteral("margin"));
    Attributes(out, {{"header", QStringLiteral("4252")}, {"footer", QStringLiteral("4252")},
                     {"gutter", QStringLiteral("0")},   {"left", QStringLiteral("8504")},
                     {"right", QStringLiteral("8504")}, {"top", QStringLiteral("5668")},
                     {"bottom", QStringLiteral("4252")}});
    out.writeEndElement(); // pagePr
    out.writeEndElement(); // secPr
}

// Writes one picture at the stream's current position, under the same conditions as
// WriteSectionProperties but for the core namespace too. The image data is not written here:
// binaryItem is only a reference and has to equal the id of the image's entry in the package's
// content list.
void WritePicture(QXmlStreamWriter& out, const QString& id, const QString& binaryItem)
{
    const QString hp = QString::fromLatin1(kParagraphNs);
    const QString hc = QString::fromLatin1(kCoreNs);
    out.writeStartElement(hp, QStringLiteral("pic"));
    // The one id fills both id and instid, so the caller should pass a different value for each
    // picture in the document.
    Attributes(out, {{"id", id},
                     {"zOrder", QStringLiteral("0")},
                     {"numberingType", QStringLiteral("PICTURE")},
                     {"textWrap", QStringLiteral("TOP_AND_BOTTOM")},
                     {"textFlow", QStringLiteral("BOTH_SIDES")},
                     {"lock", QStringLiteral("0")},
                     {"dropcapstyle", QStringLiteral("None")},
                     {"href", QString()},
                     {"groupLevel", QStringLiteral("0")},
                     {"instid", id},
                     {"reverse", QStringLiteral("0")}});
    out.writeEmptyElement(hp, QStringLiteral("sz"));
    // Every picture gets this same size, whatever the proportions of its image.
    Attributes(out, {{"width", Number(kPictureWidth)},
                     {"widthRelTo", QStringLiteral("ABSOLUTE")},
                     {"height", Number(kPictureHeight)},
                     {"heightRelTo", QStringLiteral("ABSOLUTE")},
                     {"protect", QStringLiteral("0")}});
    out.writeEmptyElement(hp, QStringLiteral("pos"));
    // treatAsChar makes the picture sit in the line like a letter, so it keeps its place in the
    // order of the text and moves with it; the alignments and zero offsets add no shift.
    Attributes(out, {{"treatAsChar", QStringLiteral("1")},
                     {"affectLSpacing", QStringLiteral("0")},
                     {"flowWithText", QStringLiteral("1")},
                     {"allowOverlap", QStringLiteral("0")},
                     {"holdAnchorAndSO", QStringLiteral("0")},
                     {"vertRelTo", QStringLiteral("PARA")},
                     {"horzRelTo", QStringLiteral("PARA")},
                     {"vertAlign", QStringLiteral("TOP")},
                     {"horzAlign", QStringLiteral("LEFT")},
                     {"vertOffset", QStringLiteral("0")},
                     {"horzOffset", QStringLiteral("0")}});
    // The image element is in the core namespace, unlike the size and position before it.
    out.writeEmptyElement(hc, QStringLiteral("img"));
    Attributes(out, {{"binaryItemIDRef", binaryItem},
                     {"bright", QStringLiteral("0")},
                     {"contrast", QStringLiteral("0")},
                     {"effect", QStringLiteral("REAL_PIC")},
                     {"alpha", QStringLiteral("0")}});
    out.writeEndElement(); // pic
}

} // namespace hwp
