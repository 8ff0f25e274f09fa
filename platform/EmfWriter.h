#pragma once
// Builds the bytes of an enhanced metafile record by record: the recording device and the Windows
// metafile conversion write through it, and it puts the header and the end record around them.
#include "platform/EmfRecords.h"
#include "platform/Geometry.h"

#include <QPointF>
#include <QTransform>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace tw {

// The device a metafile is made for: its size in pixels and in micrometres (a screen, usually).
struct ReferenceDevice {
    Size pixels;
    Size micrometres;
};
// A 96-dpi device whose sizes are whole millimetres, for metafiles made without a screen.
constexpr ReferenceDevice kDefaultReferenceDevice{{1440, 960}, {381000, 254000}};

class EmfWriter {
public:
    EmfWriter();

    // Starts a record; every record is ended before the next begins. Returns the record's offset.
    std::size_t Begin(emf::RecordType type);
    void U8(uint8_t v) { bytes_.push_back(v); }
    void U16(uint16_t v);
    void U32(uint32_t v);
    void I32(int32_t v) { U32(uint32_t(v)); }
    void F32(float v);
    void Bytes(std::span<const uint8_t> bytes);
    void Rectangle(const Rect& r);
    void Point(int32_t x, int32_t y);
    void Transform(const QTransform& t);
    // Pads the record to whole 32-bit words and writes its size.
    void End();
    // Overwrites a 32-bit value written earlier (a value known only later).
    void PatchI32(std::size_t offset, int32_t v);

    // Records made of their type and up to two 32-bit values.
    void Simple(emf::RecordType type);
    void Simple(emf::RecordType type, uint32_t a);
    void Simple(emf::RecordType type, int32_t a, int32_t b);

    // Object handles: the lowest index not in use (never 0), given back by Release.
    uint32_t AllocateHandle();
    void Release(uint32_t handle);
    // Marks a handle chosen by the caller as used.
    void UseHandle(uint32_t handle);

    // Writes the header and the end record; the writer is empty afterwards. Bounds are inclusive device
    // pixels, the frame is in 0.01 mm.
    std::vector<uint8_t> Finish(const Rect& bounds, const Rect& frame, const ReferenceDevice& reference);

private:
    std::vector<uint8_t> bytes_;
    std::size_t recordStart_ = 0;
    uint32_t records_ = 0;
    std::vector<bool> handlesInUse_;
    uint32_t handleCount_ = 1;
};

// The metafile with the description text in its header (the text and one terminating zero, UTF-16);
// bytes that are not a header as EmfWriter makes it, or that carry a description already, come back
// unchanged.
std::vector<uint8_t> WithDescription(std::vector<uint8_t> metafile, std::u16string_view description);

} // namespace tw
