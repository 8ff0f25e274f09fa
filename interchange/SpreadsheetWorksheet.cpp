/*
 * Builds, in memory, the named parts of a one-sheet ".xlsx" package from texts, cell formats and
 * column widths. The setters fill three maps keyed by cell or by column, and may be called in any
 * order because nothing is numbered or measured until it is asked for. PackageParts first numbers
 * the distinct formats and texts, then passes these numbers to the part writers, so that the
 * cells, the styles part and the shared strings part agree on the same indexes. WorksheetPart asks
 * RowHeight for the height of each row it opens, which measures the row's texts against fonts and
 * column widths. The parts refer to one another by fixed paths and relationship ids, so changing
 * one of these means changing its counterpart in another function.
 */
#include "interchange/SpreadsheetWorksheet.h"

#include "interchange/OpenXmlNames.h"
#include "interchange/SpreadsheetCells.h"

#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>

namespace {

const QString kMainNamespace = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
const QString kRelationshipNamespace = QString::fromLatin1(openxml::kRelationshipsNamespace);
const QString kPackageRelationshipNamespace = QString::fromLatin1(openxml::kPackageRelationshipsNamespace);
const QString kNormalFontName = QStringLiteral("Calibri");
// Rows are sized the way the spreadsheet sizes a row to its text: lines of the font's line height (a
// 15-point row for the 11-point normal font).
constexpr double kDefaultRowHeight = 15;
// Scales with the font: a 22-point line takes about 30 points of row height.
constexpr double kLineHeightPerPoint = 15.0 / 11.0;
constexpr double kRowHeightStep = 0.25;
// A column's width in the file counts the cell's margins (5 pixels) and is kept in 1/256 of a character.
constexpr int32_t kColumnPaddingPixels = 5;
constexpr double kWidthGranularity = 256.0;

// What makes two fonts the same in the styles part. The defaulted comparison also supplies the
// equality that IdOf searches with, so a field added here separates fonts without further code,
// but WriteFont must then write it.
struct FontKey {
    int32_t size = 0;
    bool bold = false;
    auto operator<=>(const FontKey&) const = default;
};

// Characters mean what the user typed; what XML 1.0 cannot hold (control characters other than tab
// and line breaks) is left out rather than making the part unreadable.
QString XmlSafe(const QString& text)
{
    QString safe;
    safe.reserve(text.size());
    for (QChar c : text) {
        // The test is made on UTF-16 units. Both halves of a surrogate pair are above 0x20, so
        // characters beyond the basic plane pass through whole.
        if (c.unicode() >= 0x20 || c == u'\t' || c == u'\n' || c == u'\r')
            safe += c;
    }
    return safe;
}

QString FormatNumber(double value)
{
    // Seventeen significant digits bring any double back unchanged, and 'g' adds no trailing
    // zeros: 19.25 is written as "19.25". The decimal sign is a point whatever the user's locale,
    // as XML numbers need.
    return QString::number(value, 'g', 17);
}

// The package's parts are small XML documents; each is made by one writer function.
template <typename Write>
QByteArray XmlPart(Write write)
{
    // The writer appends straight to this array, which is declared first so that it outlives the
    // writer. The write function must leave its elements balanced: writeEndDocument closes
    // whatever is still open, which would hide a forgotten end element.
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    write(xml);
    xml.writeEndDocument();
    return bytes;
}

QByteArray ContentTypesPart()
{
    return XmlPart([](QXmlStreamWriter& xml) {
        // A namespace declared before the start element is attached to that element. The
        // unprefixed names written below it then belong to this namespace.
        xml.writeDefaultNamespace(QString::fromLatin1(openxml::kContentTypesNamespace));
        xml.writeStartElement(QStringLiteral("Types"));
        // An empty element still takes attributes until the next element or text is written, so
        // its attributes must follow it directly.
        xml.writeEmptyElement(QStringLiteral("Default"));
        xml.writeAttribute(QStringLiteral("Extension"), QStringLiteral("rels"));
        xml.writeAttribute(QStringLiteral("ContentType"),
                           QStringLiteral("application/vnd.openxmlformats-package.relationships+xml"));
        xml.writeEmptyElement(QStringLiteral("Default"));
        xml.writeAttribute(QStringLiteral("Extension"), QStringLiteral("xml"));
        xml.writeAttribute(QStringLiteral("ContentType"), QStringLiteral("application/xml"));
        // Parts that need more than the plain type of their extension. The names are those of
        // PackageParts with a leading slash; a part renamed there must be renamed here too. The
        // ".rels" parts are covered by the default above.
        const std::pair<const char*, const char*> overrides[] = {
            {"/xl/workbook.xml", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"},
            {"/xl/worksheets/sheet1.xml", "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"},
            {"/xl/styles.xml", "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"},
            {"/xl/sharedStrings.xml",
             "application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"},
        };
        for (const auto& [part, type] : overrides) {
            xml.writeEmptyElement(QStringLiteral("Override"));
            xml.writeAttribute(QStringLiteral("PartName"), QString::fromLatin1(part));
            xml.writeAttribute(QStringLiteral("ContentType"), QString::fromLatin1(type));
        }
        xml.writeEndElement();
    });
}

// Writes the relationships in the order given and numbers them from rId1. The order matters to
// callers whose source part names an id: WorkbookPart refers to rId1. Targets are relative to the
// folder of the source part, so "worksheets/sheet1.xml" in the workbook's relationships means
// "xl/worksheets/sheet1.xml".
QByteArray RelationshipsPart(const std::vector<std::pair<QString, QString>>& typesAndTargets)
{
    return XmlPart([&](QXmlStreamWriter& xml) {
        xml.writeDefaultNamespace(kPackageRelationshipNamespace);
        xml.writeStartElement(QStringLiteral("Relationships"));
        int32_t id = 0;
        for (const auto& [type, target] : typesAndTargets) {
            xml.writeEmptyElement(QStringLiteral("Relationship"));
            xml.writeAttribute(QStringLiteral("Id"), QStringLiteral("rId%1").arg(++id));
            xml.writeAttribute(QStringLiteral("Type"), type);
            xml.writeAttribute(QStringLiteral("Target"), target);
        }
        xml.writeEndElement();
    });
}

// Relationship types are the relationships namespace with a name appended after a slash, such as
// "worksheet" or "styles".
QString OfficeRelationship(const char* name)
{
    return kRelationshipNamespace + u'/' + QString::fromLatin1(name);
}

QByteArray WorkbookPart()
{
    return XmlPart([](QXmlStreamWriter& xml) {
        xml.writeDefaultNamespace(kMainNamespace);
        // Binds the prefix "r", so that the sheet's id attribute below comes out as "r:id"; a
        // plain "id" would not be taken as a relationship reference.
        xml.writeNamespace(kRelationshipNamespace, QStringLiteral("r"));
        xml.writeStartElement(QStringLiteral("workbook"));
        xml.writeStartElement(QStringLiteral("sheets"));
        xml.writeEmptyElement(QStringLiteral("sheet"));
        xml.writeAttribute(QStringLiteral("name"), QStringLiteral("Sheet1"));
        xml.writeAttribute(QStringLiteral("sheetId"), QStringLiteral("1"));
        // Must be the id of the worksheet relationship, which is why PackageParts lists the
        // worksheet first among the workbook's relationships.
        xml.writeAttribute(kRelationshipNamespace, QStringLiteral("id"), QStringLiteral("rId1"));
        xml.writeEndElement();
        xml.writeEndElement();
    });
}

QString ArgbText(tw::ColorRef colour)
{
    // Eight hexadecimal digits, filled with zeros on the left: a value of 0xff0a0b0c gives
    // "FF0A0B0C".
    return QStringLiteral("%1").arg(tw::OpaqueArgb(colour), 8, 16, QChar(u'0')).toUpper();
}

void WriteFont(QXmlStreamWriter& xml, const FontKey& font)
{
    xml.writeStartElement(QStringLiteral("font"));
    // The mere presence of the element means bold, so a regular font leaves it out.
    if (font.bold)
        xml.writeEmptyElement(QStringLiteral("b"));
    xml.writeEmptyElement(QStringLiteral("sz"));
    xml.writeAttribute(QStringLiteral("val"), QString::number(font.size));
    xml.writeEmptyElement(QStringLiteral("name"));
    xml.writeAttribute(QStringLiteral("val"), kNormalFontName);
    xml.writeEndElement();
}

// A solid pattern is painted in its foreground colour, so a cell's background colour goes into
// fgColor. The two reserved patterns are written without a colour.
void WritePatternFill(QXmlStreamWriter& xml, const QString& pattern, std::optional<tw::ColorRef> colour)
{
    xml.writeStartElement(QStringLiteral("fill"));
    xml.writeStartElement(QStringLiteral("patternFill"));
    xml.writeAttribute(QStringLiteral("patternType"), pattern);
    if (colour) {
        xml.writeEmptyElement(QStringLiteral("fgColor"));
        xml.writeAttribute(QStringLiteral("rgb"), ArgbText(*colour));
    }
    xml.writeEndElement();
    xml.writeEndElement();
}

void WriteBorder(QXmlStreamWriter& xml, bool thin)
{
    xml.writeStartElement(QStringLiteral("border"));
    // The format fixes the order of the sides, with the diagonal last. A side without a style is
    // an empty element and draws no line.
    for (const char* side : {"left", "right", "top", "bottom"}) {
        if (!thin) {
            xml.writeEmptyElement(QString::fromLatin1(side));
            continue;
        }
        xml.writeStartElement(QString::fromLatin1(side));
        xml.writeAttribute(QStringLiteral("style"), QStringLiteral("thin"));
        xml.writeEmptyElement(QStringLiteral("color"));
        xml.writeAttribute(QStringLiteral("auto"), QStringLiteral("1"));
        xml.writeEndElement();
    }
    xml.writeEmptyElement(QStringLiteral("diagonal"));
    xml.writeEndElement();
}

// The position of key in keys, appending it if it is not there yet. Positions stay valid as ids
// because keys are only ever added at the end. Looking up A, B, A in an empty list gives 0, 1, 0.
template <typename Key>
int32_t IdOf(std::vector<Key>& keys, const Key& key)
{
    const auto found = std::find(keys.begin(), keys.end(), key);
    if (found != keys.end())
        return int32_t(found - keys.begin());
    keys.push_back(key);
    return int32_t(keys.size() - 1);
}

// The styles part: one cell format (xf) per distinct CellFormat, in the order of styleIds, over the
// fonts, fills and borders they need. Format 0, font 0, fill 0 and border 0 are the normal style's;
// fill 1 is the grey pattern every workbook reserves.
QByteArray StylesPart(const std::vector<CellFormat>& formats)
{
    std::vector<FontKey> fonts{{SpreadsheetWorksheet::kNormalFontSize, false}};
    // The first entry stands for "no fill" and holds fill number 0. A format's colour has a value,
    // so it never matches this entry and gets position 1 or higher.
    std::vector<std::optional<tw::ColorRef>> fills{std::nullopt};
    struct Xf {
        int32_t font, fill, border;
        bool wrap;
    };
    std::vector<Xf> xfs;
    for (const CellFormat& format : formats) {
        // A size of 0 means the normal size. Replacing it before the lookup lets a format with
        // size 0 and one that states the normal size share a font.
        const FontKey font{format.fontSize ? format.fontSize : SpreadsheetWorksheet::kNormalFontSize, format.bold};
        // The first colour has position 1 in fills and becomes fill 2, the second becomes fill 3.
        // The list itself does not hold the grey pattern, hence the shift by one.
        const int32_t fill = format.fill ? IdOf(fills, format.fill) + 1 : 0; // after the reserved grey
        xfs.push_back({IdOf(fonts, font), fill, format.thinBorders ? 1 : 0, format.wrapText});
    }
    return XmlPart([&](QXmlStreamWriter& xml) {
        xml.writeDefaultNamespace(kMainNamespace);
        xml.writeStartElement(QStringLiteral("styleSheet"));
        xml.writeStartElement(QStringLiteral("fonts"));
        xml.writeAttribute(QStringLiteral("count"), QString::number(fonts.size()));
        for (const FontKey& font : fonts)
            WriteFont(xml, font);
        xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("fills"));
        // One more than the list, for the grey pattern: with two colours fills has three entries
        // and four are written, namely none, grey and two solid ones.
        xml.writeAttribute(QStringLiteral("count"), QString::number(fills.size() + 1));
        WritePatternFill(xml, QStringLiteral("none"), std::nullopt);
        WritePatternFill(xml, QStringLiteral("gray125"), std::nullopt);
        // Starts at 1 because entry 0 has already been written as the "none" pattern.
        for (size_t i = 1; i < fills.size(); ++i)
            WritePatternFill(xml, QStringLiteral("solid"), fills[i]);
        xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("borders"));
        xml.writeAttribute(QStringLiteral("count"), QStringLiteral("2"));
        // The order gives the borders their numbers: 0 without lines, 1 with thin ones, as the xfs
        // refer to them.
        WriteBorder(xml, false);
        WriteBorder(xml, true);
        xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("cellStyleXfs"));
        xml.writeAttribute(QStringLiteral("count"), QStringLiteral("1"));
        xml.writeEmptyElement(QStringLiteral("xf"));
        xml.writeAttribute(QStringLiteral("numFmtId"), QStringLiteral("0"));
        xml.writeAttribute(QStringLiteral("fontId"), QStringLiteral("0"));
        xml.writeAttribute(QStringLiteral("fillId"), QStringLiteral("0"));
        xml.writeAttribute(QStringLiteral("borderId"), QStringLiteral("0"));
        xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("cellXfs"));
        xml.writeAttribute(QStringLiteral("count"), QString::number(xfs.size()));
        // A cell's "s" attribute is a position in this list, so the formats must be written in the
        // order in which they were numbered, without skipping or sorting.
        for (const Xf& xf : xfs) {
            xml.writeStartElement(QStringLiteral("xf"));
            xml.writeAttribute(QStringLiteral("numFmtId"), QStringLiteral("0"));
            xml.writeAttribute(QStringLiteral("fontId"), QString::number(xf.font));
            xml.writeAttribute(QStringLiteral("fillId"), QString::number(xf.fill));
            xml.writeAttribute(QStringLiteral("borderId"), QString::number(xf.border));
            xml.writeAttribute(QStringLiteral("xfId"), QStringLiteral("0"));
            if (xf.font)
                xml.writeAttribute(QStringLiteral("applyFont"), QStringLiteral("1"));
            if (xf.fill)
                xml.writeAttribute(QStringLiteral("applyFill"), QStringLiteral("1"));
            if (xf.border)
                xml.writeAttribute(QStringLiteral("applyBorder"), QStringLiteral("1"));
            // The applyAlignment attribute has to come before the child element, because a start
            // tag takes no more attributes once a child has been written.
            if (xf.wrap) {
                xml.writeAttribute(QStringLiteral("applyAlignment"), QStringLiteral("1"));
                xml.writeEmptyElement(QStringLiteral("alignment"));
                xml.writeAttribute(QStringLiteral("wrapText"), QStringLiteral("1"));
            }
            xml.writeEndElement();
        }
        xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("cellStyles"));
        xml.writeAttribute(QStringLiteral("count"), QStringLiteral("1"));
        xml.writeEmptyElement(QStringLiteral("cellStyle"));
        xml.writeAttribute(QStringLiteral("name"), QStringLiteral("Normal"));
        xml.writeAttribute(QStringLiteral("xfId"), QStringLiteral("0"));
        xml.writeAttribute(QStringLiteral("builtinId"), QStringLiteral("0"));
        xml.writeEndElement();
        xml.writeEndElement();
    });
}

// Turns the map from text to id around, so that each text stands at the position the cells refer
// to. The ids must be exactly 0 to size - 1, each used once; a gap would leave a null pointer and
// a larger id would write past the end. The pointers refer to the map's own keys, so no text is
// copied.
QByteArray SharedStringsPart(const std::map<QString, int32_t>& stringIds)
{
    std::vector<const QString*> inOrder(stringIds.size());
    for (const auto& [text, id] : stringIds)
        inOrder[size_t(id)] = &text;
    return XmlPart([&](QXmlStreamWriter& xml) {
        xml.writeDefaultNamespace(kMainNamespace);
        xml.writeStartElement(QStringLiteral("sst"));
        xml.writeAttribute(QStringLiteral("uniqueCount"), QString::number(inOrder.size()));
        for (const QString* text : inOrder) {
            xml.writeStartElement(QStringLiteral("si"));
            xml.writeStartElement(QStringLiteral("t"));
            // A blank label is one space: without this the reader would drop it.
            xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
            // Cleaned only here, after numbering. Two texts that differ just in a dropped
            // character remain two entries, and the ids in the cells stay right.
            xml.writeCharacters(XmlSafe(*text));
            xml.writeEndElement();
            xml.writeEndElement();
        }
        xml.writeEndElement();
    });
}

// The width as the file keeps it: the characters' pixels plus the cell margins, in characters, cut to
// the file's granularity.
double FileColumnWidth(double characters)
{
    // If a digit were 7 pixels wide, 10 characters would be 75 pixels, or 10.714 characters; times
    // 256 that is 2742.86, cut to 2742, and the file would hold 10.7109375.
    const double pixels = characters * SpreadsheetWorksheet::kNormalDigitWidth + kColumnPaddingPixels;
    return std::trunc(pixels / SpreadsheetWorksheet::kNormalDigitWidth * kWidthGranularity) / kWidthGranularity;
}

// The lines a wrapping cell shows its text in: each line break starts one, and a line wider than the
// column goes on in further ones. East Asian characters take two digits' width; larger fonts take more.
int32_t WrappedLines(const QString& text, double columnCharacters, int32_t fontSize)
{
    // A font twice the normal size halves what fits: a column of 20 characters holds 10. The lower
    // bound of 1 keeps a very narrow or zero-width column from dividing by zero. The font size
    // must not be 0, which RowHeight ensures by putting the normal size in its place.
    const double perLine = std::max(1.0, columnCharacters * SpreadsheetWorksheet::kNormalFontSize / fontSize);
    int32_t lines = 0;
    for (QStringView line : QStringView(text).split(u'\n')) {
        double width = 0;
        for (QChar c : line)
            width += c.unicode() >= 0x1100 ? 2 : 1;
        // A width of 25 with 10 to a line gives 3 lines. An empty line still takes one, so
        // "a\n\nb" counts as 3. This is an estimate from total width and does not look at where
        // words break.
        lines += std::max(1, int32_t(std::ceil(width / perLine)));
    }
    return lines;
}

} // namespace

// A later text for the same cell replaces the earlier one. An empty text is stored as well, and
// the cell then counts as used.
void SpreadsheetWorksheet::SetText(int32_t row, int32_t column, const QString& text)
{
    texts_[{row, column}] = text;
}

// Takes the range's columns in either order and ignores its rows. Where ranges overlap, the last
// call decides.
void SpreadsheetWorksheet::SetColumnWidth(const CellRange& range, double characters)
{
    const auto [first, last] = std::minmax(range.firstColumn, range.lastColumn);
    for (int32_t column = first; column <= last; ++column)
        columnWidths_[column] = characters;
}

// Calls change once for each cell of the range, on the format stored for it; a cell touched for
// the first time starts from a default CellFormat. Changes therefore add up: one call can set a
// fill and a later one borders on the same cell. Every cell visited keeps an entry, even if change
// does nothing, and so counts in LastUsedColumn and is written to the sheet.
void SpreadsheetWorksheet::ChangeFormat(const CellRange& range, const std::function<void(CellFormat&)>& change)
{
    const auto [firstRow, lastRow] = std::minmax(range.firstRow, range.lastRow);
    const auto [firstColumn, lastColumn] = std::minmax(range.firstColumn, range.lastColumn);
    for (int32_t row = firstRow; row <= lastRow; ++row) {
        for (int32_t column = firstColumn; column <= lastColumn; ++column)
            change(formats_[{row, column}]);
    }
}

// The maps are sorted by row first, so the highest column can be anywhere and all entries are
// looked at. Gives 0 for a sheet without texts and formats; a column that has only a width does
// not count.
int32_t SpreadsheetWorksheet::LastUsedColumn() const
{
    int32_t last = 0;
    for (const auto& [key, text] : texts_)
        last = std::max(last, key.second);
    for (const auto& [key, format] : formats_)
        last = std::max(last, key.second);
    return last;
}

// The height the tallest text of the row needs, or nothing if the default height is enough. Only
// cells with a text count; formats on blank cells do not make a row taller.
std::optional<double> SpreadsheetWorksheet::RowHeight(int32_t row) const
{
    double height = kDefaultRowHeight;
    // Keys sort by row, then column, so the search lands on the row's first text and the loop ends
    // at the first key of another row.
    for (auto text = texts_.lower_bound({row, 0}); text != texts_.end() && text->first.first == row; ++text) {
        const auto format = formats_.find(text->first);
        const CellFormat look = format == formats_.end() ? CellFormat{} : format->second;
        const int32_t fontSize = look.fontSize ? look.fontSize : kNormalFontSize;
        const auto width = columnWidths_.find(text->first.second);
        // Lines are counted only for a wrapping cell in a column whose width was set. Otherwise
        // the text counts as one line, whatever its length.
        const int32_t lines =
            look.wrapText && width != columnWidths_.end() ? WrappedLines(text->second, width->second, fontSize) : 1;
        height = std::max(height, lines * fontSize * kLineHeightPerPoint);
    }
    if (height <= kDefaultRowHeight)
        return std::nullopt;
    // Rounded up, so that the text is not cut off: one line at 14 points needs 19.09 and gets
    // 19.25.
    return std::ceil(height / kRowHeightStep) * kRowHeightStep;
}

std::vector<std::pair<QString, QByteArray>> SpreadsheetWorksheet::PackageParts() const
{
    // Format 0 is the normal style, so that unformatted cells need no style of their own.
    std::map<CellFormat, int32_t> styleIds{{CellFormat{}, 0}};
    std::vector<CellFormat> formats{CellFormat{}};
    // The id offered is the position the format would take in formats. If the format is already
    // known, emplace changes nothing and the push is skipped, so formats[i] is always the format
    // with id i.
    for (const auto& [key, format] : formats_) {
        if (styleIds.emplace(format, int32_t(formats.size())).second)
            formats.push_back(format);
    }
    std::map<QString, int32_t> stringIds;
    // The size is read before the insertion, so new texts get 0, 1, 2 and so on without gaps, as
    // SharedStringsPart requires. A repeated text keeps its first id: "A", "B", "A" need two
    // entries.
    for (const auto& [key, text] : texts_)
        stringIds.emplace(text, int32_t(stringIds.size()));

    const QString officeDocument = OfficeRelationship("officeDocument");
    return {
        {QStringLiteral("[Content_Types].xml"), ContentTypesPart()},
        {QStringLiteral("_rels/.rels"), RelationshipsPart({{officeDocument, QStringLiteral("xl/workbook.xml")}})},
        {QStringLiteral("xl/workbook.xml"), WorkbookPart()},
        {QStringLiteral("xl/_rels/workbook.xml.rels"),
         RelationshipsPart({{OfficeRelationship("worksheet"), QStringLiteral("worksheets/sheet1.xml")},
                            {OfficeRelationship("styles"), QStringLiteral("styles.xml")},
                            {OfficeRelationship("sharedStrings"), QStringLiteral("sharedStrings.xml")}})},
        {QStringLiteral("xl/worksheets/sheet1.xml"), WorksheetPart(styleIds, stringIds)},
        {QStringLiteral("xl/styles.xml"), StylesPart(formats)},
        {QStringLiteral("xl/sharedStrings.xml"), SharedStringsPart(stringIds)},
    };
}

// Both maps must be built from the sheet's present contents, as PackageParts does: a format or
// text missing from them makes at() throw.
QByteArray SpreadsheetWorksheet::WorksheetPart(const std::map<CellFormat, int32_t>& styleIds,
                                               const std::map<QString, int32_t>& stringIds) const
{
    // Joins the two maps so that a cell with a text, a format or both is visited once, in row and
    // column order. A new entry starts with a null text and style 0, which is right for whichever
    // half is not filled in.
    std::map<CellKey, std::pair<const QString*, int32_t>> cells; // text (or null) and style of each cell
    for (const auto& [key, text] : texts_)
        cells[key].first = &text;
    for (const auto& [key, format] : formats_)
        cells[key].second = styleIds.at(format);

    return XmlPart([&](QXmlStreamWriter& xml) {
        xml.writeDefaultNamespace(kMainNamespace);
        xml.writeStartElement(QStringLiteral("worksheet"));
        // The format wants the column list ahead of the cell data, and does not allow an empty
        // one, so it is left out when no width was set.
        if (!columnWidths_.empty()) {
            xml.writeStartElement(QStringLiteral("cols"));
            for (const auto& [column, characters] : columnWidths_) {
                xml.writeEmptyElement(QStringLiteral("col"));
                xml.writeAttribute(QStringLiteral("min"), QString::number(column));
                xml.writeAttribute(QStringLiteral("max"), QString::number(column));
                xml.writeAttribute(QStringLiteral("width"), FormatNumber(FileColumnWidth(characters)));
                xml.writeAttribute(QStringLiteral("customWidth"), QStringLiteral("1"));
            }
            xml.writeEndElement();
        }
        xml.writeStartElement(QStringLiteral("sheetData"));
        // Rows count from 1, so 0 means that no row element is open yet. As the cells come sorted
        // by row, a change of row number is enough to close one row and open the next.
        int32_t openRow = 0;
        for (const auto& [key, cell] : cells) {
            const auto [row, column] = key;
            if (row != openRow) {
                if (openRow)
                    xml.writeEndElement();
                xml.writeStartElement(QStringLiteral("row"));
                xml.writeAttribute(QStringLiteral("r"), QString::number(row));
                if (const std::optional<double> height = RowHeight(row)) {
                    xml.writeAttribute(QStringLiteral("ht"), FormatNumber(*height));
                    // Marks the height as set explicitly, so that the spreadsheet keeps it.
                    xml.writeAttribute(QStringLiteral("customHeight"), QStringLiteral("1"));
                }
                openRow = row;
            }
            const auto [text, style] = cell;
            xml.writeStartElement(QStringLiteral("c"));
            xml.writeAttribute(QStringLiteral("r"), CellName(row, column));
            // A cell without this attribute has format 0, the normal style.
            if (style)
                xml.writeAttribute(QStringLiteral("s"), QString::number(style));
            // The type "s" says that the value is a position in the shared strings and not a
            // number. A cell that has only a format gets no value and shows as a blank formatted
            // cell.
            if (text) {
                xml.writeAttribute(QStringLiteral("t"), QStringLiteral("s"));
                xml.writeTextElement(QStringLiteral("v"), QString::number(stringIds.at(*text)));
            }
            xml.writeEndElement();
        }
        // The loop closes a row only when the next one begins, so the last row is closed here; a
        // sheet without cells has none to close.
        if (openRow)
            xml.writeEndElement();
        xml.writeEndElement();
        xml.writeEndElement();
    });
}
