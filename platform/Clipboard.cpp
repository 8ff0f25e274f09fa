/*
 * Carries the program's records, text and pictures to and from the system clipboard through Qt's
 * MIME data. Writing bundles all forms into one object, so they replace the old contents together.
 * Each reader fetches the current contents anew and answers nothing when its form is absent.
 * Metafiles are kept apart from raster pictures by their format names: one reader returns their
 * bytes undecoded, the other passes them over.
 */
#include "platform/Clipboard.h"

#include "platform/ImageCodec.h"
#include "platform/TextCodec.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QStringList>

#include <algorithm>
#include <iterator>
#include <span>

namespace tw {

namespace {

// Null when there is no clipboard or it has no contents to show, so callers test one pointer for
// both.
const QMimeData* ClipboardData()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->mimeData() : nullptr;
}

// Enhanced metafiles go by either name between programs of the desktop; the first is the one offered.
const char* const kMetafileFormats[] = {"image/x-emf", "image/emf"};

bool IsMetafileFormat(const QString& format)
{
    return std::any_of(std::begin(kMetafileFormats), std::end(kMetafileFormats),
                       [&format](const char* name) { return format == QLatin1String(name); });
}

} // namespace

void PutOnClipboard(const QByteArray& records, const std::string& text, const QByteArray& picture)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kPrivateClipboardFormat), records);
    // An empty text or picture is not offered at all, so other programs don't see a format with
    // nothing in it.
    if (!text.empty())
        data->setText(FromAnsi(text));
    if (!picture.isEmpty())
        data->setData(QString::fromLatin1(kMetafileFormats[0]), picture);
    clipboard->setMimeData(data); // the clipboard owns it from here
}

std::optional<QByteArray> ClipboardRecords()
{
    const QMimeData* data = ClipboardData();
    const QString format = QString::fromLatin1(kPrivateClipboardFormat);
    if (!data || !data->hasFormat(format))
        return std::nullopt;
    return data->data(format);
}

std::optional<std::string> ClipboardText()
{
    const QMimeData* data = ClipboardData();
    if (!data || !data->hasText())
        return std::nullopt;
    const QString text = data->text();
    // A format can be present with no characters in it; that counts as no text.
    if (text.isEmpty())
        return std::nullopt;
    return ToAnsi(text);
}

std::optional<QByteArray> ClipboardMetafile()
{
    const QMimeData* data = ClipboardData();
    if (!data)
        return std::nullopt;
    // The first match in the clipboard's own order wins, under either name.
    for (const QString& format : data->formats())
        if (IsMetafileFormat(format))
            return data->data(format);
    return std::nullopt;
}

std::optional<QImage> ClipboardBitmap()
{
    const QMimeData* data = ClipboardData();
    if (!data)
        return std::nullopt;
    // A picture Qt has already recognised is preferred; only when that is missing or null are the
    // encoded bytes tried.
    if (data->hasImage()) {
        const QImage image = qvariant_cast<QImage>(data->imageData());
        if (!image.isNull())
            return image;
    }
    // Data another program put here as a picture file of its own format.
    for (const QString& format : data->formats()) {
        // Metafiles also begin with "image/", so the prefix alone would send them to the raster
        // decoder.
        if (!format.startsWith(QLatin1String("image/")) || IsMetafileFormat(format))
            continue;
        const QByteArray bytes = data->data(format);
        const auto bits = std::span(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
        // Bytes that don't decode are passed over and the next format gets its turn.
        if (std::optional<RasterImage> decoded = DecodeImage(bits))
            return decoded->pixels;
    }
    return std::nullopt;
}

bool ClipboardCanPaste()
{
    const QMimeData* data = ClipboardData();
    if (!data)
        return false;
    const QStringList formats = data->formats();
    // Judged by what is offered, without decoding, so a picture that no decoder reads still counts
    // here. The "image/" prefix covers both metafile names.
    return data->hasFormat(QString::fromLatin1(kPrivateClipboardFormat)) || data->hasText() || data->hasImage() ||
           std::any_of(formats.begin(), formats.end(),
                       [](const QString& format) { return format.startsWith(QLatin1String("image/")); });
}

} // namespace tw
