#include "platform/ImageCodec.h"

#include "platform/AtomicFile.h"
#include "platform/GifEncoder.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

namespace tw {

namespace {

constexpr char kGifMimeType[] = "image/gif";
constexpr char kGifFormat[] = "gif";

ImageRawFormat RawFormatOf(const QByteArray& format)
{
    const QByteArray name = format.toLower();
    if (name == "png")
        return ImageRawFormat::Png;
    if (name == "jpeg" || name == "jpg")
        return ImageRawFormat::Jpeg;
    if (name == "gif")
        return ImageRawFormat::Gif;
    if (name == "tiff" || name == "tif")
        return ImageRawFormat::Tiff;
    if (name == "bmp" || name == "dib")
        return ImageRawFormat::Bmp;
    if (name == "ico" || name == "cur")
        return ImageRawFormat::Icon;
    return ImageRawFormat::Other;
}

bool Write(QImageWriter& writer, const QImage& image, int quality)
{
    if (quality >= 0)
        writer.setQuality(quality);
    return writer.write(image);
}

} // namespace

std::optional<RasterImage> DecodeImage(std::span<const std::uint8_t> bytes)
{
    if (bytes.empty())
        return std::nullopt;
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::ReadOnly))
        return std::nullopt;
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    // Pictures are shown as their pixels are stored; an orientation tag in the file does not turn them.
    reader.setAutoTransform(false);
    RasterImage result;
    // The reader names the format before it decodes; afterwards it may have moved on to another frame.
    const QByteArray format = reader.format();
    if (!reader.read(&result.pixels) || result.pixels.isNull())
        return std::nullopt;
    // Deep copy: the pixels must not refer to the caller's bytes once this returns.
    result.pixels = result.pixels.copy();
    result.rawFormat = RawFormatOf(format);
    return result;
}

bool FindEncoderClsid(const char* mimeType, QByteArray& format)
{
    const QList<QByteArray> formats = QImageWriter::imageFormatsForMimeType(QByteArray(mimeType));
    if (!formats.isEmpty()) {
        format = formats.first();
        return true;
    }
    if (QByteArray(mimeType) == kGifMimeType) {
        format = kGifFormat;
        return true;
    }
    return false;
}

std::optional<QByteArray> EncodeImage(const QImage& image, const char* mimeType, int quality)
{
    QByteArray format;
    if (image.isNull() || !FindEncoderClsid(mimeType, format))
        return std::nullopt;
    if (format == kGifFormat && !QImageWriter::supportedImageFormats().contains(kGifFormat))
        return EncodeGif(image);
    QByteArray encoded;
    QBuffer buffer(&encoded);
    if (!buffer.open(QIODevice::WriteOnly))
        return std::nullopt;
    QImageWriter writer(&buffer, format);
    if (!Write(writer, image, quality))
        return std::nullopt;
    buffer.close();
    return encoded;
}

bool SaveImageToFile(const QImage& image, const QString& path, const char* mimeType, int quality)
{
    // Encoded whole before the file is touched, so a failure leaves no partial file behind.
    const std::optional<QByteArray> encoded = EncodeImage(image, mimeType, quality);
    return encoded && WriteFileAtomically(path, *encoded, false);
}

} // namespace tw
