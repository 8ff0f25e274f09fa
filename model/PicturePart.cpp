#include "model/PicturePart.h"

#include "model/PictureDrawing.h"
#include "platform/BinaryStream.h"
#include "platform/DeviceContext.h"
#include "platform/Graphics.h"
#include "platform/MemoryZip.h"
#include "shapes/Orientation.h"

#include <QFile>
#include <QtEndian>

#include <new>
#include <span>

namespace {

constexpr int32_t kJpegQuality = 90;
constexpr uint32_t kRecordFixedSize = 10; // N, S, the compressed flag and the orientation

std::span<const std::uint8_t> BytesOf(const QByteArray& bytes)
{
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()), size_t(bytes.size())};
}

// The encoder a document stores a picture with, by the format the picture came in.
const char* RecordMimeType(tw::ImageRawFormat format)
{
    switch (format) {
    case tw::ImageRawFormat::Icon:
    case tw::ImageRawFormat::Png:
    case tw::ImageRawFormat::Gif:
        return "image/png";
    case tw::ImageRawFormat::Tiff:
        return "image/tiff";
    default:
        return "image/jpeg";
    }
}

const char* ExportMimeType(const QString& extension)
{
    if (extension == QLatin1String("bmp"))
        return "image/bmp";
    if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg"))
        return "image/jpeg";
    if (extension == QLatin1String("gif"))
        return "image/gif";
    if (extension == QLatin1String("tif") || extension == QLatin1String("tiff"))
        return "image/tiff";
    if (extension == QLatin1String("png"))
        return "image/png";
    return nullptr;
}

int QualityFor(const char* mimeType)
{
    return qstrcmp(mimeType, "image/jpeg") == 0 ? kJpegQuality : -1;
}

} // namespace

CPicturePart::CPicturePart()
{
    kind = KIND_PICTURE;
}

CPicturePart::CPicturePart(MapViewServices* ownerView, CMapObject* ownerTopic) : CPicturePart()
{
    view = ownerView;
    owner = ownerTopic;
}

CPicturePart::~CPicturePart()
{
    CPicturePart::ReleaseContent();
}

void CPicturePart::ReleaseContent()
{
    image.reset();
    imageBytes.clear();
    imageByteCount = 0;
}

bool CPicturePart::DecodeBlock()
{
    std::optional<tw::RasterImage> decoded = tw::DecodeImage(BytesOf(imageBytes));
    if (!decoded)
        return false;
    image = std::make_unique<tw::RasterImage>(std::move(*decoded));
    return true;
}

void CPicturePart::SizeToImage()
{
    const tw::Size size = GetImageSize();
    SetSize(size.cx, size.cy);
}

const tw::RasterImage* CPicturePart::LoadFromFile(const QString& path)
{
    ReleaseContent();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    imageBytes = file.readAll();
    if (file.error() != QFileDevice::NoError || !DecodeBlock()) {
        // A file that holds no picture leaves the part empty rather than holding bytes it cannot show.
        ReleaseContent();
        return nullptr;
    }
    imageByteCount = uint32_t(imageBytes.size());
    SizeToImage();
    return image.get();
}

const tw::RasterImage* CPicturePart::SetImage(std::unique_ptr<tw::RasterImage> picture)
{
    if (!picture)
        return image.get();
    ReleaseContent();
    image = std::move(picture);
    SizeToImage();
    return image.get();
}

const tw::RasterImage* CPicturePart::SetFromHBitmap(const QImage& bitmap)
{
    ReleaseContent();
    if (bitmap.isNull())
        return nullptr;
    return SetImage(std::make_unique<tw::RasterImage>(tw::RasterImage{bitmap, tw::ImageRawFormat::MemoryBitmap}));
}

const tw::RasterImage* CPicturePart::SetFromDib(std::span<const uint8_t> info, std::span<const uint8_t> bits)
{
    // A bitmap file is the bitmap's header and bits behind a 14-byte file header that says where the
    // bits begin.
    constexpr int32_t kFileHeaderSize = 14;
    ReleaseContent();
    const auto total = uint32_t(kFileHeaderSize + info.size() + bits.size());
    QByteArray file;
    file.reserve(qsizetype(total));
    const auto append32 = [&file](uint32_t value) {
        char raw[4];
        qToLittleEndian(value, raw);
        file.append(raw, 4);
    };
    file.append("BM", 2);
    append32(total);
    append32(0);
    append32(uint32_t(kFileHeaderSize + info.size()));
    file.append(reinterpret_cast<const char*>(info.data()), qsizetype(info.size()));
    file.append(reinterpret_cast<const char*>(bits.data()), qsizetype(bits.size()));
    std::optional<tw::RasterImage> decoded =
        tw::DecodeImage({reinterpret_cast<const uint8_t*>(file.constData()), size_t(file.size())});
    if (!decoded)
        return nullptr;
    return SetFromHBitmap(decoded->pixels);
}

tw::Size CPicturePart::GetImageSize() const
{
    if (!image)
        return {};
    return {image->pixels.width(), image->pixels.height()};
}

void CPicturePart::CopyFrom(const CPicturePart& other)
{
    if (!other.image)
        return;
    ReleaseContent();
    // The block's picture is the one already decoded from it: the copy shares both.
    imageBytes = other.imageBytes;
    imageByteCount = other.imageByteCount;
    image = std::make_unique<tw::RasterImage>(*other.image);
    orientation = other.orientation;
    CMapObject::CopyValues(other);
}

void CPicturePart::CloneInto(CMapObject* topic)
{
    CObjectList* parts = topic ? topic->GetPartList() : nullptr;
    if (!parts)
        return;
    auto* copy = new (std::nothrow) CPicturePart(view, topic);
    if (!copy)
        return;
    copy->CopyFrom(*this);
    parts->AddUnique(copy);
}

void CPicturePart::ComposeOrientation(uint8_t command)
{
    orientation = ComposeOrientationState(orientation, command);
}

void CPicturePart::Draw(tw::DeviceContext& dc, int32_t scrollX, int32_t scrollY)
{
    if (!image)
        return;
    tw::Graphics graphics(dc);
    const tw::Rect r = BeginPictureDrawing(dc, graphics, rect, orientation, scrollX, scrollY);
    graphics.DrawImage(image->pixels, QRect(r.left, r.top, r.Width(), r.Height()));
}

int32_t CPicturePart::ExportToFile(const QString& path) const
{
    if (!image)
        return 0;
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return 0;
    const char* mimeType = ExportMimeType(path.mid(dot + 1).toLower());
    if (!mimeType)
        return 0;
    return tw::SaveImageToFile(image->pixels, path, mimeType, QualityFor(mimeType)) ? 1 : 0;
}

int32_t CPicturePart::WriteRecord(tw::BinaryWriter& out)
{
    if (!image)
        return 0;
    const char* mimeType = RecordMimeType(image->rawFormat);
    QByteArray format;
    // A picture whose encoder this installation lacks is kept losslessly rather than dropped.
    if (!tw::FindEncoderClsid(mimeType, format))
        mimeType = "image/png";
    // An encoder that fails leaves the body without picture bytes, as an empty stream would.
    const QByteArray encoded = tw::EncodeImage(image->pixels, mimeType, QualityFor(mimeType)).value_or(QByteArray());
    const uint32_t n = uint32_t(encoded.size());
    const int32_t length = int32_t(kRecordFixedSize + n);
    const bool ok = out.WriteI16(KIND_PICTURE) && out.WriteI32(length) && out.WriteU32(n) && out.WriteU32(n) &&
                    out.WriteU8(0) && out.Write(encoded.constData(), n) && out.WriteU8(orientation);
    return ok ? length : 0;
}

int32_t CPicturePart::ReadRecord(tw::BinaryReader& in)
{
    ReleaseContent();
    int32_t length = 0;
    uint32_t uncompressed = 0;
    uint32_t stored = 0;
    uint8_t compressed = 0;
    if (!in.ReadI32(length) || length == 0)
        return -1;
    if (!in.ReadU32(uncompressed) || !in.ReadU32(stored) || !in.ReadU8(compressed))
        return -1;
    // The body is the fixed fields and the stored bytes, and a picture never stores more bytes than it
    // has: a record that says otherwise is damaged, and is refused before anything is allocated.
    const int64_t available = in.Size() - in.Position();
    if (int64_t(kRecordFixedSize) + stored != length || stored > uncompressed || int64_t(stored) + 1 > available)
        return -1;
    const bool archive = compressed == 1 && uncompressed > 1;
    if (archive && uncompressed > tw::kMaxDeflateRatio * stored)
        return -1;

    QByteArray storedBytes(qsizetype(stored), Qt::Uninitialized);
    uint8_t state = 0;
    if (in.Read(storedBytes.data(), stored) != int64_t(stored) || !in.ReadU8(state))
        return -1;
    imageBytes = storedBytes;
    if (archive) {
        QByteArray inflated(qsizetype(uncompressed), Qt::Uninitialized);
        const std::optional<std::size_t> size = tw::ExtractFirstItem(
            BytesOf(storedBytes), {reinterpret_cast<std::uint8_t*>(inflated.data()), size_t(inflated.size())});
        // An archive that does not open leaves the stored bytes, which then make no picture.
        if (size) {
            inflated.truncate(qsizetype(*size));
            imageBytes = inflated;
        }
    }
    imageByteCount = uint32_t(imageBytes.size());
    orientation = state;
    DecodeBlock();
    // The topic base places its parts again after reading them.
    if (owner) {
        const tw::Rect r = owner->GetRect();
        SetRect(r.left, r.top, r.right, r.bottom);
        SetBaseRect(r.left, r.top, r.right, r.bottom);
    }
    return length;
}
