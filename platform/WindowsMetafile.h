#pragma once
// Windows metafiles (the 16-bit format, with or without the placeable header) turned into enhanced
// metafiles: each record becomes the equivalent enhanced-metafile record.
#include "platform/EmfWriter.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tw {

constexpr uint32_t kPlaceableMetafileKey = 0x9AC6CDD7;
constexpr std::size_t kPlaceableHeaderSize = 22;

// The size a Windows metafile is to be shown at, in 0.01 mm; its window is stretched over it.
struct PictureExtent {
    int32_t width = 0;
    int32_t height = 0;
};

// The header fields of a placeable metafile's first 22 bytes, or nothing without the key.
struct PlaceableHeader {
    Rect box;
    uint16_t unitsPerInch = 0;
};
std::optional<PlaceableHeader> ReadPlaceableHeader(std::span<const uint8_t> bytes);

// Enhanced-metafile bytes from Windows metafile bits, or nothing when the bits are no Windows metafile
// (header type, size and version checked, every record within the bits). With an extent the picture is
// that size and its window, when the bits set none, is `window`; without one the picture is as many
// reference-device pixels as its window has logical units (the window the bits set, or the box of
// what they draw).
std::optional<std::vector<uint8_t>> ConvertWindowsMetafile(std::span<const uint8_t> bits,
                                                           const std::optional<PictureExtent>& extent,
                                                           const std::optional<Rect>& window,
                                                           const ReferenceDevice& reference);

} // namespace tw
