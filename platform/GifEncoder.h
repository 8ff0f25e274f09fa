#pragma once
// GIF files written through giflib: Qt reads GIF but has no writer for it.
#include <QByteArray>
#include <QImage>

#include <optional>

namespace tw {

// The picture as a GIF file of one frame, its colours reduced to a palette of at most 256; nothing for
// a null picture or when the encoder fails.
std::optional<QByteArray> EncodeGif(const QImage& image);

} // namespace tw
