#pragma once
// An enhanced metafile held as its bytes: checked when made, measured as GDI+ measures a metafile, and
// played onto a painter stretched into a rectangle.
#include "platform/EmfWriter.h"
#include "platform/Geometry.h"

#include <QRectF>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class QPainter;

namespace tw {

struct MetafileHeader {
    Rect bounds;      // inclusive, in the reference device's pixels
    Rect frame;       // in 0.01 mm
    ReferenceDevice device;
    uint32_t handles = 0;
};

class EnhancedMetafile {
public:
    // The metafile in the bytes, or null when they are no well-formed enhanced metafile: a header of type
    // 1 with the signature at offset 40, a total size within the bytes (bytes after it are dropped) and
    // records of at least 8 bytes, whole words, each within the total.
    static std::unique_ptr<EnhancedMetafile> FromBytes(std::span<const uint8_t> bytes);

    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    const MetafileHeader& Header() const { return header_; }
    // The reference device's resolution in dots per inch.
    double DpiX() const;
    double DpiY() const;
    // The size in pixels: the frame at the metafile's own resolution, rounded.
    int32_t Width() const;
    int32_t Height() const;

    // Draws the picture so that its frame fills the target, in the painter's current coordinates.
    void Play(QPainter& painter, const QRectF& target) const;

private:
    EnhancedMetafile() = default;
    std::vector<uint8_t> bytes_;
    MetafileHeader header_;
};

} // namespace tw
