/*
 * Reads the cells of a workbook's first worksheet into a map keyed by row and column, and turns
 * cell values into text. ReadFirstWorksheet follows the package's relationships to the workbook
 * and from there to the worksheet, shared strings and styles. The strings and styles are loaded
 * before the cells, because a cell may hold just an index into either. Any failure along the way
 * fills the error text and gives up the whole result, so a caller never gets half a sheet. Cells
 * outside the requested window are left out.
 */
#include "interchange/SpreadsheetRead.h"

#include "interchange/OfficePackage.h"
#include "interchange/SafeXml.h"
#include "interchange/SpreadsheetCells.h"

#include <QDir>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Closer than this to a whole number, a number is shown as one.
constexpr double kWholeTolerance = 0.00001;
// Day 60 of the 1900 calendar is a 29 February that never was; the days before it are one day off.
constexpr int64_t kFirstTrueDay1900 = 61;

const QDate kDayZero1900(1899, 12, 30);
const QDate kEarlyDayZero1900(1899, 12, 31);
const QDate kDayZero1904(1904, 1, 1);

// The slash stays on, so a relative target can be appended directly and the folder's length is
// where the file name starts: "xl/workbook.xml" gives "xl/", and a part at the root gives an empty
// folder.
QString PartFolder(const QString& partName)
{
    const qsizetype slash = partName.lastIndexOf(u'/');
    return slash < 0 ? QString() : partName.left(slash + 1);
}

// A relationship's target as a part name: relative to the source part's folder, or from the package's
// root when it starts with "/". Nothing when it leaves the package.
std::optional<QString> ResolveTarget(const QString& sourceFolder, const QString& target)
{
    const QString joined = target.startsWith(u'/') ? target.mid(1) : sourceFolder + target;
    // cleanPath folds the ".." steps, so what still starts with ".." climbs above the root: from
    // "xl/", "../a.xml" becomes "a.xml", while "../../a.xml" becomes "../a.xml" and is refused.
    const QString clean = QDir::cleanPath(joined);
    if (clean.isEmpty() || clean.startsWith(QStringLiteral("..")) || clean.startsWith(u'/'))
        return std::nullopt;
    return clean;
}

// A relationship names its kind by a type URI; only its last segment matters here, so that the strict
// form of the format reads as well.
struct Relationship {
    // PowerPointXml.h declares a global type of the same name with other fields; including it here
    // would make the name ambiguous.
    QString id;
    QString kind;
    QString target;
};

std::optional<std::vector<Relationship>> ReadRelationships(OfficePackageReader& package, const QString& part,
                                                           QString& error)
{
    const std::optional<QByteArray> bytes = package.Read(part);
    if (!bytes) {
        error = package.ErrorText();
        return std::nullopt;
    }
    std::vector<Relationship> relationships;
    SafeXmlReader xml(*bytes);
    while (xml.ReadNextStartElement()) {
        if (xml.Stream().name() != u"Relationship")
            continue;
        const QXmlStreamAttributes attributes = xml.Stream().attributes();
        const QString type = attributes.value(QLatin1String("Type")).toString();
        // A type without a slash is kept whole, since lastIndexOf then gives -1 and the text is
        // taken from position 0.
        relationships.push_back({attributes.value(QLatin1String("Id")).toString(), type.mid(type.lastIndexOf(u'/') + 1),
                                 attributes.value(QLatin1String("Target")).toString()});
    }
    if (xml.HasError()) {
        error = xml.ErrorString();
        return std::nullopt;
    }
    return relationships;
}

// Searches by id when one is given and ignores the kind then; otherwise the first relationship of
// that kind wins. The pointer leads into the vector passed in, so it is good only while that
// vector lives unchanged.
const Relationship* FindRelationship(const std::vector<Relationship>& relationships, QStringView kind,
                                     QStringView id = {})
{
    for (const Relationship& relationship : relationships) {
        if (id.isEmpty() ? relationship.kind == kind : relationship.id == id)
            return &relationship;
    }
    return nullptr;
}

struct WorkbookParts {
    QString worksheet;
    QString styles;        // empty when the workbook has none
    QString sharedStrings; // likewise
    bool from1904 = false;
};

// Goes from the package's own relationships to the workbook part, reads that for the date system
// and the first sheet's relationship id, then looks the id up in the workbook's relationships. A
// workbook or worksheet that cannot be found is an error; styles and shared strings may be
// missing.
std::optional<WorkbookParts> FindWorkbookParts(OfficePackageReader& package, QString& error)
{
    const auto packageRelationships = ReadRelationships(package, QStringLiteral("_rels/.rels"), error);
    if (!packageRelationships)
        return std::nullopt;
    const Relationship* document = FindRelationship(*packageRelationships, u"officeDocument");
    // The package's own relationships count from the root, hence the empty folder.
    const std::optional<QString> workbook = document ? ResolveTarget({}, document->target) : std::nullopt;
    if (!workbook) {
        error = QStringLiteral("the package holds no workbook");
        return std::nullopt;
    }
    const std::optional<QByteArray> bytes = package.Read(*workbook);
    if (!bytes) {
        error = package.ErrorText();
        return std::nullopt;
    }
    WorkbookParts parts;
    QString firstSheetId;
    SafeXmlReader xml(*bytes);
    while (xml.ReadNextStartElement()) {
        const QXmlStreamAttributes attributes = xml.Stream().attributes();
        if (xml.Stream().name() == u"workbookPr") {
            const QStringView date1904 = attributes.value(QLatin1String("date1904"));
            // A missing attribute compares unequal to both spellings, which leaves the 1900 date
            // system in force.
            parts.from1904 = date1904 == u"1" || date1904 == u"true";
        } else if (xml.Stream().name() == u"sheet" && firstSheetId.isEmpty()) {
            // The relationship id is the attribute "id" of the relationships namespace, whatever its prefix.
            for (const QXmlStreamAttribute& attribute : attributes) {
                // Once an id is stored, later sheets are passed over, so the order of the
                // workbook's list decides which sheet is first, not the names of the parts.
                if (attribute.name() == u"id" && attribute.namespaceUri().endsWith(u"relationships"))
                    firstSheetId = attribute.value().toString();
            }
        }
    }
    if (xml.HasError()) {
        error = xml.ErrorString();
        return std::nullopt;
    }
    const QString folder = PartFolder(*workbook);
    // For "xl/workbook.xml" this gives "xl/_rels/workbook.xml.rels".
    const QString relationshipsPart = folder + QStringLiteral("_rels/") + workbook->mid(folder.size()) + QStringLiteral(".rels");
    const auto relationships = ReadRelationships(package, relationshipsPart, error);
    if (!relationships)
        return std::nullopt;
    // An empty id must not reach FindRelationship, which would then search by kind instead.
    const Relationship* sheet = firstSheetId.isEmpty() ? nullptr : FindRelationship(*relationships, {}, firstSheetId);
    const std::optional<QString> sheetPart = sheet ? ResolveTarget(folder, sheet->target) : std::nullopt;
    if (!sheetPart) {
        error = QStringLiteral("the workbook holds no worksheet");
        return std::nullopt;
    }
    parts.worksheet = *sheetPart;
    // A target that leaves the package becomes an empty name, which ReadOptionalPart takes for a
    // part that is not there.
    if (const Relationship* styles = FindRelationship(*relationships, u"styles"))
        parts.styles = ResolveTarget(folder, styles->target).value_or(QString());
    if (const Relationship* strings = FindRelationship(*relationships, u"sharedStrings"))
        parts.sharedStrings = ResolveTarget(folder, strings->target).value_or(QString());
    return parts;
}

// The text of a string item (<si> or <is>): its runs' texts, without the phonetic guides.
QString ReadRichText(SafeXmlReader& xml)
{
    QString text;
    // Starts on the item's start tag and ends on its end tag. ReadElementText and
    // SkipCurrentElement consume the end tag of their element, so only other elements, such as the
    // runs around the texts, add to the depth.
    for (int depth = 1; depth > 0;) {
        switch (xml.ReadNext()) {
        case QXmlStreamReader::StartElement:
            if (xml.Stream().name() == u"t")
                text += xml.ReadElementText();
            else if (xml.Stream().name() == u"rPh")
                xml.SkipCurrentElement();
            else
                ++depth;
            break;
        case QXmlStreamReader::EndElement: --depth; break;
        case QXmlStreamReader::Invalid:
        case QXmlStreamReader::EndDocument: return text;
        default: break;
        }
    }
    return text;
}

// An optional part read into out; false (with error) only when the part is there and cannot be read.
template <typename ReadItems>
bool ReadOptionalPart(OfficePackageReader& package, const QString& part, QString& error, ReadItems readItems)
{
    if (part.isEmpty() || !package.Contains(part))
        return true;
    const std::optional<QByteArray> bytes = package.Read(part);
    if (!bytes) {
        error = package.ErrorText();
        return false;
    }
    SafeXmlReader xml(*bytes);
    readItems(xml);
    // The item readers stop in the same way at an error and at the end of the part, so only this
    // check tells the two apart.
    if (xml.HasError()) {
        error = xml.ErrorString();
        return false;
    }
    return true;
}

bool ReadSharedStrings(OfficePackageReader& package, const QString& part, std::vector<QString>& strings,
                       QString& error)
{
    return ReadOptionalPart(package, part, error, [&](SafeXmlReader& xml) {
        while (xml.ReadNextStartElement()) {
            // Cells name a string by its position, so an item without text is added as well;
            // leaving it out would shift all later indexes.
            if (xml.Stream().name() == u"si")
                strings.push_back(ReadRichText(xml));
        }
    });
}

// Whether each cell format (by its index) shows dates.
bool ReadDateStyles(OfficePackageReader& package, const QString& part, std::vector<bool>& dateStyles,
                    QString& error)
{
    return ReadOptionalPart(package, part, error, [&](SafeXmlReader& xml) {
        // Fills up from the workbook's own number formats as they are met; a cell format looks its
        // code up here, so the formats have to come before the cell formats in the part.
        std::map<int32_t, QString> formatCodes;
        enum { kOther, kCellFormats } list = kOther;
        while (xml.ReadNextStartElement()) {
            const QStringView name = xml.Stream().name();
            const QXmlStreamAttributes attributes = xml.Stream().attributes();
            if (name == u"numFmt") {
                formatCodes[attributes.value(QLatin1String("numFmtId")).toInt()] = attributes.value(QLatin1String("formatCode")).toString();
            } else if (name == u"cellStyleXfs" || name == u"dxfs") {
                // The style formats hold xf elements of their own, and differential formats may
                // hold number formats. Skipping both keeps them out of the cell format count and
                // the code table.
                xml.SkipCurrentElement();
            } else if (name == u"cellXfs") {
                list = kCellFormats;
            } else if (name == u"xf" && list == kCellFormats) {
                const int32_t id = attributes.value(QLatin1String("numFmtId")).toInt();
                const auto code = formatCodes.find(id);
                // One entry is added for each cell format, date or not, so that a cell's style
                // number can serve as the index. An id without a code in the table is judged by
                // its number alone.
                dateStyles.push_back(IsDateFormat(id, code == formatCodes.end() ? QString() : code->second));
            }
        }
    });
}

// What reading a cell needs beyond the XML. Window, strings and styles are references, so their
// owners must outlive it; ReadFirstWorksheet holds them for the length of the call.
struct SheetContext {
    const SheetWindow& window;
    const std::vector<QString>& strings;
    const std::vector<bool>& dateStyles;
    bool from1904 = false;
};

// The value of the cell element the reader stands on; nothing for a cell without a value. Sets
// damaged for a value that its type cannot hold.
std::optional<SheetCellValue> ReadCellValue(SafeXmlReader& xml, const SheetContext& context, bool& damaged)
{
    // The attributes are taken before the loop below moves the reader off the cell's start tag.
    const QXmlStreamAttributes attributes = xml.Stream().attributes();
    const QString type = attributes.value(QLatin1String("t")).toString();
    const int32_t style = attributes.value(QLatin1String("s")).toInt();
    std::optional<QString> value;
    std::optional<QString> inlineText;
    // Each branch for a child element reads past that child's end, so the first end tag seen here
    // is the cell's own. Children other than the value and the inline text, such as a formula, are
    // skipped.
    for (int depth = 1; depth > 0;) {
        const QXmlStreamReader::TokenType token = xml.ReadNext();
        if (token == QXmlStreamReader::StartElement) {
            if (xml.Stream().name() == u"v")
                value = xml.ReadElementText();
            else if (xml.Stream().name() == u"is")
                inlineText = ReadRichText(xml);
            else
                xml.SkipCurrentElement();
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        } else if (token == QXmlStreamReader::Invalid || token == QXmlStreamReader::EndDocument) {
            // The reader's error stays set, and ReadCells reports it once its loop has ended.
            return std::nullopt;
        }
    }
    SheetCellValue cell;
    if (type == u"inlineStr") {
        if (!inlineText)
            return std::nullopt;
        cell.text = *inlineText;
        return cell;
    }
    if (!value)
        return std::nullopt;
    if (type == u"s") {
        bool isNumber = false;
        const qsizetype index = value->toLongLong(&isNumber);
        // With three shared strings, indexes 0 to 2 are good, while 3, -1 or a text that is no
        // number marks the sheet as damaged.
        if (!isNumber || index < 0 || index >= qsizetype(context.strings.size())) {
            damaged = true;
            return std::nullopt;
        }
        cell.text = context.strings[size_t(index)];
    } else if (type == u"b") {
        cell.text = *value == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    } else if (type == u"str" || type == u"e") {
        cell.text = *value;
    } else if (type == u"d") {
        cell.kind = SheetCellValue::kDate;
        // Only the date part counts: "2024-03-05T10:30:00" is cut to "2024-03-05".
        cell.date = QDate::fromString(value->left(10), Qt::ISODate);
        damaged = !cell.date.isValid();
    } else {
        bool isNumber = false;
        cell.number = value->toDouble(&isNumber);
        if (!isNumber || !std::isfinite(cell.number)) {
            damaged = true;
            return std::nullopt;
        }
        cell.kind = SheetCellValue::kNumber;
        const bool dateStyle = style >= 0 && style < int32_t(context.dateStyles.size()) && context.dateStyles[size_t(style)];
        // A number in a date format for which SerialDate has no day, such as a negative one, stays
        // a plain number. So does one whose style number lies outside the table.
        if (const std::optional<QDate> date = dateStyle ? SerialDate(cell.number, context.from1904) : std::nullopt) {
            cell.kind = SheetCellValue::kDate;
            cell.date = *date;
        }
    }
    return cell;
}

bool ReadCells(OfficePackageReader& package, const QString& part, const SheetContext& context, SheetCells& cells,
               QString& error)
{
    const std::optional<QByteArray> bytes = package.Read(part);
    if (!bytes) {
        error = package.ErrorText();
        return false;
    }
    SafeXmlReader xml(*bytes);
    bool damaged = false;
    int32_t row = 0;
    int32_t column = 0;
    // The loop sees rows and cells as one flat run of start tags; row and column carry the
    // position from one to the next.
    while (!damaged && xml.ReadNextStartElement()) {
        const QStringView name = xml.Stream().name();
        if (name == u"row") {
            // Rows and cells without a number follow the one before them.
            const QStringView number = xml.Stream().attributes().value(QLatin1String("r"));
            // A number that cannot be read gives 0 and is caught as damaged below. After row 4, a
            // row without a number is row 5.
            row = number.isEmpty() ? row + 1 : number.toInt();
            column = 0;
            if (row < 1)
                damaged = true;
            else if (row > context.window.lastRow)
                break; // rows come in order: the rest lies below the window
        } else if (name == u"c") {
            const QStringView reference = xml.Stream().attributes().value(QLatin1String("r"));
            if (reference.isEmpty()) {
                ++column;
            } else if (const std::optional<CellPosition> position = ParseCellName(reference); position && position->row == row) {
                // A cell must name the row it stands in: "B7" inside row 6 is refused. The next
                // cell without a reference goes on from this column.
                column = position->column;
            } else {
                damaged = true;
                break;
            }
            // The value is read even for a column right of the window, which moves the reader past
            // the cell and still finds damage in it.
            std::optional<SheetCellValue> value = ReadCellValue(xml, context, damaged);
            // A position that occurs twice keeps its last value.
            if (value && column <= context.window.lastColumn)
                cells[{row, column}] = std::move(*value);
        }
    }
    // A reader error takes precedence over the general message about a damaged cell. Leaving the
    // loop at the window's last row sets neither, so it counts as success.
    if (xml.HasError())
        error = xml.ErrorString();
    else if (damaged)
        error = QStringLiteral("a cell of the worksheet is damaged");
    return !xml.HasError() && !damaged;
}

} // namespace

// The window limits only what is stored; shared strings and styles are loaded whole, since a cell
// inside it may point at any of them.
std::optional<SheetCells> ReadFirstWorksheet(OfficePackageReader& package, const SheetWindow& window, QString& error)
{
    const std::optional<WorkbookParts> parts = FindWorkbookParts(package, error);
    if (!parts)
        return std::nullopt;
    std::vector<QString> strings;
    std::vector<bool> dateStyles;
    if (!ReadSharedStrings(package, parts->sharedStrings, strings, error) ||
        !ReadDateStyles(package, parts->styles, dateStyles, error))
        return std::nullopt;
    SheetCells cells;
    if (!ReadCells(package, parts->worksheet, {window, strings, dateStyles, parts->from1904}, cells, error))
        return std::nullopt;
    return cells;
}

QString CellValueText(const SheetCellValue& value)
{
    switch (value.kind) {
    case SheetCellValue::kNumber: {
        const bool whole = std::fabs(value.number - std::trunc(value.number)) < kWholeTolerance;
        // Both forms fill at least eight characters with leading spaces, 12 as "      12" and 2.5
        // as "    2.50", so a caller that wants the bare number has to trim it.
        return QString::asprintf(whole ? "%8.0f" : "%8.2f", value.number);
    }
    case SheetCellValue::kDate: return value.date.toString(QStringLiteral("yyyy-MM-dd"));
    case SheetCellValue::kText: break;
    }
    return value.text;
}

// The day that a serial number stands for: the whole part counts days and the fraction is the time
// of day, which is dropped. In the 1900 system 45000.75 gives 15 March 2023; in the 1904 system 0
// gives 1 January 1904. The number must be finite, which ReadCellValue checks first.
std::optional<QDate> SerialDate(double serial, bool from1904)
{
    const double day = std::floor(serial);
    // Checked while still a double, because converting a value too large for the integer type is
    // undefined.
    if (day < 0 || day > double(std::numeric_limits<int32_t>::max()))
        return std::nullopt;
    const auto days = int64_t(day);
    if (from1904)
        return kDayZero1904.addDays(days);
    // Serial 59 gives 28 February 1900 and 61 gives 1 March. Serial 60, the day that never was,
    // also gives 1 March.
    return (days < kFirstTrueDay1900 ? kEarlyDayZero1900 : kDayZero1900).addDays(days);
}

bool IsDateFormat(int32_t numFmtId, const QString& formatCode)
{
    // The built-in date and time formats, those of East Asian calendars included.
    if ((numFmtId >= 14 && numFmtId <= 22) || (numFmtId >= 27 && numFmtId <= 36) ||
        (numFmtId >= 45 && numFmtId <= 47) || (numFmtId >= 50 && numFmtId <= 58))
        return true;
    // A format code: quoted text, escaped characters and bracketed colours or conditions say nothing;
    // elapsed time ("[h]") does.
    bool quoted = false;
    // Looks for the first character that stands for a part of a date or time. Text in quotes does
    // not count, so 0.0 "days" is a number format although it holds a d, a y and an s.
    for (qsizetype i = 0; i < formatCode.size(); ++i) {
        const QChar c = formatCode[i].toLower();
        if (c == u'"') {
            quoted = !quoted;
        } else if (quoted) {
            continue;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i; // the next character is shown as it is (or fills)
        } else if (c == u'[') {
            const qsizetype end = formatCode.indexOf(u']', i);
            // Elapsed time is one letter repeated, so "[hh]" and "[ss]" count, while "[Red]" does
            // not and is passed over as a whole. Without a closing bracket, the rest of the code
            // is taken as its content.
            const QString inside = formatCode.mid(i + 1, end < 0 ? -1 : end - i - 1).toLower();
            if (!inside.isEmpty() && QStringLiteral("hms").contains(inside.front()) &&
                inside.count(inside.front()) == inside.size())
                return true;
            // Nothing is left to search after a bracket that never closes; going on would set i to
            // -1 and start over.
            if (end < 0)
                return false;
            i = end;
        } else if (c == u'g' && formatCode.mid(i, 7).compare(u"General", Qt::CaseInsensitive) == 0) {
            // With the loop's own step this passes all seven letters of General.
            i += 6;
        } else if (c == u'd' || c == u'm' || c == u'y' || c == u'h' || c == u's') {
            // The letter m may mean months or minutes; no distinction is needed, as time formats
            // count as dates here too.
            return true;
        }
    }
    return false;
}
