/*
 * Turns a library picture file into the small raster picture that an item shows. Load tries the
 * file as a metafile, then as a raster picture, draws it scaled into a transparent image and keeps
 * that as displayObject. The thumbnail rectangle and DrawPreview work on that same object and cope
 * with its absence.
 */
#include "ui/ClipartItem.h"

#include "model/LoadedPart.h"
#include "model/MetafilePart.h"
#include "model/PicturePart.h"
#include "platform/DeviceContext.h"
#include "shapes/NodeShape.h"

#include <QFileInfo>
#include <QImage>

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kThumbnailMax = 80;
constexpr int32_t kThumbnailMin = 20;
constexpr int32_t kDragMax = 100;
constexpr int32_t kDragMin = 20;

// The product is taken in double, so it cannot overflow int32_t, and the result is rounded: 100 *
// 80 / 300 gives 27, not 26.
int32_t RoundedScale(int32_t value, int32_t numerator, int32_t denominator)
{
    return int32_t(std::lround(double(value) * numerator / denominator));
}

// The file's picture at its natural size: a metafile when it is one, else a raster picture.
std::unique_ptr<CMapObject> LoadLibraryPicture(const QString& path)
{
    if (auto metafile = LoadedPart<CMetafilePart>(nullptr, nullptr, path))
        return metafile;
    return LoadedPart<CPicturePart>(nullptr, nullptr, path);
}

} // namespace

CClipartItem::CClipartItem(const QString& filePath) : path(filePath) {}

CClipartItem::~CClipartItem() = default;

CNodeShape* CClipartItem::GetPrototypeShape() const
{
    if (kind != KIND_NODE_SHAPE)
        return nullptr;
    return dynamic_cast<CNodeShape*>(displayObject.get());
}

tw::Rect CClipartItem::GetThumbnailRect() const
{
    return displayObject ? displayObject->GetRect() : tw::Rect{};
}

void CClipartItem::SetThumbnailRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    if (displayObject)
        displayObject->SetRect(left, top, right, bottom);
}

void CClipartItem::DrawPreview(tw::DeviceContext& dc, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    dc.FillSolidRect({left, top, right, bottom}, 0xFFFFFF);
    if (!displayObject)
        return;
    // The object's own rectangle is borrowed for this drawing and put back afterwards. An 80-wide
    // thumbnail between 0 and 100 starts at x = 0 + 20 / 2 + 1 = 11.
    const tw::Rect kept = displayObject->GetRect();
    const int32_t x = left + (right - left - kept.Width()) / 2 + 1;
    const int32_t y = top + 2;
    displayObject->SetRect(x, y, x + kept.Width(), y + kept.Height());
    displayObject->Draw(dc, 0, 0);
    displayObject->SetRect(kept.left, kept.top, kept.right, kept.bottom);
}

int32_t CClipartItem::IconNumberOf(const QString& fileName)
{
    const qsizetype underscore = fileName.indexOf(QLatin1Char('_'));
    // A leading underscore has no number before it and counts like a missing one. "7_star.png"
    // gives 7, "100_x.png" gives kNoIcon.
    if (underscore <= 0)
        return kNoIcon;
    bool number = false;
    const int value = fileName.left(underscore).toInt(&number, 10);
    return number && value >= kFirstIcon && value <= kLastIcon ? value : kNoIcon;
}

// The second step works on the height the first one gave: 100 x 300 becomes 80 x 240, then 27 x
// 80. The minimum comes last and may break the proportion: 400 x 20 becomes 80 x 4, then 80 x 20.
tw::Size CClipartItem::ThumbnailSize(int32_t w, int32_t h)
{
    if (w > kThumbnailMax) {
        h = RoundedScale(h, kThumbnailMax, w);
        w = kThumbnailMax;
    }
    if (h > kThumbnailMax) {
        w = RoundedScale(w, kThumbnailMax, h);
        h = kThumbnailMax;
    }
    return {std::max(w, kThumbnailMin), std::max(h, kThumbnailMin)};
}

tw::Size CClipartItem::DragSize(int32_t w, int32_t h)
{
    // The longer side decides; the other follows in proportion.
    auto limit = [](int32_t side) { return side > kDragMax ? kDragMax : side <= kDragMin ? kDragMin : side; };
    // Keeps zero out of the divisions below, which truncate: 300 x 200 gives 100 x 66.
    if (w <= 0 || h <= 0)
        return {w, h};
    if (w < h) {
        const int32_t newHeight = limit(h);
        return {w * newHeight / h, newHeight};
    }
    const int32_t newWidth = limit(w);
    return {newWidth, newWidth * h / w};
}

bool CClipartItem::Load()
{
    std::unique_ptr<CMapObject> picture = LoadLibraryPicture(path);
    if (!picture)
        return false;
    const tw::Size natural = picture->GetSize();
    if (natural.cx <= 0 || natural.cy <= 0)
        return false;
    const tw::Size thumb = ThumbnailSize(natural.cx, natural.cy);
    QImage pixels(thumb.cx, thumb.cy, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(Qt::transparent);
    {
        // The inner scope ends the device context before the pixels it draws on are moved away.
        tw::DeviceContext dc(&pixels);
        picture->SetRect(0, 0, thumb.cx, thumb.cy);
        picture->Draw(dc, 0, 0);
    }
    auto thumbnail = std::make_unique<CPicturePart>();
    if (!thumbnail->SetImage(std::make_unique<tw::RasterImage>(tw::RasterImage{std::move(pixels)})))
        return false;
    // The item's fields change from here on, after the last step that can fail. kind follows the
    // file's picture, since the thumbnail itself is a raster picture either way.
    kind = picture->kind == KIND_METAFILE ? KIND_METAFILE : KIND_PICTURE;
    width = natural.cx;
    height = natural.cy;
    displayObject = std::move(thumbnail);
    iconNumber = IconNumberOf(QFileInfo(path).fileName());
    return true;
}
