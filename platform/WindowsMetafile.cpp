/*
 * Translates an old 16-bit Windows metafile into an enhanced metafile, record by record. The
 * converter first writes mapping records with dummy values, then walks the input, emitting
 * counterparts and gathering the first window and a box around everything drawn. Only after the
 * end record is the picture's extent known, and the mapping records are then patched in place. A
 * damaged header or record chain, or an empty picture, fails the conversion, whereas a record too
 * short for its own parameters is just left out. Objects are tracked in a slot table, because the
 * old format refers to them by creation order.
 */
#include "platform/WindowsMetafile.h"

#include "platform/DrawingTypes.h"
#include "platform/EmfRecords.h"
#include "platform/TextCodec.h"

#include <QString>
#include <algorithm>

namespace tw {

namespace {

using namespace emf;

// Windows metafile record functions.
enum WmfFunction : uint16_t {
    META_EOF = 0x0000,
    META_SAVEDC = 0x001E,
    META_CREATEPALETTE = 0x00F7,
    META_SETBKMODE = 0x0102,
    META_SETMAPMODE = 0x0103,
    META_SETPOLYFILLMODE = 0x0106,
    META_RESTOREDC = 0x0127,
    META_SELECTOBJECT = 0x012D,
    META_SETTEXTALIGN = 0x012E,
    META_DIBCREATEPATTERNBRUSH = 0x0142,
    META_DELETEOBJECT = 0x01F0,
    META_CREATEPATTERNBRUSH = 0x01F9,
    META_SETBKCOLOR = 0x0201,
    META_SETTEXTCOLOR = 0x0209,
    META_SETWINDOWORG = 0x020B,
    META_SETWINDOWEXT = 0x020C,
    META_LINETO = 0x0213,
    META_MOVETO = 0x0214,
    META_CREATEPENINDIRECT = 0x02FA,
    META_CREATEFONTINDIRECT = 0x02FB,
    META_CREATEBRUSHINDIRECT = 0x02FC,
    META_POLYGON = 0x0324,
    META_POLYLINE = 0x0325,
    META_INTERSECTCLIPRECT = 0x0416,
    META_ELLIPSE = 0x0418,
    META_RECTANGLE = 0x041B,
    META_TEXTOUT = 0x0521,
    META_POLYPOLYGON = 0x0538,
    META_ROUNDRECT = 0x061C,
    META_PATBLT = 0x061D,
    META_CREATEREGION = 0x06FF,
    META_ARC = 0x0817,
    META_PIE = 0x081A,
    META_CHORD = 0x0830,
    META_DIBBITBLT = 0x0940,
    META_EXTTEXTOUT = 0x0A32,
    META_DIBSTRETCHBLT = 0x0B41,
    META_STRETCHDIB = 0x0F43,
};

constexpr std::size_t kWmfHeaderSize = 18;
constexpr std::size_t kParams = 6; // record size (4) and function (2) come first

class Converter {
public:
    explicit Converter(std::span<const uint8_t> bits) : bits_(bits) {}

    // Writes out only on success. The bits must start at the plain 18-byte header, so a placeable
    // header has to be skipped by the caller.
    bool Run(const std::optional<PictureExtent>& extent, const std::optional<Rect>& window,
             const ReferenceDevice& reference, std::vector<uint8_t>& out)
    {
        ByteView header(bits_);
        const uint16_t type = header.U16(0);
        const uint16_t version = header.U16(4);
        // The header gives its own size in 16-bit words: 9 words are the 18 bytes of
        // kWmfHeaderSize.
        if (!header.Has(0, kWmfHeaderSize) || (type != 1 && type != 2) || header.U16(2) != 9 ||
            (version != 0x100 && version != 0x300))
            return false;

        writer_.Simple(EMR_SETMAPMODE, uint32_t(MM_ANISOTROPIC));
        // Begin's result marks where the record starts, and is kept so that the values can be
        // patched once the picture is known. The origin of 0 and extents of 1 merely hold the
        // place.
        const std::size_t windowOrg = writer_.Begin(EMR_SETWINDOWORGEX);
        writer_.Point(0, 0);
        writer_.End();
        const std::size_t windowExt = writer_.Begin(EMR_SETWINDOWEXTEX);
        writer_.Point(1, 1);
        writer_.End();
        writer_.Simple(EMR_SETVIEWPORTORGEX, 0, 0);
        const std::size_t viewportExt = writer_.Begin(EMR_SETVIEWPORTEXTEX);
        writer_.Point(1, 1);
        writer_.End();

        for (std::size_t offset = kWmfHeaderSize;;) {
            ByteView head(bits_);
            if (!head.Has(offset, 6))
                return false; // the bits end without their end record
            // Sizes are stored in 16-bit words: a value of 5 means 10 bytes, of which 6 are the
            // record head and 4 its parameters. The 64-bit product cannot wrap.
            const uint64_t size = uint64_t(head.U32(offset)) * 2;
            const uint16_t function = head.U16(offset + 4);
            // A size below the record head would keep the walk from advancing properly, and a size
            // of zero would loop for good. The second test subtracts instead of adding, so it
            // cannot overflow.
            if (size < 6 || size > bits_.size() - offset)
                return false;
            if (function == META_EOF)
                break;
            ByteView record(bits_.subspan(offset, std::size_t(size)));
            Translate(function, record);
            offset += std::size_t(size);
        }

        // The caller's window comes first, then the first window the metafile sets itself, and
        // last the box around the drawn points.
        Rect picture;
        if (window)
            picture = *window;
        else if (firstWindow_)
            picture = *firstWindow_;
        else if (hasBox_)
            picture = box_;
        // Extents keep their sign, because a negative one means a flipped axis and must reach the
        // window record that way. The pixel sizes below use the absolute value.
        const int64_t windowWidth = int64_t(picture.right) - picture.left;
        const int64_t windowHeight = int64_t(picture.bottom) - picture.top;
        if (windowWidth == 0 || windowHeight == 0)
            return false;

        // The picture's size in the reference device's pixels, and in 0.01 mm.
        const auto hundredthsToPixels = [](int64_t v, int32_t pixels, int32_t micrometres) {
            return micrometres > 0 ? v * 10 * pixels / micrometres : v;
        };
        const auto pixelsToHundredths = [](int64_t v, int32_t pixels, int32_t micrometres) {
            return pixels > 0 ? v * micrometres / 10 / pixels : v;
        };
        int64_t widthPixels = 0;
        int64_t heightPixels = 0;
        Rect frame;
        if (extent) {
            frame = {0, 0, std::abs(extent->width), std::abs(extent->height)};
            widthPixels = hundredthsToPixels(frame.right, reference.pixels.cx, reference.micrometres.cx);
            heightPixels = hundredthsToPixels(frame.bottom, reference.pixels.cy, reference.micrometres.cy);
        } else {
            // Without a given extent, one window unit is taken as one device pixel.
            widthPixels = std::min<int64_t>(std::abs(windowWidth), INT32_MAX / 16);
            heightPixels = std::min<int64_t>(std::abs(windowHeight), INT32_MAX / 16);
            frame = {0, 0, int32_t(pixelsToHundredths(widthPixels, reference.pixels.cx, reference.micrometres.cx)),
                     int32_t(pixelsToHundredths(heightPixels, reference.pixels.cy, reference.micrometres.cy))};
        }
        // A very small extent can round down to no pixels, which would leave an empty viewport.
        widthPixels = std::max<int64_t>(widthPixels, 1);
        heightPixels = std::max<int64_t>(heightPixels, 1);
        // An enhanced record starts with its type and size, four bytes each, so its two values lie
        // at 8 and 12.
        writer_.PatchI32(windowOrg + 8, picture.left);
        writer_.PatchI32(windowOrg + 12, picture.top);
        writer_.PatchI32(windowExt + 8, int32_t(windowWidth));
        writer_.PatchI32(windowExt + 12, int32_t(windowHeight));
        writer_.PatchI32(viewportExt + 8, int32_t(widthPixels));
        writer_.PatchI32(viewportExt + 12, int32_t(heightPixels));
        // The bounds include their last pixel: a width of 96 runs from 0 to 95.
        out = writer_.Finish({0, 0, int32_t(widthPixels) - 1, int32_t(heightPixels) - 1}, frame, reference);
        return true;
    }

private:
    // Emitted has a counterpart in the output. Placeholder occupies an index but has none, so
    // selecting or deleting it writes nothing.
    enum class Slot { Free, Emitted, Placeholder };

    // Grows the box that stands in for a missing window. The first point seeds it; starting from
    // zero would pull the origin into every picture.
    void Note(int32_t x, int32_t y)
    {
        if (!hasBox_)
            box_ = {x, y, x, y};
        box_ = {std::min(box_.left, x), std::min(box_.top, y), std::max(box_.right, x), std::max(box_.bottom, y)};
        hasBox_ = true;
    }

    // Four parameters in the reversed order of the format (bottom, right, top, left).
    Rect ReversedRect(ByteView& r, std::size_t first)
    {
        const Rect rect{r.I16(first + 6), r.I16(first + 4), r.I16(first + 2), r.I16(first)};
        Note(rect.left, rect.top);
        Note(rect.right, rect.bottom);
        return rect;
    }

    // Gives a new object the lowest free index, as the old format does when it is played. After a
    // pen (0) and a brush (1), deleting 0 makes the next font 0 again. Returns -1 when the table
    // is full, since indices are 16 bits wide.
    int32_t TakeSlot(Slot kind)
    {
        auto free = std::find(slots_.begin(), slots_.end(), Slot::Free);
        if (free == slots_.end()) {
            if (slots_.size() >= 0xFFFF)
                return -1;
            free = slots_.insert(slots_.end(), Slot::Free);
        }
        *free = kind;
        return int32_t(free - slots_.begin());
    }

    // The caller has checked that count points of 4 bytes are there. Points are stored x first,
    // unlike the reversed parameters of other records. The rectangle 0, 0, -1, -1 is the format's
    // empty bounds.
    void Points16(RecordType type, ByteView& r, std::size_t offset, uint32_t count)
    {
        writer_.Begin(type);
        writer_.Rectangle({0, 0, -1, -1});
        writer_.U32(count);
        for (uint32_t i = 0; i < count; ++i) {
            const int16_t x = r.I16(offset + i * 4);
            const int16_t y = r.I16(offset + i * 4 + 2);
            Note(x, y);
            writer_.U16(uint16_t(x));
            writer_.U16(uint16_t(y));
        }
        writer_.End();
    }

    void Text(int32_t x, int32_t y, uint32_t options, const Rect& clip, std::span<const uint8_t> ansi)
    {
        // Converted before anything is written, because the record needs the number of UTF-16
        // units, which can differ from the byte count for multi-byte characters.
        const QString text = FromAnsi(std::string_view(reinterpret_cast<const char*>(ansi.data()), ansi.size()));
        if (text.isEmpty())
            return;
        Note(x, y);
        writer_.Begin(EMR_EXTTEXTOUTW);
        writer_.Rectangle({0, 0, -1, -1});
        writer_.U32(1); // compatible graphics mode
        writer_.F32(0);
        writer_.F32(0);
        writer_.Point(x, y);
        writer_.U32(uint32_t(text.size()));
        // The 76 bytes are 8 for type and size, 16 bounds, 4 mode, 8 scales, 8 position, 4 count,
        // 4 this offset, 4 options, 16 clip rectangle and 4 for the advances' offset.
        writer_.U32(76); // the text follows this fixed part
        writer_.U32(options);
        writer_.Rectangle(clip);
        writer_.U32(0); // no advances
        for (QChar c : text)
            writer_.U16(c.unicode());
        writer_.End();
    }

    // A device-independent bitmap at offset to the record's end, drawn into dest from source (both given as
    // x, y, width, height in the rectangle's four fields).
    void Dib(ByteView& r, std::size_t offset, const Rect& dest, const Rect& source, uint32_t rop)
    {
        // A record without room for the 40-byte bitmap header draws nothing and does not fail the
        // conversion.
        if (!r.Has(offset, 40))
            return;
        const uint32_t headerSize = r.U32(offset);
        const uint16_t bitCount = r.U16(offset + 14);
        const uint32_t compression = r.U32(offset + 16);
        const uint32_t used = r.U32(offset + 32);
        // The bytes between header and pixels. Up to 8 bits per pixel there is a colour table with
        // the stated number of entries, or a full one when that is 0: 8 bits give 256 * 4 = 1024
        // bytes, 4 bits give 64. Deeper bitmaps have three 4-byte masks with BI_BITFIELDS,
        // otherwise just the optional table.
        uint64_t colours = bitCount <= 8 ? (used ? used : (1u << bitCount)) * 4ull
                           : compression == BI_BITFIELDS ? 12
                                                         : uint64_t(used) * 4;
        // Summed in 64 bits, so that huge values in the header cannot wrap round and pass the test
        // below.
        const uint64_t infoSize = uint64_t(headerSize) + colours;
        if (headerSize < 40 || infoSize > r.Size() - offset)
            return;
        const std::span<const uint8_t> info = r.Bytes(offset, std::size_t(infoSize));
        const std::span<const uint8_t> pixels = r.Bytes(offset + std::size_t(infoSize), r.Size() - offset - std::size_t(infoSize));
        Note(dest.left, dest.top);
        // right and bottom hold width and height here, so the opposite corner is a sum; a negative
        // size works too, as Note orders the values.
        Note(dest.left + dest.right, dest.top + dest.bottom);
        // The pixels must start on a 4-byte boundary: 106 bytes of header and colours are padded
        // to 108, and the pixels then start at 80 + 108 = 188.
        const uint32_t infoPadded = uint32_t((info.size() + 3) & ~std::size_t(3));
        writer_.Begin(EMR_STRETCHDIBITS);
        writer_.Rectangle({0, 0, -1, -1});
        writer_.Point(dest.left, dest.top);
        writer_.Point(source.left, source.top);
        writer_.Point(source.right, source.bottom);
        // 80 is the length of the record's fixed part, so the header and colours follow it
        // directly. The offset and size of the pixels come next.
        writer_.U32(80);
        writer_.U32(uint32_t(info.size()));
        writer_.U32(80 + infoPadded);
        writer_.U32(uint32_t(pixels.size()));
        writer_.U32(0);
        writer_.U32(rop);
        writer_.Point(dest.right, dest.bottom);
        writer_.Bytes(info);
        for (std::size_t pad = info.size(); pad < infoPadded; ++pad)
            writer_.U8(0);
        writer_.Bytes(pixels);
        writer_.End();
    }

    void Translate(uint16_t function, ByteView& r);

    std::span<const uint8_t> bits_;
    EmfWriter writer_;
    std::vector<Slot> slots_;
    std::optional<Rect> firstWindow_;
    int32_t windowOrgX_ = 0;
    int32_t windowOrgY_ = 0;
    bool hasBox_ = false;
    Rect box_;
};

// Translates one record whose declared size has already been checked against the input. Parameters
// are stored last argument first, so for a point p(0) is y and p(1) is x. Each case tests the
// length it needs before writing, so no half-filled record gets into the output.
void Converter::Translate(uint16_t function, ByteView& r)
{
    // Every parameter a record has at least, in 16-bit words.
    auto has = [&](std::size_t words) { return r.Has(kParams, words * 2); };
    // Sign-extends, as coordinates may be negative; counts and flags are read with U16 instead.
    auto p = [&](std::size_t index) { return int32_t(r.I16(kParams + index * 2)); };
    switch (function) {
    case META_SETBKMODE:
    case META_SETPOLYFILLMODE:
    case META_SETTEXTALIGN:
        if (has(1))
            writer_.Simple(function == META_SETBKMODE         ? EMR_SETBKMODE
                           : function == META_SETPOLYFILLMODE ? EMR_SETPOLYFILLMODE
                                                              : EMR_SETTEXTALIGN,
                           uint32_t(r.U16(kParams)));
        break;
    case META_SETBKCOLOR:
    case META_SETTEXTCOLOR:
        if (has(2))
            writer_.Simple(function == META_SETBKCOLOR ? EMR_SETBKCOLOR : EMR_SETTEXTCOLOR, r.U32(kParams));
        break;
    case META_SETWINDOWORG:
        if (has(2)) {
            // Remembered because the extent record has no origin of its own.
            windowOrgX_ = p(1);
            windowOrgY_ = p(0);
            writer_.Simple(EMR_SETWINDOWORGEX, p(1), p(0));
        }
        break;
    case META_SETWINDOWEXT:
        if (has(2)) {
            // Only the first extent defines the picture; later ones change the mapping within it.
            // With origin 10, 20 and extent 200, 100 the window is 10, 20, 210, 120.
            if (!firstWindow_)
                firstWindow_ = Rect{windowOrgX_, windowOrgY_, windowOrgX_ + p(1), windowOrgY_ + p(0)};
            writer_.Simple(EMR_SETWINDOWEXTEX, p(1), p(0));
        }
        break;
    case META_MOVETO:
    case META_LINETO:
        if (has(2)) {
            Note(p(1), p(0));
            writer_.Simple(function == META_MOVETO ? EMR_MOVETOEX : EMR_LINETO, p(1), p(0));
        }
        break;
    case META_RECTANGLE:
    case META_ELLIPSE:
    case META_INTERSECTCLIPRECT:
        if (has(4)) {
            writer_.Begin(function == META_RECTANGLE ? EMR_RECTANGLE
                          : function == META_ELLIPSE ? EMR_ELLIPSE
                                                     : EMR_INTERSECTCLIPRECT);
            writer_.Rectangle(ReversedRect(r, kParams));
            writer_.End();
        }
        break;
    case META_ROUNDRECT:
        if (has(6)) {
            writer_.Begin(EMR_ROUNDRECT);
            // The corner ellipse's height and width come first in the reversed order, and the
            // rectangle follows 4 bytes on.
            writer_.Rectangle(ReversedRect(r, kParams + 4));
            writer_.Point(p(1), p(0));
            writer_.End();
        }
        break;
    case META_ARC:
    case META_CHORD:
    case META_PIE:
        if (has(8)) {
            writer_.Begin(function == META_ARC ? EMR_ARC : function == META_CHORD ? EMR_CHORD : EMR_PIE);
            // The two radial points take the first 8 bytes, end before start, and are written
            // below with the start first.
            writer_.Rectangle(ReversedRect(r, kParams + 8));
            writer_.Point(p(3), p(2));
            writer_.Point(p(1), p(0));
            writer_.End();
        }
        break;
    case META_POLYGON:
    case META_POLYLINE:
        if (has(1)) {
            const uint32_t count = r.U16(kParams);
            // The count comes from the input, so the points it promises must lie within the
            // record.
            if (count > 0 && r.Has(kParams + 2, std::size_t(count) * 4))
                Points16(function == META_POLYGON ? EMR_POLYGON16 : EMR_POLYLINE16, r, kParams + 2, count);
        }
        break;
    case META_POLYPOLYGON:
        if (has(1)) {
            const uint32_t polys = r.U16(kParams);
            if (polys == 0 || !r.Has(kParams + 2, std::size_t(polys) * 2))
                break;
            // Cannot overflow: at most 65535 polygons of 65535 points give 4294836225, just below
            // 2^32.
            uint32_t total = 0;
            for (uint32_t k = 0; k < polys; ++k)
                total += r.U16(kParams + 2 + k * 2);
            // The points follow all the counts. Two polygons of 3 and 4 points have them at 6 + 2
            // + 4 = 12, 28 bytes long.
            const std::size_t points = kParams + 2 + std::size_t(polys) * 2;
            if (!r.Has(points, std::size_t(total) * 4))
                break;
            writer_.Begin(EMR_POLYPOLYGON16);
            writer_.Rectangle({0, 0, -1, -1});
            writer_.U32(polys);
            writer_.U32(total);
            // The counts widen to 32 bits while the points stay at 16.
            for (uint32_t k = 0; k < polys; ++k)
                writer_.U32(r.U16(kParams + 2 + k * 2));
            for (uint32_t i = 0; i < total; ++i) {
                Note(r.I16(points + i * 4), r.I16(points + i * 4 + 2));
                writer_.U16(r.U16(points + i * 4));
                writer_.U16(r.U16(points + i * 4 + 2));
            }
            writer_.End();
        }
        break;
    case META_SAVEDC:
        writer_.Simple(EMR_SAVEDC);
        break;
    case META_RESTOREDC:
        // The sign must survive: -1 means the last saved state, and read unsigned it would become
        // state 65535.
        if (has(1))
            writer_.Simple(EMR_RESTOREDC, uint32_t(p(0)));
        break;
    case META_CREATEPENINDIRECT:
        if (has(5)) {
            const int32_t slot = TakeSlot(Slot::Emitted);
            if (slot < 0)
                break;
            writer_.Begin(EMR_CREATEPEN);
            // Enhanced metafile handles start at 1, since 0 stands for the metafile itself; hence
            // slot + 1 here and in every other object record.
            writer_.U32(uint32_t(slot + 1));
            writer_.U32(r.U16(kParams));
            // The width is a point of which only x counts; the record's own y is left out.
            writer_.Point(p(1), 0);
            writer_.U32(r.U32(kParams + 6));
            writer_.End();
        }
        break;
    case META_CREATEBRUSHINDIRECT:
        if (has(4)) {
            const int32_t slot = TakeSlot(Slot::Emitted);
            if (slot < 0)
                break;
            writer_.Begin(EMR_CREATEBRUSHINDIRECT);
            writer_.U32(uint32_t(slot + 1));
            writer_.U32(r.U16(kParams));
            writer_.U32(r.U32(kParams + 2));
            writer_.U32(r.U16(kParams + 6));
            writer_.End();
        }
        break;
    case META_CREATEFONTINDIRECT:
        if (has(9)) {
            const int32_t slot = TakeSlot(Slot::Emitted);
            if (slot < 0)
                break;
            // The name ends at a zero, after 32 bytes or with the record, whichever comes first.
            // It is gathered whole before conversion, so a multi-byte character is not split.
            std::string face;
            for (std::size_t i = kParams + 18; i < r.Size() && i < kParams + 18 + 32 && r.U8(i) != 0; ++i)
                face.push_back(char(r.U8(i)));
            const QString wide = FromAnsi(face);
            writer_.Begin(EMR_EXTCREATEFONTINDIRECTW);
            writer_.U32(uint32_t(slot + 1));
            for (std::size_t i = 0; i < 5; ++i) // height, width, escapement, orientation, weight
                writer_.I32(p(i));
            for (std::size_t i = 0; i < 8; ++i) // italic to pitch and family
                writer_.U8(r.U8(kParams + 10 + i));
            // The field has a fixed length: a shorter name is filled up with zeros, and the last
            // unit stays zero even for a long one.
            for (int i = 0; i < LogFont::kFaceSize; ++i)
                writer_.U16(i < wide.size() && i < LogFont::kFaceSize - 1 ? wide[i].unicode() : 0);
            writer_.End();
        }
        break;
    case META_CREATEPALETTE:
    case META_DIBCREATEPATTERNBRUSH:
    case META_CREATEPATTERNBRUSH:
    case META_CREATEREGION:
        TakeSlot(Slot::Placeholder); // these take a place in the object table that later indices count
        break;
    case META_SELECTOBJECT:
    case META_DELETEOBJECT:
        if (has(1)) {
            const uint16_t slot = r.U16(kParams);
            // An index outside the table or of a deleted object is ignored, since its handle would
            // name nothing in the output.
            if (slot >= slots_.size() || slots_[slot] == Slot::Free)
                break;
            if (slots_[slot] == Slot::Emitted)
                writer_.Simple(function == META_SELECTOBJECT ? EMR_SELECTOBJECT : EMR_DELETEOBJECT, uint32_t(slot + 1));
            // Placeholders are freed as well, or later objects would get other indices than the
            // metafile expects.
            if (function == META_DELETEOBJECT)
                slots_[slot] = Slot::Free;
        }
        break;
    case META_TEXTOUT:
        if (has(1)) {
            const uint32_t count = r.U16(kParams);
            // The text is padded to an even length, and y and x follow it: 5 characters take 6
            // bytes, so y lies at 14 and x at 16.
            const std::size_t after = kParams + 2 + ((count + 1) & ~1u);
            if (r.Has(kParams + 2, count) && r.Has(after, 4))
                Text(r.I16(after + 2), r.I16(after), 0, {0, 0, 0, 0}, r.Bytes(kParams + 2, count));
        }
        break;
    case META_EXTTEXTOUT:
        if (has(4)) {
            const uint32_t count = r.U16(kParams + 4);
            const uint32_t options = r.U16(kParams + 6);
            std::size_t text = kParams + 8;
            Rect clip{0, 0, 0, 0};
            // The rectangle is present only with one of these flags, and it is stored in plain
            // order, left first. When present it moves the text by 8 bytes.
            if (options & (ETO_OPAQUE | ETO_CLIPPED)) {
                if (!r.Has(text, 8))
                    break;
                clip = {r.I16(text), r.I16(text + 2), r.I16(text + 4), r.I16(text + 6)};
                text += 8;
            }
            if (r.Has(text, count))
                Text(p(1), p(0), options, clip, r.Bytes(text, count));
        }
        break;
    case META_PATBLT:
        if (has(6)) {
            writer_.Begin(EMR_BITBLT);
            writer_.Rectangle({0, 0, -1, -1});
            writer_.Point(p(5), p(4));
            writer_.Point(p(3), p(2));
            writer_.U32(r.U32(kParams));
            // The 14 zeros fill source origin (2), transform (6), background colour, usage, and
            // the offsets and sizes of header and pixels (4).
            for (int i = 0; i < 14; ++i)
                writer_.U32(0); // no source bitmap
            writer_.End();
            Note(p(5), p(4));
            Note(p(5) + p(3), p(4) + p(2));
        }
        break;
    case META_STRETCHDIB:
        // The raster operation takes the first two words, so the geometry is counted from the
        // back: destination x is p(10), and the bitmap starts after 11 words, at 22 bytes.
        if (has(11))
            Dib(r, kParams + 22, {p(10), p(9), p(8), p(7)}, {p(6), p(5), p(4), p(3)}, r.U32(kParams));
        break;
    case META_DIBSTRETCHBLT:
        if (has(10))
            Dib(r, kParams + 20, {p(9), p(8), p(7), p(6)}, {p(5), p(4), p(3), p(2)}, r.U32(kParams));
        break;
    case META_DIBBITBLT:
        // This record does not scale and has a single size, p(5) by p(4), which serves for both
        // source and destination.
        if (has(8))
            Dib(r, kParams + 16, {p(7), p(6), p(5), p(4)}, {p(3), p(2), p(5), p(4)}, r.U32(kParams));
        break;
    default:
        break; // mapping, palette and region records have nothing the picture needs
    }
}

} // namespace

// Gives nothing when the bytes are too few or do not start with the key, which is how a plain
// metafile is told apart. The four values are read as left, top, right and bottom, followed by the
// units per inch.
std::optional<PlaceableHeader> ReadPlaceableHeader(std::span<const uint8_t> bytes)
{
    ByteView view(bytes);
    if (!view.Has(0, kPlaceableHeaderSize) || view.U32(0) != kPlaceableMetafileKey)
        return std::nullopt;
    return PlaceableHeader{{view.I16(6), view.I16(8), view.I16(10), view.I16(12)}, view.U16(14)};
}

std::optional<std::vector<uint8_t>> ConvertWindowsMetafile(std::span<const uint8_t> bits,
                                                           const std::optional<PictureExtent>& extent,
                                                           const std::optional<Rect>& window,
                                                           const ReferenceDevice& reference)
{
    std::vector<uint8_t> out;
    Converter converter(bits);
    if (!converter.Run(extent, window, reference, out))
        return std::nullopt;
    return out;
}

} // namespace tw
