// A window's surface that composes its picture on demand: made when first asked, let go when nothing drew
// on it, kept while window drawing is on it.
#include "platform/WindowSurface.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

// A surface whose window composes a patterned picture, counting its compositions.
class ComposedSurface : public ::testing::Test {
protected:
    static constexpr QSize kSize{48, 32};

    void SetUp() override
    {
        // Capturing the fixture lets a test tell a fresh composition from a held picture: the
        // count rises only when the surface runs this composer, never on a repeated read.
        surface.SetComposer([this] {
            ++compositions;
            return Pattern();
        });
    }

    static QImage Pattern()
    {
        QImage image(kSize, QImage::Format_RGB32);
        // No channel wraps at this size: the far corner, x = 47 and y = 31, gives 235, 217 and
        // 234, all below 256.
        for (int y = 0; y < kSize.height(); ++y)
            for (int x = 0; x < kSize.width(); ++x)
                image.setPixel(x, y, qRgb(x * 5, y * 7, (x + y) * 3));
        return image;
    }

    static void DrawXorFrame(WindowSurface& surface)
    {
        WindowDC dc(surface);
        // XOR with the same colour undoes itself, which the twice-drawn test relies on; all points
        // lie inside the 48 by 32 picture.
        dc.SelectPen({PS_SOLID, 0, 0x7D7D7D});
        dc.SetROP2(R2_XORPEN);
        dc.MoveTo(4, 4);
        dc.LineTo(40, 4);
        dc.LineTo(40, 25);
    }

    WindowSurface surface;
    int compositions = 0;
};

TEST_F(ComposedSurface, IsComposedWhenFirstAskedAndLetGoWhileNothingDrewOnIt)
{
    EXPECT_FALSE(surface.HoldsPicture());
    EXPECT_EQ(surface.Image(), Pattern());
    EXPECT_EQ(compositions, 1);
    surface.Image();
    EXPECT_EQ(compositions, 1);
    EXPECT_TRUE(surface.ReleaseComposed());
    EXPECT_FALSE(surface.HoldsPicture());
    EXPECT_EQ(surface.Image(), Pattern());
    EXPECT_EQ(compositions, 2);
}

TEST_F(ComposedSurface, APictureWindowDrawingWorksOnIsKeptUntilComposedAnew)
{
    // Nothing is composed yet, so the single composition counted below must come from drawing on
    // the surface.
    surface.ReleaseComposed();
    DrawXorFrame(surface);
    EXPECT_EQ(compositions, 1);
    EXPECT_NE(surface.Image(), Pattern());
    EXPECT_FALSE(surface.ReleaseComposed());
    EXPECT_TRUE(surface.HoldsPicture());
    // Composed anew in the same image, the picture may go again.
    const uchar* pixels = surface.Image().constBits();
    // Asking for the size already held must hand back the same pixels, so the address is taken
    // through const access, which does not detach the image.
    QImage& picture = surface.PictureToCompose(kSize);
    EXPECT_EQ(picture.constBits(), pixels);
    picture = Pattern();
    EXPECT_TRUE(surface.ReleaseComposed());
}

TEST_F(ComposedSurface, AnXorFigureDrawnTwiceOverAComposedPictureLeavesIt)
{
    ASSERT_FALSE(surface.HoldsPicture());
    DrawXorFrame(surface);
    // The sampled pixel lies on the stroke from (4, 4) to (40, 4), so one pass must change it.
    EXPECT_NE(surface.Image().pixel(20, 4), Pattern().pixel(20, 4));
    DrawXorFrame(surface);
    EXPECT_EQ(surface.Image(), Pattern());
    EXPECT_EQ(compositions, 1);
}

TEST_F(ComposedSurface, APictureOfAnotherSizeStartsWhite)
{
    surface.Image();
    QImage& picture = surface.PictureToCompose(QSize(20, 10));
    EXPECT_EQ(picture.size(), QSize(20, 10));
    EXPECT_EQ(picture.format(), QImage::Format_RGB32);
    EXPECT_EQ(picture.pixel(0, 0), qRgb(255, 255, 255));
    // The far corner is checked too, so a partly filled image would fail.
    EXPECT_EQ(picture.pixel(19, 9), qRgb(255, 255, 255));
}

TEST(WindowSurface, ASurfaceWithoutAComposerKeepsItsImage)
{
    WindowSurface surface(QSize(10, 10));
    // With no composer nothing could rebuild the picture, so release is refused and the image
    // stays.
    EXPECT_FALSE(surface.ReleaseComposed());
    EXPECT_TRUE(surface.HoldsPicture());
    EXPECT_EQ(surface.Image().size(), QSize(10, 10));
}

} // namespace
} // namespace tw
