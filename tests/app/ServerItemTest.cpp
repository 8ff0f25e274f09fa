// The map as an object embedded in another program: the extent it reports and the picture of the map
// that fills the area it is drawn into.
#include "MapViewTestSupport.h"

#include "app/LoomworkSrvrItem.h"
#include "platform/DeviceContext.h"
#include "support/TestImages.h"

#include <QCoreApplication>
#include <QDir>

namespace apptest {
namespace {

class ServerItem : public MapViewFixture {};

TEST_F(ServerItem, ReportsTheMapsContentIn0Point01Millimetres)
{
    ASSERT_TRUE(root->AddChildWithText("Budget", nullptr));
    ASSERT_TRUE(root->AddChildWithText("Plans for the year", nullptr));
    const tw::Rect bounds = sheet->GetContentBounds({});
    ASSERT_FALSE(bounds.IsEmpty());
    const CLoomworkSrvrItem item(*document);
    const std::optional<tw::Size> extent = item.OnGetExtent(CLoomworkSrvrItem::kContentAspect);
    ASSERT_TRUE(extent.has_value());
    // A map unit is 1/100 inch, 25.4 hundredths of a millimetre; the screen's pixels round it by less
    // than one pixel's worth.
    const double pixel = 2540.0 / 96;
    EXPECT_NEAR(extent->cx, bounds.Width() * 25.4, pixel);
    EXPECT_NEAR(extent->cy, bounds.Height() * 25.4, pixel);
    EXPECT_GT(extent->cx, extent->cy);
    EXPECT_FALSE(item.OnGetExtent(4).has_value()); // the icon is the container's business
}

TEST_F(ServerItem, DrawsThePictureOfTheMapIntoTheWholeArea)
{
    ASSERT_TRUE(root->AddChildWithText("Budget", nullptr));
    const tw::Rect bounds = sheet->GetContentBounds({});
    // The container draws the map at twice its size.
    QImage canvas = WhiteImage(bounds.Width() * 2, bounds.Height() * 2);
    {
        tw::DeviceContext dc(&canvas);
        dc.SetMapMode(tw::MapMode::Anisotropic);
        dc.SetViewportExt(canvas.width(), canvas.height());
        ASSERT_TRUE(CLoomworkSrvrItem(*document).OnDraw(dc));
    }
    canvas.save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("server-item.png")));
    // The central topic is drawn where it lies in the content, scaled by two.
    const QPoint centre((root->rect.CenterPoint().x - bounds.left) * 2, (root->rect.CenterPoint().y - bounds.top) * 2);
    EXPECT_TRUE(HasInk(canvas, QRect(centre - QPoint(40, 20), QSize(80, 40))));
    // The map spreads over the whole area, not over the half its own size would take.
    const QRect ink = InkBounds(canvas, canvas.rect());
    EXPECT_GT(ink.right(), canvas.width() * 3 / 4);
    EXPECT_GT(ink.bottom(), canvas.height() * 3 / 4);
}

} // namespace
} // namespace apptest
