// The map written as a raster picture: its size follows the view's zoom, its kind the path's extension.
#include "MapViewTestSupport.h"

#include <QFile>
#include <QImage>
#include <QImageReader>

namespace apptest {
namespace {

using DocumentImage = MapViewFixture;

TEST_F(DocumentImage, APictureOfTheWholeMapHasTheViewsZoomAndTheChosenKind)
{
    const struct {
        int32_t zoom;
        int32_t type;
        const char* file;
        const char* format; // what the written file holds; null: nothing is written
    } cases[] = {
        {100, CLoomworkDoc::IMAGE_JPEG, "map.jpg", "jpeg"},
        {200, CLoomworkDoc::IMAGE_PNG, "map.png", "png"},
        {100, CLoomworkDoc::IMAGE_BMP, "map.bmp", "bmp"},
        {100, CLoomworkDoc::IMAGE_JPEG, "map", nullptr}, // no extension, no encoder
        {100, CLoomworkDoc::IMAGE_EMF, "map.emf", nullptr},
        {100, 7, "other.png", nullptr},
    };
    QSize atFullSize;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        view->SetZoom(c.zoom, 0, 0);
        const QString path = Path(QString::fromLatin1(c.file));
        tw::Rect area;
        EXPECT_EQ(document->WriteImageFile(path, c.type, area), c.format != nullptr);
        EXPECT_EQ(QFile::exists(path), c.format != nullptr);
        if (!c.format)
            continue;
        // The whole map's bounds come back, with their margin of 20.
        tw::Rect content = sheet->GetContentBounds({});
        content.Inflate(20, 20);
        EXPECT_EQ(area, content);
        QImageReader reader(path);
        EXPECT_EQ(reader.format(), QByteArray(c.format));
        const QImage picture = reader.read();
        ASSERT_FALSE(picture.isNull());
        if (c.zoom == 100) {
            atFullSize = picture.size();
            EXPECT_EQ(picture.width(), area.Width() - 2);
        } else {
            // Twice the zoom, four times the pixels (each side keeps its two-pixel trim).
            EXPECT_EQ(picture.width() + 2, 2 * (atFullSize.width() + 2));
            EXPECT_EQ(picture.height() + 2, 2 * (atFullSize.height() + 2));
        }
    }
    tw::Rect area;
    EXPECT_FALSE(document->WriteImageFile(QString(), CLoomworkDoc::IMAGE_PNG, area));
}

} // namespace
} // namespace apptest
