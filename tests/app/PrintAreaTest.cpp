// Where a printer page lies on the map: placing the page, the margin and printable rectangles, the part
// of the map a page of a tiled print shows, and the command that shows the print area.
#include "MapViewTestSupport.h"
#include "PrintTestSupport.h"

#include "app/MapPrintPages.h"
#include "app/PrintAreaGeometry.h"
#include "app/PrintPageBlock.h"
#include "model/CommandIds.h"

namespace apptest {
namespace {

constexpr ScreenResolution kScreen{96, 96};

TEST(PrintAreaGeometry, APageIsPlacedOnTheCanvasOrWhereItWas)
{
    // Without a printer an A4 sheet at the screen's resolution, centred on the canvas.
    PagePlacement placed = PlacePageRect({}, {3600, 2700}, kScreen, std::nullopt);
    EXPECT_EQ(placed.page, (tw::Rect{1403, 789, 2197, 1912}));
    EXPECT_FALSE(placed.grownCanvas);
    // A page once placed keeps its centre.
    placed = PlacePageRect({100, 100, 300, 300}, {3600, 2700}, kScreen, std::nullopt);
    EXPECT_EQ(placed.page.CenterPoint(), (tw::Point{200, 200}));
    // A landscape printer sheet larger than the canvas grows it to the page and 50 more.
    placed = PlacePageRect({}, {500, 400}, kScreen, FakeA4(300, true));
    EXPECT_EQ(placed.page.GetSize(), (tw::Size{1123, 794}));
    ASSERT_TRUE(placed.grownCanvas);
    EXPECT_EQ(*placed.grownCanvas, (tw::Size{1173, 844}));
}

TEST(PrintAreaGeometry, MarginsAndTheUnprintableBorderInsetThePage)
{
    const tw::Rect page{0, 0, 1000, 800};
    const tw::Rect margins{1500, 1500, 1500, 1500}; // 15 mm each
    tw::Rect margin = page;
    tw::Rect printable = page;
    EXPECT_FALSE(ComputeMarginRects(margin, printable, margins, kScreen, std::nullopt));
    EXPECT_EQ(margin, page);
    EXPECT_EQ(printable, page);

    ASSERT_TRUE(ComputeMarginRects(margin, printable, margins, kScreen, FakeA4(300, true, 5)));
    EXPECT_EQ(margin, (tw::Rect{57, 57, 943, 743}));
    EXPECT_EQ(printable, (tw::Rect{19, 19, 981, 781}));

    // The larger of margin and border counts on each side: a 30 mm right margin, no other margins.
    tw::Rect inset = page;
    ASSERT_TRUE(InsetToPrintable(inset, {0, 0, 3000, 0}, kScreen, FakeA4(300, true, 5)));
    EXPECT_EQ(inset, (tw::Rect{19, 19, 887, 781}));
    EXPECT_FALSE(InsetToPrintable(inset, margins, kScreen, std::nullopt));
}

TEST(PrintAreaGeometry, APrintedPageShowsItsCellOfTheGrid)
{
    PrintedPageGrid grid;
    grid.page = 5;
    grid.columns = 3;
    grid.rows = 2;
    grid.printExtent = {300, 300};
    const tw::PrinterMetrics printer = FakeA4(300, true);
    EXPECT_EQ(GetPrintedPageRect(printer, {}, kScreen, grid), (tw::Rect{1123, 794, 2246, 1588}));
    // The information table's 40 units come off the height.
    grid.infoTableRoom = true;
    EXPECT_EQ(GetPrintedPageRect(printer, {}, kScreen, grid).Height(), 794 - 40);
    // Margins and the grid's origin shift the cell.
    grid.infoTableRoom = false;
    grid.page = 1;
    grid.origin = {300, 0};
    EXPECT_EQ(GetPrintedPageRect(printer, {2540, 0, 2540, 0}, kScreen, grid).left, 0);
}

class PrintAreaCommand : public MapViewFixture {
protected:
    void SetUp() override
    {
        MapViewFixture::SetUp();
        Shell().printerFactory = [](const tw::PageSetup&, const QString&) {
            return std::make_unique<RecordingPrinter>(FakeA4(300, true, 5));
        };
    }
};

TEST_F(PrintAreaCommand, ShowingThePrintAreaPlacesThePageAndMarksTheMapChanged)
{
    document->SetModifiedFlag(false);
    EXPECT_EQ(Checked(ID_APPLY_PAPER), false);
    ASSERT_TRUE(Run(ID_APPLY_PAPER));
    EXPECT_TRUE(GetPrintAreaFlag(document->file.printBlock));
    EXPECT_EQ(Checked(ID_APPLY_PAPER), true);
    EXPECT_TRUE(document->IsModified());
    MapPrintPages& pages = view->PrintPages();
    const tw::Rect page = pages.pageRect;
    const tw::Size canvas = view->GetCanvasSize();
    EXPECT_EQ(page.CenterPoint(), (tw::Point{canvas.cx / 2, canvas.cy / 2}));
    // The margins (15 mm) lie inside the unprintable border (5 mm) and inside the page.
    EXPECT_GT(pages.marginRect.left, pages.printableRect.left);
    EXPECT_GT(pages.printableRect.left, page.left);

    // Off and on again: the page keeps its place.
    pages.pageRect.Offset(100, 0);
    const tw::Point moved = pages.pageRect.CenterPoint();
    ASSERT_TRUE(Run(ID_APPLY_PAPER));
    EXPECT_FALSE(GetPrintAreaFlag(document->file.printBlock));
    ASSERT_TRUE(Run(ID_APPLY_PAPER));
    EXPECT_EQ(view->PrintPages().pageRect.CenterPoint(), moved);
}

} // namespace
} // namespace apptest
