// The print preview: a grid of all pages or a page alone, page turning and zoom, and what closing and
// printing from it do.
#include "AppTestSupport.h"
#include "PrintTestSupport.h"

#include "app/PrintPreview.h"
#include "platform/DeviceContext.h"

#include <QAbstractButton>
#include <QCoreApplication>

namespace apptest {
namespace {

// A view of a grid of pages, each page numbered by a bar as long as its number.
class PagesView : public CPHScrollView {
public:
    PagesView(int32_t columns, int32_t rows) : columns_(columns), rows_(rows) {}
    bool OnPreparePrinting(CPrintJobInfo& job) override { return PreparePrintJob(job); }
    void OnBeginPrinting(tw::DeviceContext&, CPrintJobInfo& job) override
    {
        pageColumns = maxColumns = columns_;
        pageRows = maxRows = rows_;
        job.maxPage = columns_ * rows_;
    }
    void OnPrepareDC(tw::DeviceContext& dc, CPrintJobInfo&) override { dc.SetMapMode(tw::MapMode::Text); }
    void OnPrint(tw::DeviceContext& dc, CPrintJobInfo& job) override
    {
        dc.FillSolidRect({0, 0, 10 * job.currentPage, 10}, 0);
    }
    void OnEndPrinting(CPrintJobInfo&) override { ++ended; }
    QString PrintDocumentName() const override { return QStringLiteral("Pages"); }
    QWidget* PrintOwnerWindow() const override { return nullptr; }
    int32_t ended = 0;

protected:
    std::unique_ptr<tw::PrintDevice> CreatePrinterDC(const QString&) override
    {
        return std::make_unique<RecordingPrinter>(FakeA4(100, true));
    }

private:
    int32_t columns_;
    int32_t rows_;
};

class PrintPreview : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        Install();
        ASSERT_TRUE(Start());
    }
};

TEST_F(PrintPreview, ASeveralPageJobOpensAsItsGridAndAClickedPageShowsAlone)
{
    PagesView view(3, 2);
    CPHPreviewView preview(view);
    ASSERT_TRUE(preview.SetPrintView());
    preview.resize(900, 700);
    preview.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(preview.MaxPage(), 6);
    EXPECT_TRUE(preview.IsGridMode());
    EXPECT_EQ(preview.Columns(), 3);
    EXPECT_EQ(preview.Rows(), 2);
    EXPECT_EQ(preview.PageNumberText(), QStringLiteral("Pages 1-6"));
    // Pages lie as they tile: page 5 is below page 2.
    EXPECT_EQ(preview.PageRect(4).left(), preview.PageRect(1).left());
    EXPECT_GT(preview.PageRect(4).top(), preview.PageRect(1).bottom());
    // Each page drew its own content: page n's bar is n times as long.
    for (int32_t page = 1; page <= 6; ++page) {
        const QImage& sheet = preview.Pages()[size_t(page - 1)];
        EXPECT_TRUE(HasInk(sheet, QRect(page * 10 - 2, 2, 1, 3))) << page;
        EXPECT_FALSE(HasInk(sheet, QRect(page * 10 + 3, 2, 1, 3))) << page;
    }
    preview.grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/print-preview-grid.png"));

    preview.OnPageClicked(4);
    EXPECT_FALSE(preview.IsGridMode());
    EXPECT_EQ(preview.CurrentPage(), 5);
    EXPECT_EQ(preview.PageNumberText(), QStringLiteral("Page 5"));
    preview.OnPageClicked(4);
    EXPECT_EQ(preview.ZoomState(), 1);
    preview.OnZoomOut();
    preview.OnTogglePageCount();
    EXPECT_TRUE(preview.IsGridMode());
    preview.OnRowUp();
    EXPECT_EQ(preview.CurrentPage(), 2);
    preview.OnNextPage();
    EXPECT_EQ(preview.CurrentPage(), 3);
}

TEST_F(PrintPreview, AOnePageJobOpensAloneWithoutTheGrid)
{
    PagesView view(1, 1);
    CPHPreviewView preview(view);
    ASSERT_TRUE(preview.SetPrintView());
    EXPECT_FALSE(preview.IsGridMode());
    preview.OnTogglePageCount();
    EXPECT_FALSE(preview.IsGridMode());
    preview.OnNextPage();
    EXPECT_EQ(preview.CurrentPage(), 1);
}

TEST_F(PrintPreview, PrintingFromThePreviewPrintsOnceAndClosingFromTheDialogReopensIt)
{
    struct Case {
        bool fromDialog;
        bool print;
        bool printChosen;
    };
    const Case cases[] = {{false, false, false}, {false, true, true}, {true, false, true}, {true, true, true}};
    for (const Case& c : cases) {
        PagesView view(2, 1);
        view.previewRequested = c.fromDialog ? 1 : 0;
        view.fitMode = FIT_RATIO;
        CPHPreviewView preview(view);
        ASSERT_TRUE(preview.SetPrintView());
        const int32_t endedBefore = view.ended;
        if (c.print)
            preview.OnPreviewPrint();
        else
            preview.OnPreviewClose();
        EXPECT_EQ(preview.PrintChosen(), c.printChosen) << c.fromDialog << c.print;
        EXPECT_EQ(view.previewRequested, 0);
        EXPECT_EQ(view.ended, endedBefore + 1); // the map is given back once
        // A preview closed on its own forgets the tiling the user chose.
        EXPECT_EQ(view.fitMode, c.printChosen ? FIT_RATIO : FIT_NONE);
    }
}

} // namespace
} // namespace apptest
