/*
 * Turns a picture into the bytes of a one-frame GIF. The image is reduced to indexed colours, its
 * colour table is copied into a giflib colour map, and the rows are then written one at a time.
 * giflib passes its output to AppendToBuffer, which adds it to the byte array that EncodeGif
 * returns.
 */
#include "platform/GifEncoder.h"

#include <gif_lib.h>

#include <memory>

namespace tw {

namespace {

constexpr int kPaletteSize = 256;
constexpr int kColourBits = 8;

// UserData is the pointer given to EGifOpen. Returning count tells giflib that the whole write
// succeeded.
int AppendToBuffer(GifFileType* gif, const GifByteType* bytes, int count)
{
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), count);
    return count;
}

struct GifCloser {
    void operator()(GifFileType* gif) const
    {
        int error = 0;
        EGifCloseFile(gif, &error);
    }
};

} // namespace

std::optional<QByteArray> EncodeGif(const QImage& image)
{
    if (image.isNull())
        return std::nullopt;
    // The palette reduction: Qt picks at most 256 colours and dithers the rest onto them.
    const QImage indexed = image.convertToFormat(QImage::Format_Indexed8, Qt::DiffuseDither | Qt::PreferDither);
    const QList<QRgb> table = indexed.colorTable();
    if (indexed.isNull() || table.isEmpty() || table.size() > kPaletteSize)
        return std::nullopt;

    // giflib accepts only powers of two as a map size, so the map has all 256 entries and the loop
    // below pads a shorter table with black.
    std::unique_ptr<ColorMapObject, decltype(&GifFreeMapObject)> palette(GifMakeMapObject(kPaletteSize, nullptr),
                                                                        &GifFreeMapObject);
    if (!palette)
        return std::nullopt;
    for (int i = 0; i < kPaletteSize; ++i) {
        const QRgb colour = i < table.size() ? table[i] : 0;
        palette->Colors[i] = {GifByteType(qRed(colour)), GifByteType(qGreen(colour)), GifByteType(qBlue(colour))};
    }

    QByteArray encoded;
    int error = 0;
    // Declared after encoded, so on an early return the handle is closed while the buffer it
    // writes to still exists.
    std::unique_ptr<GifFileType, GifCloser> gif(EGifOpen(&encoded, AppendToBuffer, &error));
    if (!gif)
        return std::nullopt;
    const int width = indexed.width();
    const int height = indexed.height();
    if (EGifPutScreenDesc(gif.get(), width, height, kColourBits, 0, palette.get()) == GIF_ERROR ||
        EGifPutImageDesc(gif.get(), 0, 0, width, height, false, nullptr) == GIF_ERROR)
        return std::nullopt;
    for (int y = 0; y < height; ++y) {
        // giflib takes the row as writable bytes but only reads them.
        auto* row = const_cast<GifByteType*>(indexed.constScanLine(y));
        if (EGifPutLine(gif.get(), row, width) == GIF_ERROR)
            return std::nullopt;
    }
    // Closing writes the end of the file, so its result matters here; release() keeps GifCloser
    // from closing the handle twice.
    GifFileType* finished = gif.release();
    if (EGifCloseFile(finished, &error) == GIF_ERROR)
        return std::nullopt;
    return encoded;
}

} // namespace tw
