// The map's print pages: the grid and scale of a map print, by-topic pages, text pages with their
// wrapping and numbering, the page decorations, and a map printed to a PDF file.
#include "MapViewTestSupport.h"
#include "PrintTestSupport.h"

#include "app/MapPrintPages.h"
#include "app/PrintPageBlock.h"
#include "model/CommandIds.h"
#include "model/TextLabel.h"
#include "platform/DeviceContext.h"
#include "platform/DialogBuilder.h"
#include "platform/Fonts.h"
#include "platform/TextCodec.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFile>

namespace apptest {
namespace {

// The device context draws on a throwaway image because only its font metrics matter here.
// Expected widths are measured with the same context, so the cases hold whatever size the font
// gives a character.
TEST(PrintText, WrappingKeepsRowsNarrowerThanTheWidthAndDoubleByteCharactersWhole)
{
    QImage image(10, 10, QImage::Format_RGB32);
    tw::DeviceContext dc(&image);
    tw::LogFont font;
    font.height = -16;
    tw::SetFace(font, QStringLiteral("굴림"));
    dc.SelectFont(font);
    const int32_t charWidth = dc.GetTextExtent("W").cx;
    std::string text = "WWWWWWW\r\nW";
    // Three characters plus one spare pixel fit a row, so the first seven break as 3, 3 and 1. The
    // line break already in the text stays and adds the last row, which makes four. The text is
    // rewritten in place and the row count is returned.
    EXPECT_EQ(WrapText(dc, text, charWidth * 3 + 1), 4);
    EXPECT_EQ(text, "WWW\r\nWWW\r\nW\r\nW");

    std::string korean = tw::ToAnsi(QStringLiteral("가나다"));
    // Each of these characters takes two bytes in the ANSI text, so the first two bytes are one
    // whole character. A break between them would garble the text when FromAnsi reads it back.
    const int32_t wide = dc.GetTextExtent(korean.substr(0, 2)).cx;
    EXPECT_EQ(WrapText(dc, korean, wide + 1), 3);
    EXPECT_EQ(tw::FromAnsi(korean), QStringLiteral("가\r\n나\r\n다"));
    // A character wider than the width keeps a row of its own; no empty rows appear.
    std::string narrow = "WW";
    EXPECT_EQ(WrapLine(dc, narrow, 1), 2);
    EXPECT_EQ(narrow, "W\r\nW");
    EXPECT_EQ(MeasureText(dc, std::string()), (tw::Size{0, 0}));
    EXPECT_EQ(MeasureText(dc, "W\r\nWW").cx, dc.GetTextExtent("WW").cx);
}

TEST(PrintText, OutlineNumbersCountPerDepth)
{
    std::vector<int32_t> counters;
    std::vector<std::string> numbers;
    // The counters carry over from call to call. The second 2 raises 1.1. to 1.2., the 3 opens a
    // new level at 1.2.1., and the return to 1 gives 2., after which the next depth 2 starts again
    // at 2.1.
    for (size_t depth : {1, 2, 2, 3, 1, 2})
        numbers.push_back(NextOutlineNumber(counters, depth));
    EXPECT_EQ(numbers, (std::vector<std::string>{"1.", "1.1.", "1.2.", "1.2.1.", "2.", "2.1."}));
}

// Lays print jobs out on a real map view without going through the print dialog. Layout sets the
// inputs on the view and the job, and the tests then read the resulting grid, ratio and page count
// back from both.
class PrintPages : public MapViewFixture {
protected:
    void SetUp() override
    {
        MapViewFixture::SetUp();
        // At 100 dpi the landscape sheet is 1169 by 827 pixels. With no border the printable area
        // is the whole sheet, so the tests can calculate with 1169 directly.
        metrics = FakeA4(100, true);
        Shell().printerFactory = [this](const tw::PageSetup&, const QString&) {
            return std::make_unique<RecordingPrinter>(metrics);
        };
        document->file.style.pageRect = {0, 0, 0, 0};
    }
    // Lays a job of these options out as the print does.
    CPrintJobInfo& Layout(PrintOptions options, int32_t fitMode = FIT_NONE, int32_t ratio = 100)
    {
        // Each call replaces the job, so a reference returned by an earlier call is no longer
        // valid and currentPage has to be set again.
        job = std::make_unique<CPrintJobInfo>();
        job->options = options;
        job->metrics = metrics;
        view->fitMode = fitMode;
        // The ratio is an input here, but OnBeginPrinting may overwrite it. pageColumns and
        // pageRows are not reset, so they keep what the test or an earlier layout left in them.
        view->printRatio = ratio;
        PrintMeasuringContext measuring(metrics);
        view->OnBeginPrinting(measuring.Dc(), *job);
        return *job;
    }
    // A child of the root moved so far right that the content is that wide in map units.
    void WidenContentTo(int32_t width)
    {
        Select({root});
        CTopic* far = InsertWithText(ID_INSERT_CHILD, "Far");
        ASSERT_NE(far, nullptr);
        const tw::Rect content = sheet->GetContentBounds({});
        // Moves the topic until its right edge lies at the content's left edge plus the width.
        // With a left edge of -100, a width of 3000 and a right edge of 200, it moves by 2700 to
        // 2900.
        far->rect.Offset(content.left + width - far->rect.right, 0);
    }

    tw::PrinterMetrics metrics;
    std::unique_ptr<CPrintJobInfo> job;
};

TEST_F(PrintPages, AMapOnOnePageIsScaledOnlyWhenItDoesNotFit)
{
    Layout({PRINT_MAP, 1, 0, 0});
    EXPECT_EQ(view->printRatio, 100);
    EXPECT_EQ(job->maxPage, 1);

    // 3000 units (3125 pixels at 100 dpi) across a 1169-pixel page: scaled by the width.
    WidenContentTo(3000);
    Layout({PRINT_MAP, 1, 0, 0});
    // The expected ratio allows 80 units beyond the content. On a 96 dpi screen, content of 3000
    // units gives 3080 * 100 / 96 = 3208 pixels, and 116900 / 3208 is cut down to 36 percent.
    const int32_t width = tw::MulDiv(sheet->GetContentBounds({}).Width() + 80, 100, view->GetScreenDpi());
    EXPECT_EQ(view->printRatio, 1169 * 100 / width);
    EXPECT_EQ(job->maxPage, 1);
    // Tiled instead: the grid at 100 %.
    Layout({PRINT_MAP, 0, 0, 0});
    EXPECT_EQ(view->printRatio, 100);
    EXPECT_EQ(view->pageColumns, view->maxColumns);
    EXPECT_EQ(job->maxPage, view->maxColumns * view->maxRows);
    // At full size about 3125 pixels spread over pages of 1169, which takes at least three
    // columns.
    EXPECT_GE(view->maxColumns, 3);
}

TEST_F(PrintPages, AChosenRatioSetsTheGrid)
{
    // A map between one and two pages wide: two columns at 100 %, one at 50 %.
    WidenContentTo(1500 * view->GetScreenDpi() / 100);
    // The content is about 1500 printer pixels wide. At full size that overruns one page of 1169
    // and needs a second column, while at 50 percent its 750 pixels fit on one.
    Layout({PRINT_MAP, 0, 0, 0}, FIT_RATIO, 100);
    EXPECT_EQ(view->pageColumns, 2);
    Layout({PRINT_MAP, 0, 0, 0}, FIT_RATIO, 50);
    EXPECT_EQ(view->pageColumns, 1);
    EXPECT_EQ(view->printRatio, 50);
    // Pages across chosen: the ratio that fits the content on them.
    view->pageColumns = 1;
    // With FIT_PAGES the page counts are the input and the ratio is the result, the reverse of
    // FIT_RATIO. They must be set before Layout, which does not touch them itself.
    view->pageRows = 1;
    Layout({PRINT_MAP, 0, 0, 0}, FIT_PAGES);
    EXPECT_LT(view->printRatio, 100);
    EXPECT_EQ(view->pageColumns, 1);
}

TEST_F(PrintPages, AByTopicPrintHasAPageForTheRootAndEachChildWithChildren)
{
    Select({root});
    CTopic* first = InsertWithText(ID_INSERT_CHILD, "One");
    Select({root});
    CTopic* second = InsertWithText(ID_INSERT_CHILD, "Two");
    Select({root});
    // This topic stays without children, so it must not get a page of its own. The root and the
    // two parents filled below make up the three pages.
    ASSERT_NE(InsertWithText(ID_INSERT_CHILD, "Leaf"), nullptr);
    for (CTopic* parent : {first, second}) {
        Select({parent});
        ASSERT_NE(InsertWithText(ID_INSERT_CHILD, "Sub"), nullptr);
    }
    Layout({PRINT_MAP, 0, 0, 1});
    EXPECT_EQ(job->maxPage, 3);
    EXPECT_EQ(view->PrintPages().printTopics, (std::vector<CTopic*>{root, first, second}));
    // Page 2 shows only the first child's subtree; the end of the print shows everything again.
    RecordingPrinter printer(metrics);
    ASSERT_TRUE(printer.StartDoc(QStringLiteral("Topics")));
    job->currentPage = 2;
    // Preparing a page hides the topics that do not belong to it, in the document itself. Page 2
    // stands for printTopics[1], the first child. Without OnEndPrinting the other branches would
    // stay hidden after the print.
    view->OnPrepareDC(*printer.StartPage(), *job);
    EXPECT_FALSE(second->visible);
    EXPECT_TRUE(first->visible);
    view->OnEndPrinting(*job);
    EXPECT_TRUE(second->visible);
    EXPECT_TRUE(view->PrintPages().printTopics.empty());
}

TEST_F(PrintPages, TheInformationTableIsOnTheLastPageOrEveryPageOfAOnePagePrint)
{
    document->file.style.printOptions[2] = 1;
    WidenContentTo(3000);
    Layout({PRINT_MAP, 0, 0, 0});
    ASSERT_GT(job->maxPage, 1);
    MapPrintPages& pages = view->PrintPages();
    job->currentPage = 1;
    EXPECT_FALSE(pages.PageHasInfoTable(*job));
    job->currentPage = job->maxPage;
    EXPECT_TRUE(pages.PageHasInfoTable(*job));
    Layout({PRINT_MAP, 1, 0, 0});
    job->currentPage = 1;
    EXPECT_TRUE(pages.PageHasInfoTable(*job));
}

TEST_F(PrintPages, AHeaderWithoutTextDrawsNoBandAndAFooterAloneOnlyItsOwn)
{
    PageBandText footer;
    footer.text = "Footer";
    footer.pointSize = 10;
    footer.bandHeight = 100; // 10 mm
    WritePageBand(document->file.printBlock, false, footer);
    PageBandText header = footer;
    // The header differs from the footer only in its missing text, so a blank top edge can only
    // come from that.
    header.text.clear();
    WritePageBand(document->file.printBlock, true, header);
    Layout({PRINT_MAP, 1, 0, 0});
    RecordingPrinter printer(metrics);
    ASSERT_TRUE(printer.StartDoc(QStringLiteral("Bands")));
    job->currentPage = 1;
    tw::DeviceContext* dc = printer.StartPage();
    view->OnPrepareDC(*dc, *job);
    view->OnPrint(*dc, *job);
    // The recorder stores a page only once it has ended, so pages.front() must not be read before
    // this.
    ASSERT_TRUE(printer.EndPage());
    const QImage& page = printer.pages.front();
    EXPECT_EQ(page.pixel(5, 5), qRgb(255, 255, 255));
    // The band of 10 mm covers about 39 pixels at 100 dpi, so a point 5 pixels above the bottom
    // edge lies inside it and shows its fill colour.
    EXPECT_EQ(page.pixel(5, page.height() - 5), qRgb(220, 220, 255));
}

TEST_F(PrintPages, AMapPrintsToAPdfFile)
{
    Shell().printerFactory = nullptr; // the real printer: a PDF file
    root->GetLabel()->SetText(tw::ToAnsi(QStringLiteral("인쇄 시험")));
    Select({root});
    for (const char* text : {"첫째", "Second", "셋째"}) {
        CTopic* child = InsertWithText(ID_INSERT_CHILD, "Child");
        ASSERT_NE(child, nullptr);
        child->GetLabel()->SetText(tw::ToAnsi(QString::fromUtf8(text)));
        Select({root});
    }
    const QString pdf = Path(QStringLiteral("map.pdf"));
    modal.fileAnswers = {pdf};
    modal.dialogHandler = [](QDialog& dialog) {
        qobject_cast<QAbstractButton*>(tw::DialogControl(&dialog, 1))->click();
        return dialog.result() == QDialog::Accepted ? tw::IDOK : tw::IDCANCEL;
    };
    ASSERT_TRUE(Run(ID_FILE_PRINT));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // The character after the name keeps the "/Type /Pages" node of the page tree out of the
    // count. Three endings are accepted because a PDF may separate its entries with any of them.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 1);

    // The same pages drawn for review beside the test program.
    CPrintJobInfo review;
    review.preview = true;
    ASSERT_TRUE(view->OnPreparePrinting(review));
    const std::vector<QImage> sheets = view->RenderPages(review, 72, 4);
    // The test prepared this job itself, so it also has to end it. The rendered images are
    // separate from the job and remain usable afterwards.
    view->OnEndPrinting(review);
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_TRUE(HasInk(sheets[0], sheets[0].rect()));
    ASSERT_TRUE(sheets[0].save(QCoreApplication::applicationDirPath() + QStringLiteral("/print-map-page1.png")));
}

TEST_F(PrintPages, TiledMapPagesAndTextPagesPrintToPdf)
{
    Shell().printerFactory = nullptr;
    WidenContentTo(3000);
    struct Case {
        uint32_t choice; // the control clicked before OK
        const char* file;
    };
    const Case cases[] = {{1042, "tiled.pdf"}, {1060, "text.pdf"}};
    for (const Case& c : cases) {
        const QString pdf = Path(QString::fromLatin1(c.file));
        modal.fileAnswers = {pdf};
        int32_t pagesShown = 0;
        modal.dialogHandler = [&](QDialog& dialog) {
            qobject_cast<QAbstractButton*>(tw::DialogControl(&dialog, c.choice))->click();
            QCoreApplication::processEvents(); // the live re-measure
            // Read after the choice has been measured and before OK closes the dialog, so this is
            // the page count the user would have seen. The finished PDF must hold exactly as many
            // pages.
            pagesShown = view->pageColumns * view->pageRows;
            qobject_cast<QAbstractButton*>(tw::DialogControl(&dialog, 1))->click();
            return dialog.result() == QDialog::Accepted ? tw::IDOK : tw::IDCANCEL;
        };
        ASSERT_TRUE(Run(ID_FILE_PRINT));
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.file;
        const QByteArray bytes = file.readAll();
        EXPECT_EQ(bytes.count("/Type /Page\n"), pagesShown) << c.file;
        // The wide map is tiled over several pages; its few topics' text fits one.
        EXPECT_EQ(pagesShown > 1, c.choice == 1042) << c.file;
    }
    // The text case ran last, so its kind is the one remembered for the next job.
    EXPECT_EQ(LastPrint().options.printKind, PRINT_TEXT);
}

} // namespace
} // namespace apptest
