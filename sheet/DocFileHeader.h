#pragma once
// The 148-byte header at the start of every document and template file. The document keeps one; the
// sheet writes it first and checks it first when reading.
#include <array>
#include <cstdint>
#include <string>

namespace tw {
class BinaryReader;
class BinaryWriter;
}

struct CDocFileHeader {
    static constexpr int32_t kSize = 148;
    static constexpr int32_t kSignatureSize = 24;
    static constexpr int32_t kOpaqueSize = 51;
    static constexpr const char* kSignature = "Thoughtweaver";
    static constexpr const char* kOlderSignature = "Ideasketchery";
    static constexpr float kVersion = 2007.0f;
    static constexpr float kSubVersion = 21.0f;
    // The older format that is still read (its texts UTF-16), never written.
    static constexpr int32_t kOlderFormatVersion = 1;
    static constexpr int32_t kDefaultCanvasWidth = 3600;
    static constexpr int32_t kDefaultCanvasHeight = 2700;

    // A new document's header.
    CDocFileHeader();

    int32_t size = kSize;
    std::array<char, kSignatureSize> signature = {}; // zero-terminated text; the bytes after it are kept
    float version = kVersion;        // shown as the document's version
    float subVersion = kSubVersion;
    int32_t formatVersion = 0;
    int32_t reserved40 = 0;
    uint8_t styleRecordCount = 0;    // format version 1 only
    uint8_t blockFlags = 0;          // format version 1 only
    std::array<uint8_t, 10> reserved46 = {};
    int32_t moveLocked = 0;          // 1 when objects may not be moved freely
    int32_t canvasWidth = kDefaultCanvasWidth;  // map units
    int32_t canvasHeight = kDefaultCanvasHeight;
    int32_t screenWidth = 0;         // pixels of the screen the map was first shown on
    int32_t screenHeight = 0;
    std::array<uint8_t, kOpaqueSize> opaque = {}; // kept as read, written back unchanged
    uint8_t furtherStyleRecordCount = 0; // format version 1 only
    std::array<uint8_t, 20> reserved128 = {};

    // The signature text up to its first zero (all 24 bytes when there is none).
    std::string SignatureText() const;
    // True for the program's signature and the older one it replaced.
    bool HasKnownSignature() const;
    // Puts the program's signature and its zero into the first 14 bytes; the rest stay as held.
    void StampSignature();

    // The header as its 148 file bytes, and back. FromBytes reads the first count bytes over the
    // fields; the fields beyond them keep their values.
    std::array<char, kSize> ToBytes() const;
    void FromBytes(const char* bytes, int32_t count);

    bool Write(tw::BinaryWriter& out) const;

    friend bool operator==(const CDocFileHeader&, const CDocFileHeader&) = default;
};
