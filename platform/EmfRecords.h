#pragma once
// The record types and constants of enhanced metafiles that our reader, player and writers share, and
// a bounded little-endian view over a record's bytes.
#include <cstdint>
#include <cstring>
#include <span>

namespace tw::emf {

enum RecordType : uint32_t {
    EMR_HEADER = 1,
    EMR_POLYBEZIER = 2,
    EMR_POLYGON = 3,
    EMR_POLYLINE = 4,
    EMR_POLYBEZIERTO = 5,
    EMR_POLYLINETO = 6,
    EMR_POLYPOLYLINE = 7,
    EMR_POLYPOLYGON = 8,
    EMR_SETWINDOWEXTEX = 9,
    EMR_SETWINDOWORGEX = 10,
    EMR_SETVIEWPORTEXTEX = 11,
    EMR_SETVIEWPORTORGEX = 12,
    EMR_EOF = 14,
    EMR_SETMAPMODE = 17,
    EMR_SETBKMODE = 18,
    EMR_SETPOLYFILLMODE = 19,
    EMR_SETROP2 = 20,
    EMR_SETTEXTALIGN = 22,
    EMR_SETTEXTCOLOR = 24,
    EMR_SETBKCOLOR = 25,
    EMR_MOVETOEX = 27,
    EMR_INTERSECTCLIPRECT = 30,
    EMR_SAVEDC = 33,
    EMR_RESTOREDC = 34,
    EMR_SETWORLDTRANSFORM = 35,
    EMR_MODIFYWORLDTRANSFORM = 36,
    EMR_SELECTOBJECT = 37,
    EMR_CREATEPEN = 38,
    EMR_CREATEBRUSHINDIRECT = 39,
    EMR_DELETEOBJECT = 40,
    EMR_ELLIPSE = 42,
    EMR_RECTANGLE = 43,
    EMR_ROUNDRECT = 44,
    EMR_ARC = 45,
    EMR_CHORD = 46,
    EMR_PIE = 47,
    EMR_LINETO = 54,
    EMR_SETARCDIRECTION = 57,
    EMR_BEGINPATH = 59,
    EMR_ENDPATH = 60,
    EMR_CLOSEFIGURE = 61,
    EMR_FILLPATH = 62,
    EMR_STROKEANDFILLPATH = 63,
    EMR_STROKEPATH = 64,
    EMR_ABORTPATH = 68,
    EMR_BITBLT = 76,
    EMR_STRETCHBLT = 77,
    EMR_STRETCHDIBITS = 81,
    EMR_EXTCREATEFONTINDIRECTW = 82,
    EMR_EXTTEXTOUTW = 84,
    EMR_POLYBEZIER16 = 85,
    EMR_POLYGON16 = 86,
    EMR_POLYLINE16 = 87,
    EMR_POLYBEZIERTO16 = 88,
    EMR_POLYLINETO16 = 89,
    EMR_POLYPOLYLINE16 = 90,
    EMR_POLYPOLYGON16 = 91,
    EMR_EXTCREATEPEN = 95,
};

constexpr uint32_t kSignature = 0x464D4520; // " EMF"
constexpr uint32_t kVersion = 0x10000;
constexpr uint32_t kMinHeaderSize = 88;
constexpr uint32_t kHeaderSizeWithMicrometres = 108;
constexpr uint32_t kStockObject = 0x80000000;

enum MapModeCode : uint32_t {
    MM_TEXT = 1,
    MM_LOMETRIC = 2,
    MM_HIMETRIC = 3,
    MM_LOENGLISH = 4,
    MM_HIENGLISH = 5,
    MM_TWIPS = 6,
    MM_ISOTROPIC = 7,
    MM_ANISOTROPIC = 8,
};
enum StockObjectCode : uint32_t {
    WHITE_BRUSH = 0,
    LTGRAY_BRUSH = 1,
    GRAY_BRUSH = 2,
    DKGRAY_BRUSH = 3,
    BLACK_BRUSH = 4,
    NULL_BRUSH = 5,
    WHITE_PEN = 6,
    BLACK_PEN = 7,
    NULL_PEN = 8,
    SYSTEM_FONT = 13,
    DEFAULT_GUI_FONT = 17,
};
enum PolyFillMode : uint32_t { ALTERNATE = 1, WINDING = 2 };
enum WorldTransformMode : uint32_t { MWT_IDENTITY = 1, MWT_LEFTMULTIPLY = 2, MWT_RIGHTMULTIPLY = 3, MWT_SET = 4 };
enum ArcDirection : uint32_t { AD_COUNTERCLOCKWISE = 1, AD_CLOCKWISE = 2 };
// Extended pen styles: the line style, end caps, joins and whether the width is geometric.
enum ExtPenStyle : uint32_t {
    PS_STYLE_MASK = 0xF,
    PS_USERSTYLE = 7,
    PS_ENDCAP_ROUND = 0x000,
    PS_ENDCAP_SQUARE = 0x100,
    PS_ENDCAP_FLAT = 0x200,
    PS_ENDCAP_MASK = 0xF00,
    PS_JOIN_ROUND = 0x0000,
    PS_JOIN_BEVEL = 0x1000,
    PS_JOIN_MITER = 0x2000,
    PS_JOIN_MASK = 0xF000,
    PS_GEOMETRIC = 0x10000,
};
constexpr uint32_t BI_RGB = 0;
constexpr uint32_t BI_BITFIELDS = 3;
constexpr uint32_t SRCCOPY = 0x00CC0020;
constexpr uint32_t PATCOPY = 0x00F00021;
constexpr uint32_t BLACKNESS = 0x00000042;
constexpr uint32_t WHITENESS = 0x00FF0062;

// Little-endian reads at an offset of a byte span; a read past the end gives 0 and clears ok, so a
// record that announces more than it holds is caught without reading outside it.
class ByteView {
public:
    explicit ByteView(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    std::size_t Size() const { return bytes_.size(); }
    bool Ok() const { return ok_; }
    bool Has(std::size_t offset, std::size_t count) const
    {
        return offset <= bytes_.size() && count <= bytes_.size() - offset;
    }
    uint8_t U8(std::size_t offset) { return Has(offset, 1) ? bytes_[offset] : Fail(); }
    uint16_t U16(std::size_t offset)
    {
        return Has(offset, 2) ? uint16_t(bytes_[offset] | (bytes_[offset + 1] << 8)) : Fail();
    }
    int16_t I16(std::size_t offset) { return int16_t(U16(offset)); }
    uint32_t U32(std::size_t offset)
    {
        if (!Has(offset, 4))
            return Fail();
        return uint32_t(bytes_[offset]) | (uint32_t(bytes_[offset + 1]) << 8) | (uint32_t(bytes_[offset + 2]) << 16) |
               (uint32_t(bytes_[offset + 3]) << 24);
    }
    int32_t I32(std::size_t offset) { return int32_t(U32(offset)); }
    float F32(std::size_t offset)
    {
        const uint32_t raw = U32(offset);
        float value;
        std::memcpy(&value, &raw, sizeof value);
        return value;
    }
    // count bytes at offset, or an empty span (and ok cleared) when they are not all there.
    std::span<const uint8_t> Bytes(std::size_t offset, std::size_t count)
    {
        if (!Has(offset, count)) {
            Fail();
            return {};
        }
        return bytes_.subspan(offset, count);
    }

private:
    uint8_t Fail()
    {
        ok_ = false;
        return 0;
    }
    std::span<const uint8_t> bytes_;
    bool ok_ = true;
};

} // namespace tw::emf
