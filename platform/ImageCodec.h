#pragma once
// Raster pictures decoded from and encoded to image files in memory and on disk. A decoded picture
// remembers the file format it came in (its raw format), by which a document chooses the encoder it is
// saved with; encoders are looked up by MIME type.
#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>
#include <optional>
#include <span>

namespace tw {

// The file format a picture was decoded from; MemoryBitmap for pictures made in memory.
enum class ImageRawFormat { MemoryBitmap, Bmp, Jpeg, Png, Gif, Tiff, Icon, Other };

struct RasterImage {
    QImage pixels;
    ImageRawFormat rawFormat = ImageRawFormat::MemoryBitmap;
};

// The picture the bytes hold (the first frame of an animation or a multi-page file); nothing when the
// bytes are no picture a decoder reads.
std::optional<RasterImage> DecodeImage(std::span<const std::uint8_t> bytes);

// The format name of the first encoder whose MIME type equals the given one ("image/png"); false when
// no encoder writes that type.
bool FindEncoderClsid(const char* mimeType, QByteArray& format);

// The picture encoded in the MIME type's format; quality 0-100 for lossy formats, -1 for the encoder's
// default. Nothing when there is no such encoder or it fails.
std::optional<QByteArray> EncodeImage(const QImage& image, const char* mimeType, int quality);

// Writes the picture to the file in the MIME type's format; false on any failure.
bool SaveImageToFile(const QImage& image, const QString& path, const char* mimeType, int quality);

} // namespace tw
