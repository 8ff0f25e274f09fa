// A print job over a grid of pages: which pages a range prints and in what order, what the next job
// starts with, and a printer that cannot start.
#include "AppTestSupport.h"
#include "PrintTestSupport.h"

#include "app/PrintJob.h"
#include "platform/DeviceContext.h"
#include "platform/DialogBuilder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>

namespace apptest {
namespace {

TEST(PrintPaging, ARangePrintsABlockOfTheGrid)
{
    struct Case {
        int32_t from;
        int32_t to;
        bool singlePage;
        std::vector<int32_t> pages;
    };
    const Case cases[] = {
        {2, 6, false, {2, 3, 5, 6}},            // rows 1-2, columns 2-3: not page 4
        {6, 2, false, {6, 5, 3, 2}},            // backwards in both directions
        {3, 4, false, {3, 2, 1, 6, 5, 4}},      // the last column lies left of the first
        {1, 6, false, {1, 2, 3, 4, 5, 6}},      // all pages
        {0, 0, false, {1}},                     // no range: the first page
        {1, 1, true, {1}},                      // a map on one page
    };
    for (const Case& c : cases)
        EXPECT_EQ(PagesInPrintOrder(BlockOfRange(c.from, c.to, 3), 3, 2, c.singlePage), c.pages)
            << c.from << "-" << c.to;
    // A last row and column that run to the grid's end.
    EXPECT_EQ(PagesInPrintOrder({1, 2, kPageCountUnset, kPageCountUnset}, 3, 2, false),
              (std::vector<int32_t>{2, 3, 5, 6}));
}

// A view of a 3 x 2 grid that remembers the pages it drew.
class GridView : public CPHScrollView {
public:
    bool OnPreparePrinting(CPrintJobInfo& job) override
    {
        job.options = LastPrint().options;
        job.kindMask = kAllPrintKinds;
        return PreparePrintJob(job);
    }
    void OnBeginPrinting(tw::DeviceContext&, CPrintJobInfo& job) override
    {
        fixedGrid = 1;
        maxColumns = 3;
        maxRows = 2;
        if (!(job.options.printKind == PRINT_MAP && job.options.onePage)) {
            pageColumns = 3;
            pageRows = 2;
        }
        job.maxPage = pageColumns * pageRows;
    }
    void OnPrint(tw::DeviceContext&, CPrintJobInfo& job) override
    {
        printed.push_back(job.currentPage);
        if (onPage)
            onPage();
    }
    void OnEndPrinting(CPrintJobInfo& job) override { LastPrint().options = job.options; }
    QString PrintDocumentName() const override { return QStringLiteral("Grid"); }
    QWidget* PrintOwnerWindow() const override { return nullptr; }

    std::function<bool(PrintDialogValues&)> answer;
    std::vector<int32_t> printed;
    bool startFails = false;
    std::function<void()> onPage;
    bool aborted = false; // how the last document ended
    bool ended = false;

protected:
    // The user's changes reach the view as the live dialog hands them over, then the answer.
    bool RunPrintDialog(PrintDialogValues& values, CPrintJobInfo& job) override
    {
        const bool ok = answer(values);
        OnPrintDialogChange(values, job);
        return ok;
    }
    std::unique_ptr<tw::PrintDevice> CreatePrinterDC(const QString&) override
    {
        // The job owns its printer: how the document ended is kept here.
        class Printer : public RecordingPrinter {
        public:
            Printer(GridView& view) : RecordingPrinter(FakeA4(30, true), view.startFails), view_(view) {}
            bool EndDoc() override { return view_.ended = RecordingPrinter::EndDoc(); }
            void AbortDoc() override
            {
                view_.aborted = true;
                RecordingPrinter::AbortDoc();
            }

        private:
            GridView& view_;
        };
        return std::make_unique<Printer>(*this);
    }
};

class PrintJob : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        Install();
        ASSERT_TRUE(Start());
        modal.fileAnswers = {Path(QStringLiteral("a.pdf")), Path(QStringLiteral("b.pdf")), Path(QStringLiteral("c.pdf"))};
    }
    // A dialog answered with OK after the change.
    static std::function<bool(PrintDialogValues&)> Ok(std::function<void(PrintDialogValues&)> change)
    {
        return [change](PrintDialogValues& values) {
            change(values);
            return true;
        };
    }
    GridView view;
};

TEST_F(PrintJob, ARangePrintsItsBlockAndNeverCarriesOverToTheNextJob)
{
    view.answer = Ok([](PrintDialogValues& v) {
        v.options.onePage = 0;
        v.fromPage = 2;
        v.toPage = 6;
    });
    view.OnFilePrint();
    EXPECT_EQ(view.printed, (std::vector<int32_t>{2, 3, 5, 6}));

    view.printed.clear();
    view.answer = Ok([](PrintDialogValues& v) { EXPECT_EQ(v.options.onePage, 0); });
    view.OnFilePrint();
    EXPECT_EQ(view.printed, (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));

    // A map on one page prints a single page whatever range is entered.
    view.printed.clear();
    view.answer = Ok([](PrintDialogValues& v) {
        v.options.onePage = 1;
        v.fromPage = 2;
        v.toPage = 6;
    });
    view.OnFilePrint();
    EXPECT_EQ(view.printed, (std::vector<int32_t>{1}));
}

TEST_F(PrintJob, ACancelledDialogHandsTheKindAndFlagsOnButNotCopies)
{
    view.answer = [](PrintDialogValues& v) {
        v.options = {PRINT_TEXT, 0, 1, 1};
        v.copies = 5;
        return false;
    };
    view.OnFilePrint();
    EXPECT_TRUE(view.printed.empty());
    EXPECT_EQ(LastPrint().options, (PrintOptions{PRINT_TEXT, 0, 1, 1}));
    EXPECT_EQ(LastPrint().copies, 1);

    view.answer = Ok([](PrintDialogValues& v) {
        EXPECT_EQ(v.options, (PrintOptions{PRINT_TEXT, 0, 1, 1}));
        v.copies = 3;
    });
    view.OnFilePrint();
    EXPECT_EQ(LastPrint().copies, 3);
}

TEST_F(PrintJob, APrinterThatCannotStartSaysSoAndPrintsNothing)
{
    view.startFails = true;
    view.answer = Ok([](PrintDialogValues&) {});
    view.OnFilePrint();
    EXPECT_TRUE(view.printed.empty());
    ASSERT_EQ(modal.boxes.size(), 1u);
    EXPECT_EQ(modal.boxes[0].text, QStringLiteral("Could not start print job."));
    EXPECT_TRUE(Frame()->isEnabled());
}

TEST_F(PrintJob, CancelInTheStatusWindowStopsAfterThePageInHand)
{
    view.answer = Ok([](PrintDialogValues& v) { v.options.onePage = 0; });
    view.onPage = [] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* cancel = qobject_cast<QAbstractButton*>(tw::DialogControl(window, tw::IDCANCEL));
                cancel && window->isVisible() && window->findChild<QLabel*>())
                cancel->click();
    };
    view.OnFilePrint();
    EXPECT_EQ(view.printed, (std::vector<int32_t>{1}));
    EXPECT_TRUE(view.aborted);
    EXPECT_FALSE(view.ended);
}

TEST_F(PrintJob, ThePreviewButtonEndsTheJobWithoutPrinting)
{
    view.answer = Ok([this](PrintDialogValues&) { view.previewRequested = 1; });
    CPrintJobInfo job;
    EXPECT_FALSE(view.OnPreparePrinting(job));
    EXPECT_TRUE(view.printed.empty());
    EXPECT_EQ(view.previewRequested, 1);
}

} // namespace
} // namespace apptest
