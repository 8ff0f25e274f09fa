/*
 * Reads a finished workbook back as plain cell values, builds small workbooks from raw XML and
 * checks the one message box a test expects. ReadWrittenSheet takes three parts out of the
 * package, lets ReadStyles and ReadStrings turn two of them into vectors, and then resolves each
 * cell's indexes through those vectors while it walks the sheet. WriteHandMadeWorkbook goes the
 * other way: it collects the relationships as it adds the optional parts, and Commit must come
 * last. The readers match elements by local name, so they share no parsing code with the import.
 */
#include "SpreadsheetTestSupport.h"

#include "interchange/OfficePackage.h"
#include "platform/ResourceStrings.h"

#include <QXmlStreamReader>

#include <cmath>
#include <vector>

namespace {

constexpr int32_t kDigitPixels = 7;

struct Font {
    int32_t size = 0;
    bool bold = false;
};
// The three numbers are positions in the vectors of Styles, not values of their own;
// ReadWrittenSheet looks them up.
struct Xf {
    int32_t font = 0;
    int32_t fill = 0;
    int32_t border = 0;
    bool wrap = false;
};

// A missing attribute and text that is no whole number both give 0, so a cell without a style
// index falls back to the first format.
int32_t IntAttribute(const QXmlStreamReader& xml, const char* name)
{
    return xml.attributes().value(QLatin1String(name)).toInt();
}

// The pixels the spreadsheet shows for a width kept in the file.
int32_t ColumnPixels(double width)
{
    // The inner term adds 18/256 of a digit, about 0.49 pixel, before the cut. A width of 9.14 is
    // 63.98 pixels and would be cut to 63; with the addition it is 64.47 and gives 64.
    return int32_t(std::trunc((256 * width + std::trunc(128.0 / kDigitPixels)) / 256 * kDigitPixels));
}

// Each vector keeps the order of the file, because the file refers to fonts, fills, borders and
// formats by position. Skipping an entry while reading would shift the ones after it.
struct Styles {
    std::vector<Font> fonts;
    std::vector<QString> fills;
    std::vector<bool> thinBorders;
    std::vector<Xf> xfs;
};

Styles ReadStyles(const QByteArray& bytes)
{
    Styles styles;
    QXmlStreamReader xml(bytes);
    QString list;
    // Counts the thin sides of the border being read. It is reset at the opening tag and judged at
    // the closing tag.
    int32_t thinSides = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        const QStringView name = xml.name();
        // The sides are children of the border, so the verdict has to wait for the end tag. An
        // empty border element also has an end tag and adds false, which keeps the positions
        // right.
        if (token == QXmlStreamReader::EndElement && name == u"border")
            styles.thinBorders.push_back(thinSides == 4);
        if (token != QXmlStreamReader::StartElement)
            continue;
        // Remembers the list last entered, since xf and alignment occur in both cellStyleXfs and
        // cellXfs and a cell's index counts only the latter.
        if (name == u"fonts" || name == u"fills" || name == u"borders" || name == u"cellXfs" || name == u"cellStyleXfs") {
            list = name.toString();
        } else if (name == u"font") {
            // The entry is added at the opening tag so that the sz and b children that follow can
            // fill in the last one.
            styles.fonts.push_back({});
        } else if (name == u"sz") {
            styles.fonts.back().size = IntAttribute(xml, "val");
        } else if (name == u"b") {
            styles.fonts.back().bold = true;
        } else if (name == u"fill") {
            // Stays empty when no fgColor follows, and also when the fgColor has no rgb attribute.
            styles.fills.push_back({});
        } else if (name == u"fgColor") {
            styles.fills.back() = xml.attributes().value(QLatin1String("rgb")).toString();
        } else if (name == u"border") {
            thinSides = 0;
        } else if (name == u"left" || name == u"right" || name == u"top" || name == u"bottom") {
            thinSides += xml.attributes().value(QLatin1String("style")) == u"thin";
        } else if (name == u"xf" && list == u"cellXfs") {
            styles.xfs.push_back({IntAttribute(xml, "fontId"), IntAttribute(xml, "fillId"), IntAttribute(xml, "borderId")});
        } else if (name == u"alignment" && list == u"cellXfs") {
            styles.xfs.back().wrap = xml.attributes().value(QLatin1String("wrapText")) == u"1";
        }
    }
    return styles;
}

// Gives one string for each si, in file order. An item split into several t runs is joined, so
// "ab" and "cd" become "abcd"; an item without text still takes its place as an empty string.
std::vector<QString> ReadStrings(const QByteArray& bytes)
{
    std::vector<QString> strings;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"si")
            strings.push_back({});
        else if (xml.name() == u"t")
            strings.back() += xml.readElementText();
    }
    return strings;
}

} // namespace

std::optional<WrittenSheet> ReadWrittenSheet(const QString& path)
{
    OfficePackageReader package;
    if (!package.Open(path))
        return std::nullopt;
    const std::optional<QByteArray> sheetBytes = package.Read(QStringLiteral("xl/worksheets/sheet1.xml"));
    const std::optional<QByteArray> stylesBytes = package.Read(QStringLiteral("xl/styles.xml"));
    const std::optional<QByteArray> stringBytes = package.Read(QStringLiteral("xl/sharedStrings.xml"));
    // All three parts are required, even for a sheet that would need no strings.
    if (!sheetBytes || !stylesBytes || !stringBytes)
        return std::nullopt;
    const Styles styles = ReadStyles(*stylesBytes);
    const std::vector<QString> strings = ReadStrings(*stringBytes);

    WrittenSheet sheet;
    QXmlStreamReader xml(*sheetBytes);
    // Outlives one pass of the loop because the v element arrives after its c element and has to
    // find the same cell.
    QString reference;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"col") {
            const double width = xml.attributes().value(QLatin1String("width")).toDouble();
            // One col element can cover a range: min 2 and max 4 give columns 2, 3 and 4 the same
            // pixels.
            for (int32_t column = IntAttribute(xml, "min"); column <= IntAttribute(xml, "max"); ++column)
                sheet.columnPixels[column] = ColumnPixels(width);
        } else if (xml.name() == u"c") {
            reference = xml.attributes().value(QLatin1String("r")).toString();
            // The lookups use at(), so an index outside its list throws instead of reading past
            // the end.
            const Xf& xf = styles.xfs.at(size_t(IntAttribute(xml, "s")));
            const Font& font = styles.fonts.at(size_t(xf.font));
            sheet.cells[reference] = {QString(), font.size, font.bold, styles.fills.at(size_t(xf.fill)), xf.wrap,
                                      bool(styles.thinBorders.at(size_t(xf.border)))};
        } else if (xml.name() == u"v") {
            // The value is taken as an index into the shared strings without a look at the cell's
            // type, so this reader suits sheets whose cells hold shared strings.
            sheet.cells[reference].text = strings.at(size_t(xml.readElementText().toInt()));
        }
    }
    // The loop also ends on malformed XML. Without this check a sheet cut short would pass for a
    // smaller one.
    if (xml.hasError())
        return std::nullopt;
    return sheet;
}

QString WorksheetXml(const QString& rows)
{
    return QStringLiteral("<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                          "<sheetData>%1</sheetData></worksheet>")
        .arg(rows);
}

bool WriteHandMadeWorkbook(const QString& path, const QString& worksheet, const QString& numFmts,
                           const QString& cellXfs, const QString& sharedStrings)
{
    const QString main = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
    const QString relationships = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
    const QString package = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
    QString workbookRelationships =
        QStringLiteral("<Relationships xmlns=\"%1\"><Relationship Id=\"rId7\" Type=\"%2/worksheet\" "
                       "Target=\"worksheets/data.xml\"/>")
            .arg(package, relationships);
    OfficePackageWriter writer;
    // The number formats are written only along with cellXfs; numFmts alone has no effect.
    if (!cellXfs.isEmpty()) {
        workbookRelationships += QStringLiteral("<Relationship Id=\"rId8\" Type=\"%1/styles\" Target=\"styles.xml\"/>")
                                     .arg(relationships);
        // The three texts go in with a single arg call, which replaces in one pass, so a percent
        // sign followed by a digit in a format code is not taken for a placeholder.
        writer.Add(QStringLiteral("xl/styles.xml"),
                   QStringLiteral("<styleSheet xmlns=\"%1\"><numFmts>%2</numFmts><cellXfs>%3</cellXfs></styleSheet>")
                       .arg(main, numFmts, cellXfs)
                       .toUtf8());
    }
    if (!sharedStrings.isEmpty()) {
        // This target starts at the package root, while the styles target is relative to the xl
        // folder, so both forms occur.
        workbookRelationships +=
            QStringLiteral("<Relationship Id=\"rId9\" Type=\"%1/sharedStrings\" Target=\"/xl/strings.xml\"/>")
                .arg(relationships);
        writer.Add(QStringLiteral("xl/strings.xml"), QStringLiteral("<sst xmlns=\"%1\">%2</sst>").arg(main, sharedStrings).toUtf8());
    }
    workbookRelationships += QStringLiteral("</Relationships>");
    writer.Add(QStringLiteral("_rels/.rels"),
               QStringLiteral("<Relationships xmlns=\"%1\"><Relationship Id=\"rId1\" Type=\"%2/officeDocument\" "
                              "Target=\"xl/workbook.xml\"/></Relationships>")
                   .arg(package, relationships)
                   .toUtf8());
    // The elements carry the prefix x and the id the prefix rel, so a reader cannot rely on
    // unprefixed names. The rId7 here must match the worksheet relationship above.
    writer.Add(QStringLiteral("xl/workbook.xml"),
               QStringLiteral("<x:workbook xmlns:x=\"%1\" xmlns:rel=\"%2\"><x:sheets><x:sheet name=\"Data\" sheetId=\"3\" "
                              "rel:id=\"rId7\"/></x:sheets></x:workbook>")
                   .arg(main, relationships)
                   .toUtf8());
    writer.Add(QStringLiteral("xl/_rels/workbook.xml.rels"), workbookRelationships.toUtf8());
    writer.Add(QStringLiteral("xl/worksheets/data.xml"), worksheet.toUtf8());
    return writer.Commit(path);
}

void SpreadsheetFixture::ExpectOneBox(uint32_t text, uint32_t caption, uint32_t style) const
{
    // The assertions come before boxes[0] is touched. When one fails, only this function returns
    // and the calling test goes on.
    const std::optional<QString> message = tw::LoadResourceString(text);
    ASSERT_TRUE(message && !message->isEmpty());
    ASSERT_EQ(modal.boxes.size(), 1u);
    EXPECT_EQ(modal.boxes[0].text, *message);
    EXPECT_EQ(modal.boxes[0].caption, caption ? tw::LoadResourceString(caption).value_or(QString()) : QString());
    EXPECT_EQ(modal.boxes[0].style, style);
}
