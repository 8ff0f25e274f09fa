/*
 * Validates the bytes of an enhanced metafile, keeps a copy and works out its size in pixels.
 * FromBytes is the only way to make an object, so the other methods can rely on a header that was
 * checked and filled there. Width and Height turn the frame into pixels through DpiX and DpiY,
 * which come from the reference device's size in the header.
 */
#include "platform/EnhancedMetafile.h"

#include "platform/EmfRecords.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace tw {

namespace {

constexpr double kMicrometresPerInch = 25400.0;
constexpr double kFallbackDpi = 96.0;

Rect ReadRect(emf::ByteView& view, std::size_t offset)
{
    return {view.I32(offset), view.I32(offset + 4), view.I32(offset + 8), view.I32(offset + 12)};
}

double Dpi(int32_t pixels, int32_t micrometres)
{
    // For example, 1440 pixels over 381000 micrometres give 96 dpi. A size that is zero or
    // negative gives the fallback instead of a division by zero.
    return pixels > 0 && micrometres > 0 ? pixels * kMicrometresPerInch / micrometres : kFallbackDpi;
}

int32_t FrameToPixels(int64_t hundredths, double dpi)
{
    // An inch is 2540 hundredths of a millimetre, so a frame 5080 wide at 96 dpi gives 192 pixels.
    // A reversed frame counts as 0.
    return int32_t(std::lround(std::max<int64_t>(hundredths, 0) * dpi / 2540.0));
}

} // namespace

std::unique_ptr<EnhancedMetafile> EnhancedMetafile::FromBytes(std::span<const uint8_t> bytes)
{
    emf::ByteView view(bytes);
    if (bytes.size() < emf::kMinHeaderSize || view.U32(0) != emf::EMR_HEADER || view.U32(40) != emf::kSignature)
        return nullptr;
    const uint32_t headerSize = view.U32(4);
    const uint32_t total = view.U32(48);
    if (headerSize < emf::kMinHeaderSize || headerSize % 4 != 0 || total < headerSize || total > bytes.size())
        return nullptr;
    // Each step is at least 8 bytes, so the walk ends, and comparing with what is left of the
    // total avoids overflow in the sum. The end record's size is checked before the break.
    for (std::size_t offset = 0; offset < total;) {
        const uint32_t size = view.U32(offset + 4);
        if (size < 8 || size % 4 != 0 || size > total - offset)
            return nullptr;
        const uint32_t type = view.U32(offset);
        offset += size;
        if (type == emf::EMR_EOF)
            break;
    }

    std::unique_ptr<EnhancedMetafile> metafile(new EnhancedMetafile);
    metafile->bytes_.assign(bytes.begin(), bytes.begin() + total);
    MetafileHeader& header = metafile->header_;
    header.bounds = ReadRect(view, 8);
    header.frame = ReadRect(view, 24);
    header.handles = view.U16(56);
    header.device.pixels = {view.I32(72), view.I32(76)};
    // Multiplied in 64 bits, since a large millimetre count times 1000 would overflow 32 bits
    // before the clamp.
    const int64_t mmX = view.I32(80);
    const int64_t mmY = view.I32(84);
    header.device.micrometres = {int32_t(std::clamp<int64_t>(mmX * 1000, 0, INT32_MAX)),
                                 int32_t(std::clamp<int64_t>(mmY * 1000, 0, INT32_MAX))};
    // The finer micrometre fields exist only in the longer header; unless both are positive, the
    // values from millimetres stand.
    if (headerSize >= emf::kHeaderSizeWithMicrometres && view.I32(100) > 0 && view.I32(104) > 0)
        header.device.micrometres = {view.I32(100), view.I32(104)};
    return metafile;
}

double EnhancedMetafile::DpiX() const
{
    return Dpi(header_.device.pixels.cx, header_.device.micrometres.cx);
}

double EnhancedMetafile::DpiY() const
{
    return Dpi(header_.device.pixels.cy, header_.device.micrometres.cy);
}

int32_t EnhancedMetafile::Width() const
{
    // Widened before subtracting, as edges of opposite sign can differ by more than 32 bits hold.
    return FrameToPixels(int64_t(header_.frame.right) - header_.frame.left, DpiX());
}

int32_t EnhancedMetafile::Height() const
{
    return FrameToPixels(int64_t(header_.frame.bottom) - header_.frame.top, DpiY());
}

} // namespace tw
