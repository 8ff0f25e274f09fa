// Screen capture: the size dialog, then an area of that size that follows the pointer from the middle of
// the window; fitting the map to the window then fits it into the area.
#include "MapViewTestSupport.h"

#include "dialogs/ZoomRatioDlg.h"
#include "model/CommandIds.h"
#include "model/MapViewServices.h"
#include "sheet/MapSheet.h"

#include <QCursor>

namespace apptest {
namespace {

using ScreenCapture = MapViewFixture;

TEST_F(ScreenCapture, TheChosenAreaFollowsThePointerFromTheMiddleOfTheWindow)
{
    Select({root});
    ASSERT_NE(InsertWithText(ID_INSERT_CHILD, "a topic with a long text to widen the map"), nullptr);
    ASSERT_TRUE(Enabled(ID_SCREEN_CAPTURE));

    // Cancelled: nothing changes.
    EXPECT_TRUE(Run(ID_SCREEN_CAPTURE));
    EXPECT_EQ(view->GetViewMode(), VIEW_NORMAL);

    QCursor::setPos(view->mapToGlobal(QPoint(40, 30)));
    modal.dialogHandler = [](QDialog& dialog) {
        auto& size = dynamic_cast<CCaptureSizeDlg&>(dialog);
        EXPECT_EQ(size.width, 800); // the default size
        EXPECT_EQ(size.height, 600);
        size.width = 300;
        size.height = 200;
        return tw::IDOK;
    };
    EXPECT_TRUE(Run(ID_SCREEN_CAPTURE));
    EXPECT_EQ(view->GetViewMode(), VIEW_CAPTURE);
    EXPECT_TRUE(view->IsViewTimerActive(CLoomworkView::kEdgeTimer));
    const tw::Rect client = view->GetClientRect();
    const tw::Rect area = sheet->rubberBand.GetRect();
    EXPECT_EQ(area.Width(), 300);
    EXPECT_EQ(area.Height(), 200);
    // Centred on the pointer, which jumped to the middle of the window.
    EXPECT_EQ(area.CenterPoint(), client.CenterPoint());
    EXPECT_EQ(view->GetCursorClientPos(), client.CenterPoint());

    // Fitting to the window now fits the map into the area, a smaller zoom than into the whole window.
    Run(ID_FIT_TO_WINDOW);
    const int32_t intoArea = view->GetZoomX();
    tw::Rect content = sheet->GetContentBounds({});
    content.Inflate(30, 30);
    EXPECT_LE(int64_t(content.Width()) * intoArea / 100, 300);
    EXPECT_LE(int64_t(content.Height()) * intoArea / 100, 200);

    // A second capture while one is placed starts afresh with the new size.
    modal.dialogHandler = [](QDialog& dialog) {
        auto& size = dynamic_cast<CCaptureSizeDlg&>(dialog);
        size.width = 120;
        size.height = 90;
        return tw::IDOK;
    };
    EXPECT_TRUE(Run(ID_SCREEN_CAPTURE));
    EXPECT_EQ(sheet->rubberBand.GetRect().Width(), 120);
    EXPECT_EQ(sheet->rubberBand.GetRect().CenterPoint(), client.CenterPoint());

    // Esc leaves the capture without saving.
    sheet->CancelMode();
    EXPECT_EQ(view->GetViewMode(), VIEW_NORMAL);
    EXPECT_FALSE(view->IsViewTimerActive(CLoomworkView::kEdgeTimer));
    Run(ID_FIT_TO_WINDOW);
    EXPECT_GT(view->GetZoomX(), intoArea);
}

} // namespace
} // namespace apptest
