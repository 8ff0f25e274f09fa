// The page set-up: the paper and orientation the printer prints on, kept in the user settings and in
// the document, and a shown print area that follows the new page.
#include "MapViewTestSupport.h"

#include "app/AppPrinter.h"
#include "app/MapPrintPages.h"
#include "app/PrintPageBlock.h"
#include "model/CommandIds.h"

#include <QPageSetupDialog>
#include <QPrinter>

namespace apptest {
namespace {

using PageSetupCommand = MapViewFixture;

TEST_F(PageSetupCommand, ThePaperAndOrientationChosenAreKeptAndThePrintAreaFollows)
{
    // Start-up makes pages landscape; the document asks for portrait in the dialog.
    EXPECT_EQ(AppPageSetup().orientation, tw::PageSetup::kLandscape);
    document->file.style.pageOrientation = 7; // not an orientation: landscape
    ASSERT_TRUE(Run(ID_APPLY_PAPER));
    const tw::Rect landscape = view->PrintPages().pageRect;
    int32_t shownOrientation = 0;
    modal.dialogHandler = [&shownOrientation](QDialog& dialog) {
        QPrinter* printer = static_cast<QPageSetupDialog&>(dialog).printer();
        shownOrientation = printer->pageLayout().orientation() == QPageLayout::Portrait ? 1 : 2;
        printer->setPageSize(QPageSize(QPageSize::A3));
        printer->setPageOrientation(QPageLayout::Portrait);
        return tw::IDOK;
    };
    ASSERT_TRUE(Run(ID_FILE_PRINT_SETUP));
    EXPECT_EQ(shownOrientation, tw::PageSetup::kLandscape);
    EXPECT_EQ(document->file.style.pageOrientation, tw::PageSetup::kPortrait);
    EXPECT_EQ(AppPageSetup().paper, int32_t(QPageSize::A3));
    EXPECT_EQ(tw::LoadPageSetup(), AppPageSetup());
    // The A3 portrait page is placed where the A4 landscape one was.
    const tw::Rect portrait = view->PrintPages().pageRect;
    EXPECT_GT(portrait.Height(), portrait.Width());
    EXPECT_GT(portrait.Height(), landscape.Width());
    EXPECT_NEAR(portrait.CenterPoint().x, landscape.CenterPoint().x, 1);
    EXPECT_NEAR(portrait.CenterPoint().y, landscape.CenterPoint().y, 1);

    // A cancelled dialog changes nothing.
    modal.dialogHandler = [](QDialog& dialog) {
        static_cast<QPageSetupDialog&>(dialog).printer()->setPageOrientation(QPageLayout::Landscape);
        return tw::IDCANCEL;
    };
    ASSERT_TRUE(Run(ID_FILE_PRINT_SETUP));
    EXPECT_EQ(document->file.style.pageOrientation, tw::PageSetup::kPortrait);
}

} // namespace
} // namespace apptest
