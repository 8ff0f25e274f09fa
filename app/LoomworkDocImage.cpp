// The map written as a raster picture file, as the thumbnails of stored maps are made.
#include "app/LoomworkDoc.h"

#include "app/LoomworkView.h"
#include "model/PicturePart.h"
#include "platform/DeviceContext.h"
#include "platform/DrawingTypes.h"

#include <QApplication>
#include <QImage>

namespace {

// The margin around the map's content in a picture of the whole map.
constexpr int32_t kWholeMapMargin = 20;

} // namespace

bool CLoomworkDoc::WriteImageFile(const QString& path, int32_t type, tw::Rect& area)
{
    CLoomworkView* view = FindMapView();
    if (path.isEmpty() || type < IMAGE_BMP || type > IMAGE_TIFF || !view)
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    tw::Rect bounds = area;
    if (area.IsNull()) {
        bounds = sheet.GetContentBounds({});
        bounds.Inflate(kWholeMapMargin, kWholeMapMargin);
        area = bounds;
    } else {
        view->ClientRectToMap(bounds);
    }
    tw::Rect pixels = bounds;
    view->ZoomRect(pixels);
    bool written = false;
    // The picture leaves out the outermost pixel on every side.
    const int32_t width = pixels.Width() - 2;
    const int32_t height = pixels.Height() - 2;
    if (width > 0 && height > 0) {
        QImage image(width, height, QImage::Format_RGB32);
        if (!image.isNull()) {
            {
                tw::DeviceContext dc(&image);
                dc.Painter().fillRect(image.rect(), tw::ToQColor(file.style.backgroundColor));
                dc.SetMapMode(tw::MapMode::Anisotropic);
                dc.SetWindowExt(100, 100);
                dc.SetViewportExt(view->GetZoomX(), view->GetZoomY());
                int32_t originX = bounds.left;
                int32_t originY = bounds.top;
                sheet.Draw(dc, originX, originY, bounds);
            }
            CPicturePart picture;
            written = picture.SetFromHBitmap(image) && picture.ExportToFile(path) == 1;
        }
    }
    QApplication::restoreOverrideCursor();
    return written;
}
