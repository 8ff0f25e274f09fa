// The report editor's live sample of the top table, the body and the bottom table, drawn into an image
// and probed.
#include "DialogTestSupport.h"

#include "dialogs/ReportSampleCtrl.h"
#include "platform/DeviceContext.h"
#include "platform/TextCodec.h"
#include "schedule/ScheduleSettings.h"

namespace dialogtest {
namespace {

constexpr QSize kSampleSize(400, 200);
constexpr QRgb kLevel1 = qRgb(0, 255, 0);

class ReportSample : public DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        InitScheduleReportSettings(settings, nullptr);
        settings.hLineType = LINE_NONE;
        settings.vLineType = LINE_NONE;
        settings.level1Color = 0x00FF00;
    }
    QImage Render(int32_t kind, QSize size = kSampleSize) const
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::red);
        CReportSampleCtrl sample;
        sample.kind = kind;
        sample.settings = &settings;
        tw::DeviceContext dc(&image);
        sample.Draw(dc, {0, 0, size.width(), size.height()});
        return image;
    }
    // Pixels darker than the level; the tiny cell texts are mostly grey.
    static int32_t Dark(const QImage& image, const QRect& area, int level = 128)
    {
        int32_t count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += qGray(image.pixel(x, y)) < level ? 1 : 0;
        return count;
    }

    CScheduleReportSettings settings;
};

TEST_F(ReportSample, TablesWithoutCellsStayWhite)
{
    settings.topTableCells = 0;
    settings.bottomTableCells = 0;
    for (int32_t kind : {CReportSampleCtrl::SAMPLE_TOP, CReportSampleCtrl::SAMPLE_BOTTOM}) {
        const QImage image = Render(kind);
        EXPECT_EQ(Dark(image, image.rect()), 0) << kind;
        EXPECT_EQ(image.pixel(200, 100), qRgb(255, 255, 255)) << kind;
    }
    settings.topTableCells = ReportTableCells::kAll;
    EXPECT_GT(Dark(Render(CReportSampleCtrl::SAMPLE_TOP), QRect(0, 0, 400, 200)), 0);
}

TEST_F(ReportSample, AMissingLogoLeavesAnEmptyOutlinedLeftCell)
{
    settings.bottomTableCells = ReportTableCells::kLeft;
    tw::SetFieldText(settings.logoPath.data(), settings.logoPath.size(), "/nowhere/logo.png");
    const QImage image = Render(CReportSampleCtrl::SAMPLE_BOTTOM);
    // The table is 390 wide and 39 high about the middle; its left cell runs from 5 to 84 (exclusive).
    const int top = 100 - 39 / 2;
    EXPECT_EQ(image.pixel(5, 100), qRgb(0, 0, 0));        // the left edge
    EXPECT_EQ(image.pixel(83, 100), qRgb(0, 0, 0));       // the cell's right edge
    EXPECT_EQ(image.pixel(40, top), qRgb(0, 0, 0));       // its top edge
    EXPECT_EQ(Dark(image, QRect(7, top + 2, 75, 35)), 0); // nothing inside
    EXPECT_EQ(image.pixel(200, 100), qRgb(255, 255, 255)); // no centre or right cell
}

TEST_F(ReportSample, ASheetReportSpreadsItsColumnsOverTheWholeWidthWithoutAChart)
{
    // Row 0 of the body (top 35, level-1 colour) at the right: a sheet's columns, a bar chart's day grid.
    const QPoint rightOfRow0(385, 37);
    settings.reportKind = REPORT_SHEET;
    EXPECT_EQ(Render(CReportSampleCtrl::SAMPLE_BODY).pixel(rightOfRow0), kLevel1);
    settings.reportKind = REPORT_BAR_CHART;
    const QImage chart = Render(CReportSampleCtrl::SAMPLE_BODY);
    EXPECT_NE(chart.pixel(rightOfRow0), kLevel1);
    EXPECT_EQ(chart.pixel(60, 37), kLevel1); // the topic names on the left third
}

TEST_F(ReportSample, TheFirstColumnAloneTakesTheSheetsWholeWidth)
{
    settings.reportKind = REPORT_SHEET;
    const QRect belowTheRows(6, 150, 388, 1); // white but for the columns' right edges
    const int32_t allColumns = Dark(Render(CReportSampleCtrl::SAMPLE_BODY), belowTheRows);
    for (size_t i = 1; i < settings.columns.size(); ++i)
        settings.columns[i].flags &= ~CScheduleColumn::FLAG_SHOWN;
    const int32_t firstOnly = Dark(Render(CReportSampleCtrl::SAMPLE_BODY), belowTheRows);
    EXPECT_GE(allColumns, 4); // the edges between five columns
    EXPECT_EQ(firstOnly, 0);  // one column: its edge is the table's
}

TEST_F(ReportSample, PageNumbersOfTheTotalShowMoreThanTheCurrentPage)
{
    settings.bottomTableCells = ReportTableCells::kRight;
    const QRect pageValue(336, 83, 56, 15); // inside the right cell's upper value
    settings.pageNumberStyle = PAGE_NUMBER;
    const int32_t current = Dark(Render(CReportSampleCtrl::SAMPLE_BOTTOM), pageValue, 250);
    settings.pageNumberStyle = PAGE_OF_TOTAL;
    const int32_t ofTotal = Dark(Render(CReportSampleCtrl::SAMPLE_BOTTOM), pageValue, 250);
    EXPECT_GT(current, 0);
    EXPECT_GT(ofTotal, current);
}

TEST_F(ReportSample, SavesPicturesOfItsThreeParts)
{
    settings.topTableCells = ReportTableCells::kAll;
    settings.bottomTableCells = ReportTableCells::kAll;
    settings.hLineType = LINE_SOLID;
    settings.vLineType = LINE_DOTTED;
    tw::SetFieldText(settings.title.data(), settings.title.size(), "Schedule");
    const QString folder = QCoreApplication::applicationDirPath();
    for (auto [kind, name] : {std::pair{int32_t(CReportSampleCtrl::SAMPLE_TOP), "top"},
                              std::pair{int32_t(CReportSampleCtrl::SAMPLE_BODY), "body"},
                              std::pair{int32_t(CReportSampleCtrl::SAMPLE_BOTTOM), "bottom"}})
        EXPECT_TRUE(Render(kind).save(folder + QStringLiteral("/report-sample-%1.png").arg(QLatin1String(name))));
}

} // namespace
} // namespace dialogtest
