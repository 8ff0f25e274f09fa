#pragma once
// The 50-byte text format of a label as records store it: label records, the document's default topic
// format and edit records. The label format converts itself to and from this block.
#include <array>
#include <cstdint>
#include <string>

namespace tw {
class BinaryReader;
class BinaryWriter;
}

struct TextFormatBlock {
    static constexpr int32_t kSize = 50;
    static constexpr int32_t kFaceSize = 32;
    // Style bits.
    static constexpr uint8_t kBold = 8;
    static constexpr uint8_t kItalic = 4;
    static constexpr uint8_t kUnderline = 2;
    static constexpr uint8_t kStrikeOut = 1;

    int32_t height = 0;          // the font's LOGFONT height
    uint8_t style = 0;
    uint32_t textColor = 0;      // 0x00BBGGRR
    uint32_t backColor = 0;
    uint8_t transparent = 0;     // 1: the background is not painted
    std::array<char, kFaceSize> faceName = {}; // CP949, zero-terminated
    int32_t flags = 0;           // alignment bits of the label format

    // The face up to its terminating zero.
    std::string Face() const;
    // Sets the face, cut so that its terminating zero fits and no double-byte character is split.
    void SetFace(const std::string& face);

    bool Write(tw::BinaryWriter& out) const;
    // False on a short read; the block is then partly read.
    bool Read(tw::BinaryReader& in);

    friend bool operator==(const TextFormatBlock&, const TextFormatBlock&) = default;
};
