// A new map read from a spreadsheet file: the depth of each row's first filled cell, its note, the
// conversion of numbers, dates and texts, the rows that end the outline, and workbooks that are
// refused.
#include "SpreadsheetTestSupport.h"

#include "interchange/OfficePackage.h"
#include "interchange/SpreadsheetRead.h"

#include <QFile>

#include <functional>

namespace {

// A topic tree as text: "text|note" per topic, children indented by their depth.
void Outline(const CTopic& topic, std::vector<std::string>& lines)
{
    // Two spaces per level, so a topic at depth 2 starts with four blanks and a root with none;
    // the expected outlines in the tests rely on this indent to show the parent of a topic.
    std::string line(size_t(topic.depth) * 2, ' ');
    line += topic.GetText(true);
    // The bar appears only with a note, so a line without one also asserts that the note is empty.
    if (!topic.note.empty())
        line += "|" + topic.note;
    lines.push_back(line);
    for (void* entry : topic.children) {
        if (entry)
            Outline(*static_cast<CTopic*>(entry), lines);
    }
}

// Fixture for imports into the document it owns. Workbooks are either assembled by hand or
// exported first, and results are compared as text through MapOutline.
class SpreadsheetImport : public SpreadsheetFixture {
protected:
    // Hides the base overload so that tests can pass plain literals; the qualified call is needed,
    // as an unqualified one would look up this function first.
    QString PathOf(const char* name) const { return SpreadsheetFixture::PathOf(QString::fromLatin1(name)); }

    void Import(const QString& path) { Interchange().ImportExcel(path); }
    // Reads a workbook of those rows (and styles and shared strings) into the fixture's document.
    void ImportRows(const QString& sheetData, const QString& numFmts = {}, const QString& cellXfs = {},
                    const QString& sharedStrings = {})
    {
        const QString path = PathOf("rows.xlsx");
        // A failed ASSERT leaves only this helper, not the calling test, which then goes on and
        // compares an outline without the import having run.
        ASSERT_TRUE(WriteHandMadeWorkbook(path, WorksheetXml(sheetData), numFmts, cellXfs, sharedStrings));
        Import(path);
    }
    // The map's topic trees, root by root in the order of the top-level list.
    std::vector<std::string> MapOutline()
    {
        std::vector<std::string> lines;
        for (void* entry : document.sheet.topLevel) {
            // The top-level list may hold null entries and objects other than topics; both are
            // skipped, and the kind is checked before the cast down to CTopic.
            auto* object = static_cast<CMapObject*>(entry);
            if (object && object->kind == KIND_TOPIC)
                Outline(*static_cast<CTopic*>(object), lines);
        }
        return lines;
    }
};

// A cell with a raw number. The style is a zero-based index into the cellXfs given to ImportRows,
// not a number format id: style 1 means the second xf element.
QString NumberCell(const char* reference, const char* value, int style = 0)
{
    return QStringLiteral("<c r=\"%1\" s=\"%3\"><v>%2</v></c>")
        .arg(QString::fromLatin1(reference), QString::fromLatin1(value))
        .arg(style);
}

// The text goes into the XML unescaped, which lets a test place an entity reference such as &e; in
// a cell.
QString InlineCell(const char* reference, const QString& text)
{
    return QStringLiteral("<c r=\"%1\" t=\"inlineStr\"><is><t>%2</t></is></c>").arg(QString::fromLatin1(reference), text);
}

// Only the rows passed in are written, so a gap in the numbers, such as 2 followed by 4, is how a
// test makes an empty row.
QString Row(int number, const QString& cells)
{
    return QStringLiteral("<row r=\"%1\">%2</row>").arg(number).arg(cells);
}

TEST(SpreadsheetValues, NumbersDatesAndTextsBecomeTheirTexts)
{
    struct Case {
        SheetCellValue value;
        const char* text;
    };
    auto number = [](double n) { return SheetCellValue{SheetCellValue::kNumber, n, {}, {}}; };
    // Numbers are right-aligned in eight characters, with no decimals when the part past the whole
    // number is negligible and two otherwise. So 3 becomes seven blanks and a digit, while
    // 2.999999 has a fraction of 0.999999 and keeps its decimals as 3.00. A longer number widens
    // the text instead of being cut.
    const Case cases[] = {
        {number(3), "       3"},
        {number(3.5), "    3.50"},
        {number(-0.000001), "      -0"},
        {number(2.999999), "    3.00"}, // only what lies past the whole part counts
        {number(-12.345), "  -12.35"},
        {number(1234567890123.0), "1234567890123"},
        {{SheetCellValue::kDate, 0, QDate(2007, 3, 5), {}}, "2007-03-05"},
        {{SheetCellValue::kText, 0, {}, QStringLiteral(" as typed ")}, " as typed "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CellValueText(c.value), QString::fromLatin1(c.text)) << c.text;
}

TEST(SpreadsheetValues, DayNumbersCountFromTheWorkbooksCalendar)
{
    EXPECT_EQ(SerialDate(39146, false), QDate(2007, 3, 5));
    EXPECT_EQ(SerialDate(39146.75, false), QDate(2007, 3, 5)) << "the time of day is left out";
    // The 1900 calendar counts a 29 February 1900 that never existed as day 60. Day 59 is
    // therefore 28 February and day 61 is 1 March, and a conversion with one fixed offset would
    // fail on one side of the gap.
    EXPECT_EQ(SerialDate(1, false), QDate(1900, 1, 1));
    EXPECT_EQ(SerialDate(59, false), QDate(1900, 2, 28));
    EXPECT_EQ(SerialDate(61, false), QDate(1900, 3, 1));
    // The 1904 calendar starts 1462 days later: 39146 - 1462 = 37684, the same day as in the first
    // check.
    EXPECT_EQ(SerialDate(37684, true), QDate(2007, 3, 5));
    EXPECT_EQ(SerialDate(-1, false), std::nullopt);
}

TEST(SpreadsheetValues, DateFormatsAreTheBuiltInOnesAndCodesWithDateFields)
{
    struct Case {
        int32_t id;
        const char* code;
        bool date;
    };
    // Built-in ids are decided without a code. For custom ids a date letter counts only as a
    // field: the m in quotes, the d in [Red] and the d after a backslash do not make a date, and
    // neither do the letters of General.
    const Case cases[] = {
        {14, "", true},
        {22, "", true},
        {0, "", false},
        {2, "", false},
        {49, "", false},
        {164, "yyyy-mm-dd", true},
        {164, "[$-412]yyyy\"\xEB\x85\x84\" m\"\xEC\x9B\x94\"", true},
        {164, "h:mm AM/PM", true},
        {164, "[h]:mm", true},
        {164, "0.00\" m\"", false},
        {164, "[Red]#,##0", false},
        {164, "General", false},
        {164, "\\d0", false},
        {164, "#,##0_);[Blue](#,##0)", false},
    };
    // One code holds text beyond ASCII, so the codes are read as UTF-8.
    for (const Case& c : cases)
        EXPECT_EQ(IsDateFormat(c.id, QString::fromUtf8(c.code)), c.date) << c.id << " " << c.code;
}

TEST_F(SpreadsheetImport, EachRowsFirstFilledCellIsATopicAtItsColumnsDepthWithTheNextCellItsNote)
{
    const QString numFmts = QStringLiteral("<numFmt numFmtId=\"164\" formatCode=\"yyyy/mm/dd\"/>");
    // Styles 0 to 3 in the rows below: general, a built-in date, the custom date code declared
    // above, and a two-decimal number that must not be taken for a date.
    const QString cellXfs = QStringLiteral("<xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"164\"/><xf numFmtId=\"2\"/>");
    // The second string is split into runs that must be joined to "rich", while its phonetic
    // reading must stay out.
    const QString strings = QStringLiteral("<si><t>shared</t></si><si><r><t>ri</t></r><r><t>ch</t></r>"
                                           "<rPh><t>phonetic</t></rPh></si>");
    ImportRows(Row(1, NumberCell("A1", "3")) +
                   Row(2, NumberCell("B2", "3.5") + NumberCell("C2", "3")) +
                   Row(3, NumberCell("B3", "-0.000001")) +
                   Row(4, NumberCell("C4", "39146", 1) + NumberCell("D4", "39146.5", 2)) +
                   Row(5, QStringLiteral("<c r=\"B5\" t=\"s\"><v>0</v></c><c r=\"C5\" t=\"s\"><v>1</v></c>")) +
                   Row(6, InlineCell("B6", QStringLiteral("  line one\nline two  ")) + NumberCell("C6", "2.25", 3)) +
                   Row(7, QStringLiteral("<c r=\"A7\" t=\"b\"><v>1</v></c>")),
               numFmts, cellXfs, strings);

    // Labels lose their outer blanks but notes keep the number padding, hence "3.50" beside "
    // 3". Column C gives depth 2. Both dates come out in the same form whatever their format code,
    // and line feeds become CR LF.
    EXPECT_EQ(MapOutline(), (std::vector<std::string>{
                                "3",
                                "  3.50|       3",
                                "  -0",
                                "    2007-03-05|2007-03-05",
                                "  shared|rich",
                                "  line one\r\nline two|    2.25",
                                "TRUE",
                            }));
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(document.GetTitle(), QStringLiteral("3")) << "the first root names an untitled map";
    EXPECT_TRUE(modal.boxes.empty());
}

TEST_F(SpreadsheetImport, EmptyRowsEndTheOutlineOnlyAfterTheFirstTwo)
{
    struct Case {
        const char* name;
        QString rows;
        std::vector<std::string> outline;
    };
    // A missing row 1 or 2 is passed over, but a missing row 3 ends the reading, so "four" is
    // lost. A cell with no parent one level up gives no topic, yet reading goes on. In the last
    // case D5 has depth 3 and goes under a1, the latest topic at depth 2, although b was read in
    // between.
    const Case cases[] = {
        {"two empty rows before the first", Row(3, InlineCell("A3", QStringLiteral("top"))), {"top"}},
        {"an empty third row",
         Row(1, InlineCell("A1", QStringLiteral("one"))) + Row(2, InlineCell("B2", QStringLiteral("two"))) +
             Row(4, InlineCell("B4", QStringLiteral("four"))),
         {"one", "  two"}},
        {"a cell two levels below the chain",
         Row(1, InlineCell("A1", QStringLiteral("one"))) + Row(2, InlineCell("C2", QStringLiteral("deep"))) +
             Row(3, InlineCell("B3", QStringLiteral("three"))),
         {"one", "  three"}},
        {"text in column 16 only",
         Row(1, InlineCell("A1", QStringLiteral("one"))) + Row(2, InlineCell("P2", QStringLiteral("far"))) +
             Row(3, InlineCell("B3", QStringLiteral("three"))),
         {"one", "  three"}},
        {"a deeper branch keeps the chain of the earlier one",
         Row(1, InlineCell("A1", QStringLiteral("r"))) + Row(2, InlineCell("B2", QStringLiteral("a"))) +
             Row(3, InlineCell("C3", QStringLiteral("a1"))) + Row(4, InlineCell("B4", QStringLiteral("b"))) +
             Row(5, InlineCell("D5", QStringLiteral("under a1"))),
         {"r", "  a", "    a1", "      under a1", "  b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one document, so matching outlines also show that an import replaces the
        // map of the case before.
        ImportRows(c.rows);
        EXPECT_EQ(MapOutline(), c.outline);
    }
}

TEST_F(SpreadsheetImport, LaterRootsStandBesideTheEarlierOnes)
{
    ImportRows(Row(1, InlineCell("A1", QStringLiteral("first"))) + Row(2, InlineCell("B2", QStringLiteral("child"))) +
               Row(3, InlineCell("A3", QStringLiteral("second"))));
    ASSERT_EQ(MapOutline(), (std::vector<std::string>{"first", "  child", "second"}));
    // FindRootTopic counts from the other end than MapOutline: index 0 is the root read last.
    CTopic* second = Interchange().FindRootTopic(0);
    CTopic* first = Interchange().FindRootTopic(1);
    ASSERT_TRUE(first && second);
    EXPECT_GT(second->GetRect().left, first->GetRect().right);
}

TEST_F(SpreadsheetImport, AnExportedMapComesBackWithItsOutlineAndNotes)
{
    CTopic* root = Root("계획");
    // The line break is written to the workbook as a bare line feed and has to return as CR LF.
    root->note = "why\r\nand how";
    CTopic* first = Child(root, "first");
    Child(first, "deeper")->note = tw::ToAnsi(QString::fromUtf8("메모"));
    // An unlabelled topic is exported as a single blank, which keeps its row filled. A truly empty
    // fourth row would end the outline and lose the second root.
    Child(root, "");
    first->expanded = 0; // collapsed topics go along all the same
    // The digits must travel as text; read back as a number, the note would be padded to eight
    // characters.
    Child(Root("second root", {900, 500}), "its child")->note = "12";
    const std::vector<std::string> before = MapOutline();

    modal.fileAnswers.push_back(PathOf("round.xlsx"));
    Interchange().ExportExcel(QString());
    Import(PathOf("round.xlsx"));

    EXPECT_EQ(MapOutline(), before);
    EXPECT_TRUE(modal.boxes.empty());
}

TEST_F(SpreadsheetImport, AWorkbookWithoutTopicsLeavesAnEmptyMapThatIsClosed)
{
    Root("was there before");
    // Set beforehand so that the last check shows the import clearing the flag.
    document.SetModifiedFlag(true);
    ImportRows(QString());
    EXPECT_TRUE(MapOutline().empty());
    ExpectOneBox(kNothingToExportString, kProductNameString, tw::MB_OK);
    EXPECT_FALSE(document.IsModified());
}

TEST_F(SpreadsheetImport, DamagedAndHostileWorkbooksAreRefused)
{
    struct Case {
        const char* name;
        std::function<bool(const QString&)> write;
    };
    auto bytes = [](QByteArray contents) {
        // The contents are captured by value because the returned function runs only later, in the
        // loop over the cases.
        return [contents](const QString& path) {
            QFile file(path);
            return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
        };
    };
    auto worksheet = [](QString xml, QString strings = {}) {
        return [xml, strings](const QString& path) { return WriteHandMadeWorkbook(path, xml, {}, {}, strings); };
    };
    // The reference to worksheet is used only while the case is built; the function it returns
    // holds its own copies.
    auto rows = [&worksheet](QString sheetData, QString strings = {}) {
        return worksheet(WorksheetXml(sheetData), strings);
    };
    // The faults sit at different levels: the container, the package's parts and relationships,
    // the XML, and single cells, such as index 5 into a table of one string or a cell A2 inside
    // row 1.
    const Case cases[] = {
        {"not a zip", bytes("these are not the bytes of a workbook")},
        {"a truncated zip", [&](const QString& path) {
             if (!WriteHandMadeWorkbook(path, WorksheetXml(Row(1, InlineCell("A1", QStringLiteral("x"))))))
                 return false;
             QFile file(path);
             // A zip keeps its central directory at the end, so cutting off the second half
             // removes it.
             return file.resize(file.size() / 2);
         }},
        {"an external entity in the worksheet",
         worksheet(QStringLiteral("<!DOCTYPE worksheet [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>") +
                   WorksheetXml(Row(1, InlineCell("A1", QStringLiteral("&e;")))))},
        {"a worksheet outside the package", [](const QString& path) {
             if (!WriteHandMadeWorkbook(path, WorksheetXml({})))
                 return false;
             // The same package with the worksheet's relationship pointing above it.
             OfficePackageReader reader;
             OfficePackageWriter writer;
             if (!reader.Open(path))
                 return false;
             for (const QString& entry : reader.Entries()) {
                 QByteArray bytes = reader.Read(entry).value_or(QByteArray());
                 // Only contents are changed, not entry names: the worksheet stays where it was
                 // while references to it lead elsewhere.
                 bytes.replace("worksheets/data.xml", "../../data.xml");
                 writer.Add(entry, bytes);
             }
             return writer.Commit(path);
         }},
        {"a shared string that is not there", rows(QStringLiteral("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>5</v></c></row>"),
                                                   QStringLiteral("<si><t>only</t></si>"))},
        {"a number that is none", rows(Row(1, NumberCell("A1", "three")))},
        {"a cell of another row", rows(Row(1, InlineCell("A2", QStringLiteral("x"))))},
        {"a package without a workbook", [](const QString& path) {
             OfficePackageWriter writer;
             writer.Add(QStringLiteral("_rels/.rels"), "<Relationships/>");
             return writer.Commit(path);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The boxes of earlier cases would otherwise still be in the list when exactly one is
        // expected.
        modal.boxes.clear();
        const QString path = PathOf("bad.xlsx");
        // Removes the previous case's workbook so that this case starts without a file at the
        // path.
        QFile::remove(path);
        ASSERT_TRUE(c.write(path));
        document.SetModifiedFlag(true);
        Import(path);
        // A refused workbook must leave no topics behind, even when its fault lies in a cell and
        // is met only after the package has been opened.
        EXPECT_TRUE(MapOutline().empty());
        ExpectOneBox(kImportFailedString, 0, tw::MB_ICONERROR);
        EXPECT_FALSE(document.IsModified());
    }
}

} // namespace
