// The map sent to a spreadsheet file: the outline's cells, colours, widths, fonts and borders as the
// workbook keeps them, read back from the written package.
#include "SpreadsheetTestSupport.h"

#include "interchange/SpreadsheetCells.h"

#include <QDir>
#include <QFile>

namespace {

// The depth looks as the file keeps them: the fill (ARGB), the font and the wrap of a formatted row.
const QString kDepth0Fill = QStringLiteral("FFCC99FF");
const QString kDepth1Fill = QStringLiteral("FF99CCFF");
constexpr int32_t kWideColumnPixels = 16 * 7 + 5;
constexpr int32_t kColumnPixels = 14 * 7 + 5;

class SpreadsheetExport : public SpreadsheetFixture {
protected:
    // Sends the map to the file the chooser answers; the sheet read back from the workbook written.
    std::optional<WrittenSheet> Export(const QString& name = QStringLiteral("map.xlsx"))
    {
        modal.fileAnswers.push_back(PathOf(name));
        Interchange().ExportExcel(QString());
        return ReadWrittenSheet(PathOf(QStringLiteral("map.xlsx")));
    }
};

TEST(SpreadsheetCellNames, ColumnsAreLettersUpToTwoAndRowsTheirNumber)
{
    struct Case {
        int32_t row, column;
        const char* name;
    };
    const Case cases[] = {{1, 1, "A1"},  {3, 26, "Z3"},  {1, 27, "AA1"}, {5, 28, "AB5"},
                          {9, 52, "AZ9"}, {1, 53, "BA1"}, {1, 702, "ZZ1"}, {1, 703, ""}, {1, 0, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CellName(c.row, c.column), QString::fromLatin1(c.name));
        if (*c.name) {
            const std::optional<CellPosition> position = ParseCellName(CellName(c.row, c.column));
            ASSERT_TRUE(position);
            EXPECT_EQ(position->row, c.row);
            EXPECT_EQ(position->column, c.column);
        }
    }
    const std::optional<CellPosition> last = ParseCellName(u"XFD1048576");
    ASSERT_TRUE(last);
    EXPECT_EQ(last->column, 16384);
    for (const char* bad : {"", "1A", "A0", "A", "AAAA1", "A1x", "A-1", "XFE1", "A1048577"})
        EXPECT_FALSE(ParseCellName(QString::fromLatin1(bad))) << bad;
}

TEST_F(SpreadsheetExport, TheWorkedExampleGivesItsCellsColoursWidthsFontsAndBorders)
{
    CTopic* root = Root("A");
    Child(root, "B")->note = "n";
    Child(root, "C");

    const std::optional<WrittenSheet> sheet = Export();
    ASSERT_TRUE(sheet);
    // Rows 1 to 3 hold the topics; the column pass gives column A the root's look, the row pass each
    // row from its topic's column on, with wrapping; the borders reach row 4.
    const WrittenCell rootLook{{}, 14, true, kDepth0Fill, true, true};
    const WrittenCell rootColumn{{}, 14, true, kDepth0Fill, false, true};
    const WrittenCell childLook{{}, 12, false, kDepth1Fill, true, true};
    const WrittenCell border{{}, 11, false, {}, false, true};
    auto with = [](WrittenCell cell, const char* text) {
        cell.text = QString::fromLatin1(text);
        return cell;
    };
    const std::map<QString, WrittenCell> expected = {
        {"A1", with(rootLook, "A")}, {"B1", rootLook},           {"C1", rootLook},
        {"A2", rootColumn},          {"B2", with(childLook, "B")}, {"C2", with(childLook, "n")},
        {"A3", rootColumn},          {"B3", with(childLook, "C")}, {"C3", childLook},
        {"A4", border},              {"B4", border},             {"C4", border},
    };
    EXPECT_EQ(sheet->cells, expected);
    const std::map<int32_t, int32_t> widths = {{1, kWideColumnPixels}, {2, kColumnPixels}, {3, kColumnPixels}};
    EXPECT_EQ(sheet->columnPixels, widths);
    // The workbook is left open for the user.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(PathOf(QStringLiteral("map.xlsx"))));
    EXPECT_TRUE(modal.boxes.empty());
}

TEST_F(SpreadsheetExport, ACollapsedRootStillWritesItsChildrenButFormatsOnlyTwoColumns)
{
    CTopic* root = Root("R");
    Child(root, "X")->note = "x";
    root->expanded = 0;

    const std::optional<WrittenSheet> sheet = Export();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->cells.at("B2"), (WrittenCell{"X", 12, false, kDepth1Fill, true, true}));
    // The child's note lies outside the formatted and bordered block.
    EXPECT_EQ(sheet->cells.at("C2"), (WrittenCell{"x", 11, false, {}, false, false}));
    EXPECT_EQ(sheet->cells.count("C1"), 0u);
    EXPECT_EQ(sheet->cells.at("B3").thinBorders, true);
    // Column B took the child row's width last.
    EXPECT_EQ(sheet->columnPixels, (std::map<int32_t, int32_t>{{1, kWideColumnPixels}, {2, kColumnPixels}}));
}

TEST_F(SpreadsheetExport, DeeperLevelsTakeSmallerFontsAndWhiteFromDepthSeven)
{
    CTopic* topic = Root("0");
    for (int depth = 1; depth <= 8; ++depth)
        topic = Child(topic, std::to_string(depth).c_str());

    const std::optional<WrittenSheet> sheet = Export();
    ASSERT_TRUE(sheet);
    struct Look {
        const char* cell;
        int32_t fontSize;
        const char* fill;
    };
    // Each topic's own cell: row d+1, column d+1.
    const Look looks[] = {{"A1", 14, "FFCC99FF"}, {"B2", 12, "FF99CCFF"}, {"C3", 10, "FFCCFFFF"},
                          {"D4", 10, "FFCCFFCC"}, {"E5", 10, "FFFFFF99"}, {"F6", 10, "FFFFCC99"},
                          {"G7", 10, "FFFF99CC"}, {"H8", 10, "FFFFFFFF"}, {"I9", 10, "FFFFFFFF"}};
    for (const Look& look : looks) {
        SCOPED_TRACE(look.cell);
        const WrittenCell& cell = sheet->cells.at(QString::fromLatin1(look.cell));
        EXPECT_EQ(cell.fontSize, look.fontSize);
        EXPECT_EQ(cell.fill, QString::fromLatin1(look.fill));
        EXPECT_EQ(cell.bold, look.cell == std::string("A1"));
    }
    // Two columns past the deepest level: J is formatted too, and the borders end there.
    EXPECT_TRUE(sheet->cells.at("J10").thinBorders);
    EXPECT_EQ(sheet->cells.count("K10"), 0u);
}

TEST_F(SpreadsheetExport, BlankLabelsTakeABlankAndLineBreaksBecomeLineFeeds)
{
    CTopic* root = Root("first\r\nsecond");
    Child(root, "")->note = "one\r\ntwo";

    const std::optional<WrittenSheet> sheet = Export();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->cells.at("A1").text, QStringLiteral("first\nsecond"));
    EXPECT_EQ(sheet->cells.at("B2").text, QStringLiteral(" "));
    EXPECT_EQ(sheet->cells.at("C2").text, QStringLiteral("one\ntwo"));
}

TEST_F(SpreadsheetExport, AnOldFileIsReplacedWholeAndAnOldExtensionGetsTheModernOne)
{
    Root("A");
    QFile old(PathOf(QStringLiteral("map.xlsx")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older workbook");
    old.close();

    // The chooser proposes the map's title as a workbook.
    document.SetTitle(QStringLiteral("plan.cld"));
    const std::optional<WrittenSheet> sheet = Export(QStringLiteral("map.xls"));
    ASSERT_EQ(modal.fileRequests.size(), 1u);
    EXPECT_EQ(modal.fileRequests[0].fileName, QStringLiteral("plan.xlsx"));
    EXPECT_FALSE(modal.fileRequests[0].open);
    EXPECT_TRUE(modal.fileRequests[0].overwritePrompt);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->cells.at("A1").text, QStringLiteral("A"));
    EXPECT_FALSE(QFile::exists(PathOf(QStringLiteral("map.xls"))));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("map.xlsx")})
        << "no temporary file is left beside it";
}

TEST_F(SpreadsheetExport, AMapWithoutTopicsIsNotSentAndTheUserIsTold)
{
    Export();
    EXPECT_TRUE(modal.fileRequests.empty());
    ExpectOneBox(kNothingToExportString, 0, tw::MB_ICONERROR);
    EXPECT_FALSE(QFile::exists(PathOf(QStringLiteral("map.xlsx"))));
    EXPECT_TRUE(opened.empty());
}

TEST_F(SpreadsheetExport, AWorkbookThatCannotBeWrittenIsReportedAndNotOpened)
{
    Root("A");
    QFile notAFolder(PathOf(QStringLiteral("plain")));
    ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.close();
    modal.fileAnswers.push_back(PathOf(QStringLiteral("plain/map.xlsx")));
    Interchange().ExportExcel(QString());
    ExpectOneBox(kExportFailedString, 0, tw::MB_ICONERROR);
    EXPECT_TRUE(opened.empty());
}

TEST_F(SpreadsheetExport, ACancelledChooserWritesNothing)
{
    Root("A");
    Interchange().ExportExcel(QString());
    EXPECT_EQ(modal.fileRequests.size(), 1u);
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    EXPECT_TRUE(opened.empty());
}

} // namespace
